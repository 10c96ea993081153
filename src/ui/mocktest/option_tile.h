#pragma once

#include "ui/mocktest/mark_button.h"

// One option of a choice or multi-select question: a full-width rounded row
// of a radio mark (a check box when several may be picked), the letter and a
// point in bold and the option text, which wraps.
class OptionTile : public MarkButton {
    Q_OBJECT
public:
    OptionTile(const QString &letter, const QString &text, bool multi, std::function<void()> onTap,
               QWidget *parent = nullptr);

    QString letter() const { return m_letter; }
    QString optionText() const { return m_text; }
    bool isMulti() const { return m_multi; }
    // The icon's colour: the state colour when selected, else muted.
    QColor iconColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double textLeft() const;

    QString m_letter;
    QString m_text;
    bool m_multi;
};
