#pragma once

#include "ui/shared/icons.h"
#include "ui/shared/ink_button.h"

#include <functional>

// A choice chip with a leading icon and no check mark: the selected chip's
// icon and outline are in the accent colour on a light accent fill; a
// disabled chip is greyed out and takes neither taps nor focus.
class ChoiceChip : public InkButton {
    Q_OBJECT
public:
    ChoiceChip(Icons::Glyph icon, const QString &label, std::function<bool()> selected, std::function<void()> onTap,
               QWidget *parent = nullptr);

    bool selected() const { return m_selected && m_selected(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    QFont labelFont() const;
    Icons::Glyph m_icon;
    std::function<bool()> m_selected;
    std::function<void()> m_onTap;
};
