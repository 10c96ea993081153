#include "ui/theme/practice_theme.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>

PracticeTheme PracticeTheme::forBrightness(bool dark) {
    PracticeTheme t;
    t.m_dark = dark;
    return t;
}

QColor PracticeTheme::practiceTone(const QColor &color) const {
    if (!m_dark)
        return color;
    auto mix = [](int c) { return int(std::lround(c + (255 - c) * 0.3)); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()), mix(color.alpha()));
}

QMargins practiceGutterForWidth(int windowWidth, int maxWidth) {
    const int side = std::max(0, (windowWidth - maxWidth) / 2);
    return {side, 0, side, 0};
}

QMargins practiceGutter(const QWidget *context, int maxWidth) {
    const QWidget *w = context ? context->window() : nullptr;
    return practiceGutterForWidth(w ? w->width() : 0, maxWidth);
}

namespace {
void mark(QWidget *field) {
    field->setProperty("practiceInput", true);
    field->style()->unpolish(field);
    field->style()->polish(field);
}
} // namespace

void practiceInputDecoration(QLineEdit *field, const QString &hint) {
    field->setPlaceholderText(hint);
    mark(field);
}

void practiceInputDecoration(QPlainTextEdit *field, const QString &hint) {
    field->setPlaceholderText(hint);
    mark(field);
}

void practiceInputDecoration(QTextEdit *field, const QString &hint) {
    field->setPlaceholderText(hint);
    mark(field);
}
