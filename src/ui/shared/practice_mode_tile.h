#pragma once

#include "ui/shared/icons.h"
#include "ui/shared/setup_tile.h"

#include <functional>

class GlyphView;
class QLabel;

// A mode on a practice setup screen: its icon, its title over a line that
// says what it does, and a radio mark; the icon and the mark take the accent
// colour while the mode is the chosen one. Call refresh() when the choice
// changes.
class PracticeModeTile : public SetupTile {
    Q_OBJECT
public:
    PracticeModeTile(Icons::Glyph icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
                     std::function<bool()> selected, QWidget *parent = nullptr);

    // Sets the title in the body colour while another mode is chosen
    // (otherwise it is always in the heading colour).
    void setTitleFollowsChoice(bool follows);
    void refresh();

private:
    QLabel *m_title;
    GlyphView *m_radio;
    bool m_titleFollows = false;
};
