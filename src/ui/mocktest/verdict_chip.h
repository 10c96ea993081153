#pragma once

#include "ui/mocktest/mark_button.h"

// One verdict of a statement ("TRUE", "NOT GIVEN", …): a pill holding the
// label in 13 pt bold.
class VerdictChip : public MarkButton {
    Q_OBJECT
public:
    VerdictChip(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return text(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
};
