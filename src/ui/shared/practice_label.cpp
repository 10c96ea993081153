/*
 * Helpers that build plain-text QLabels for practice pages. practiceLabel sets the font, colour
 * and alignment. missingAudioNote and practiceTitleBlock are built from it, and namedLabel makes a
 * label with an object name and an optional font.
 */
#include "ui/shared/practice_label.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/practice_theme.h"

#include <QLabel>
#include <QVBoxLayout>

QLabel *practiceLabel(const QString &text, double px, int weight, const QColor &color, Qt::Alignment alignment,
                      QWidget *parent) {
    // This overload wraps the pixel size and weight in a FontRole and forwards to the FontRole
    // version.
    return practiceLabel(text, FontRole(px, weight), color, alignment, parent);
}

QLabel *practiceLabel(const QString &text, const FontRole &font, const QColor &color, Qt::Alignment alignment,
                      QWidget *parent) {
    auto *label = new QLabel(parent);
    // Plain text format shows the text literally, so it is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    // Vertical centring is always added to whatever horizontal alignment the caller gives.
    label->setAlignment(alignment | Qt::AlignVCenter);
    setThemeFont(label, font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    label->setPalette(pal);
    return label;
}

QLabel *missingAudioNote(const QWidget *context) {
    auto *note = practiceLabel(QStringLiteral("No audio for this card"), 14, QFont::DemiBold,
                               PracticeTheme(context).practiceWarning(), Qt::AlignHCenter);
    note->setObjectName(QStringLiteral("noAudioNote"));
    // The note starts hidden. Its object name lets code find it and show it when a card has no
    // audio.
    note->hide();
    return note;
}

QWidget *practiceTitleBlock(const QString &title, const QString &subtitle, const QWidget *context, QWidget *parent) {
    const AppThemeColors c(context);
    auto *box = new QWidget(parent);
    // The block ignores the mouse, so clicks pass through to the widget beneath it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto *t = practiceLabel(title, 15, QFont::Bold, c.headingText(), Qt::AlignLeft, box);
    t->setObjectName(QStringLiteral("title"));
    auto *s = practiceLabel(subtitle, 12.5, QFont::Normal, c.mutedText(), Qt::AlignLeft, box);
    s->setObjectName(QStringLiteral("subtitle"));
    col->addWidget(t);
    col->addWidget(s);
    return box;
}

QLabel *namedLabel(const QString &name, QWidget *parent, const QString &text, std::optional<FontRole> font) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    // Without a FontRole the label keeps the font it gets from its parent.
    if (font)
        setThemeFont(label, *font);
    return label;
}
