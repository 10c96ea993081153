/*
 * Creates wrapped plain-text labels whose colour role is applied at once and again at each
 * AppTheme::changed; the label is the connection's context, so the link ends with it.
 */
#include "ui/mocktest/writing/writing_label.h"

#include "ui/theme/widget_palette.h"

#include <QLabel>

QLabel *writingLabel(const QString &text, const FontRole &font, ColorRole color, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    setThemeFont(label, font);
    const auto restyle = [label, color = std::move(color)] { setTextColor(label, color(AppThemeColors(label))); };
    restyle();
    QObject::connect(&AppTheme::instance(), &AppTheme::changed, label, restyle);
    return label;
}
