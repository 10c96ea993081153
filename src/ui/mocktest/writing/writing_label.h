#pragma once

#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"

#include <QFont>
#include <QRectF>
#include <functional>

class QLabel;
class QPainter;
class QWidget;

// A colour by its role, read again at every theme change.
using ColorRole = std::function<QColor(const AppThemeColors &)>;

// The writing pages' texts: plain text that wraps, in a theme font, in a
// colour role that follows the theme.
QLabel *writingLabel(const QString &text, const FontRole &font, ColorRole color, QWidget *parent = nullptr);

// A paragraph laid out as the custom-painted controls lay theirs out
// (ui/shared/text_block.h), for the files that also see the mock-test model,
// whose TextBlock (a content block) has the same name.
struct WrappedText {
    QString text;
    QFont font;
    QColor color;
    Qt::Alignment alignment = Qt::AlignLeft;
    int maxLines = 0; // 0: no limit; the last line is elided

    double heightForWidth(double width) const;
    double linePitch() const;
    QSizeF naturalSize() const;
    void paint(QPainter &p, const QRectF &rect) const;
};
