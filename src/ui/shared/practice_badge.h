#pragma once

#include "ui/shared/icons.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

// A pill with an icon and a label in one colour, toned for dark cards.
class PracticeBadge : public QWidget {
    Q_OBJECT
public:
    PracticeBadge(Icons::Glyph icon, const QString &label, const QColor &color, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    Icons::Glyph m_icon;
    QString m_label;
    QColor m_color;
};
