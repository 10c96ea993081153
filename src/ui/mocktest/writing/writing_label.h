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
