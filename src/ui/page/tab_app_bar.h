#pragma once

#include "ui/shared/icons.h"

#include <QWidget>
#include <functional>
#include <optional>

class IconButton;
class QHBoxLayout;
class QLabel;

// The bar on top of a list tab, in the app-bar colour: a leading "Setting"
// button that shows once a settings page is set, white icon buttons at the
// trailing end and the title (with a mark beside it, if any) in the middle
// of the whole bar, whatever the buttons beside it.
class TabAppBar : public QWidget {
    Q_OBJECT
public:
    // name: the start of the object names ("home": "homeAppBar", "homeSettingsButton").
    TabAppBar(const QString &name, QLabel *title, QWidget *mark = nullptr, int markGap = 0, QWidget *parent = nullptr);

    // Icon size of the bar's buttons (22 by default) and the space after the last one.
    void setIconPx(int px);
    void setTrailingMargin(int margin);
    // A button at the trailing end, after those added before.
    IconButton *addButton(Icons::Glyph glyph, const QString &label, const QString &name);
    void addTrailing(QWidget *widget);

    // The "Setting" button pushes the page the factory makes; none hides it.
    void setOnSettings(std::function<QWidget *()> makeSettingsPage);
    void setTitleVisible(bool visible);

    // A count on a button's badge; none or 0 hides it.
    static void showCount(IconButton *button, std::optional<int> count);

    static constexpr int barHeight = 46;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    bool event(QEvent *e) override;

private:
    void placeTitle();

    QHBoxLayout *m_row;
    QWidget *m_titleBox = nullptr;
    IconButton *m_settings;
    QList<IconButton *> m_buttons;
    int m_iconPx = 22;
    std::function<QWidget *()> m_onSettings;
};
