#include "ui/mocktest/writing/writing_label.h"

#include "ui/theme/widget_palette.h"

#include "ui/shared/text_block.h"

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

namespace {
TextBlock block(const WrappedText &w) {
    TextBlock b;
    b.text = w.text;
    b.font = w.font;
    b.color = w.color;
    b.alignment = w.alignment;
    b.maxLines = w.maxLines;
    return b;
}
} // namespace

double WrappedText::heightForWidth(double width) const { return block(*this).heightForWidth(width); }
double WrappedText::linePitch() const { return block(*this).linePitch(); }
QSizeF WrappedText::naturalSize() const { return block(*this).naturalSize(); }
void WrappedText::paint(QPainter &p, const QRectF &rect) const { block(*this).paint(p, rect); }
