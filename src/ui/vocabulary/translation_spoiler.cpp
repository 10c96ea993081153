/*
 * A pill button that hides a word's translation behind the vocabulary language's name and shows
 * the translation once revealed. refresh() rereads the language setting, looks up the text, hides
 * the pill when there is none and sets direction and accessible name; setWord, setRevealed and
 * language changes all end in it. m_shown, animated over 150 ms, only blends colours, while
 * m_revealed picks text, icon and weight. Clicks change nothing here; they call onToggle.
 */
#include "ui/vocabulary/translation_spoiler.h"

#include "core/base/service_locator.h"
#include "core/content/vocab_translations.h"
#include "core/models/vocab_model.h"
#include "core/settings/settings_service.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace {
// These are pill measures in logical pixels. sizeHint and paintEvent both lay out padding, icon,
// gap and text from them.
constexpr int kPadH = 9, kPadV = 3, kIconPx = 13, kGap = 5;
constexpr double kTextPx = 11;
// Meanings are short; anything longer is cut before it is measured.
constexpr int kMaxChars = 200;

QString translationFor(std::int64_t id, const QString &persian, VocabLanguage language) {
    switch (language) {
    // An empty string here is what refresh treats as nothing to show, so it hides the pill.
    case VocabLanguage::none: return QString();
    case VocabLanguage::persian: return persian;
    default: return vocabTranslation(id, language.code());
    }
}
} // namespace

TranslationSpoiler::TranslationSpoiler(QWidget *parent)
    : InkButton(parent), m_settings(Services::find<SettingsService>()), m_fade(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("translationSpoiler"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    trackKeyboardFocus(this);
    m_fade->setDuration(150);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shown = v.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onToggle)
            onToggle();
    });
    // Without a settings service the language is never watched, and currentLanguage falls back to
    // Persian.
    if (m_settings)
        m_settings->vocabLanguage.onChanged(this, [this] {
            refresh();
            emit languageChanged();
        });
    refresh();
}

VocabLanguage TranslationSpoiler::currentLanguage() {
    const auto *settings = Services::find<SettingsService>();
    return settings ? settings->vocabLanguage.get() : VocabLanguage(VocabLanguage::persian);
}

bool TranslationSpoiler::showsFor(const VocabModel &word, VocabLanguage language) {
    return !translationFor(word.originalId, word.persian, language).isEmpty();
}

QFont TranslationSpoiler::textFont() const {
    // Revealed text is DemiBold and so wider; sizeHint measures with this same font.
    QFont f = AppTheme::instance().font(kTextPx, m_revealed ? QFont::DemiBold : QFont::Normal);
    // The app's fonts have no Arabic script; name the one that has it rather
    // than take whatever the system falls back to.
    if (m_language.isRtl())
        f.setFamilies({f.family(), QStringLiteral("Noto Sans Arabic")});
    return f;
}

int TranslationSpoiler::pillHeight() {
    // The DemiBold font is measured in either state, so the height never jumps. A 16 px line gives
    // ceil(16 + 2 * 3) = 22.
    const QFontMetricsF fm(AppTheme::instance().font(kTextPx, QFont::DemiBold));
    return int(std::ceil(std::max<double>(kIconPx, fm.height()) + 2 * kPadV));
}

void TranslationSpoiler::setWord(const VocabModel *word) {
    // A null word becomes id -1, which refresh treats as having no translation.
    const std::int64_t id = word ? word->originalId : -1;
    if (id != m_id) {
        // Another word: no fade from the last one's look.
        m_fade->stop();
        m_shown = m_revealed ? 1.0 : 0.0;
    }
    m_id = id;
    m_persian = word ? word->persian : QString();
    refresh();
}

void TranslationSpoiler::setRevealed(bool revealed) {
    if (revealed == m_revealed)
        return;
    m_revealed = revealed;
    m_fade->stop();
    // Only a visible pill animates. A hidden one jumps to the end value, so it does not fade when
    // it next appears.
    if (isVisible()) {
        m_fade->setStartValue(m_shown);
        m_fade->setEndValue(revealed ? 1.0 : 0.0);
        m_fade->start();
    } else {
        m_shown = revealed ? 1.0 : 0.0;
    }
    refresh();
}

QString TranslationSpoiler::shownText() const { return m_revealed ? m_translation : m_language.nativeName(); }

void TranslationSpoiler::refresh() {
    m_language = currentLanguage();
    m_translation = m_id >= 0 ? translationFor(m_id, m_persian, m_language).left(kMaxChars) : QString();
    const bool shows = m_language != VocabLanguage::none && !m_translation.isEmpty();
    setVisible(shows);
    setLayoutDirection(m_language.isRtl() ? Qt::RightToLeft : Qt::LeftToRight);
    // Screen readers get the translation only once it is revealed; before that they hear the
    // action.
    setAccessibleName(m_revealed ? m_translation
                                 : QStringLiteral("Show the %1 meaning").arg(m_language.englishName()));
    updateGeometry();
    update();
}

QSize TranslationSpoiler::sizeHint() const {
    const QFontMetricsF fm(textFont());
    // The width is padding, icon, gap and text plus 2 px. Text 40 px wide gives 18 + 13 + 5 + 40 +
    // 2 = 78.
    const double w = 2 * kPadH + kIconPx + kGap + fm.horizontalAdvance(shownText()) + 2;
    return {int(std::ceil(w)), pillHeight()};
}

// The minimum leaves 16 px for text, which paintEvent elides to fit.
QSize TranslationSpoiler::minimumSizeHint() const { return {2 * kPadH + kIconPx + kGap + 16, pillHeight()}; }

void TranslationSpoiler::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const double s = m_shown;
    const QColor accent = t.practiceAccent();
    // s runs from 0 (hidden) to 1 (revealed) and moves fill and border toward translucent accent.
    const QColor fill = lerpColor(t.practiceRaised(), withAlpha(accent, 30), s);
    const QColor edge = lerpColor(t.practiceBorder(), withAlpha(accent, 130), s);
    // The half-pixel inset puts the 1 px stroke on whole pixels inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = roundedPath(pill, pill.height() / 2.0);
    p.fillPath(shape, fill);
    m_ripple->paint(p, shape, withAlpha(accent, 40));
    p.setPen(QPen(showsFocusRing(this) ? accent : edge, showsFocusRing(this) ? 2.0 : 1.0));
    p.drawPath(shape);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In right-to-left languages the icon sits at the right edge and the text box fills the space
    // to its left.
    const double iconX = rtl ? pill.right() - kPadH - kIconPx : pill.left() + kPadH;
    const QRectF icon(iconX, pill.center().y() - kIconPx / 2.0, kIconPx, kIconPx);
    const QColor iconColor = m_revealed ? accent : t.mutedText();
    Icons::paint(p, icon, m_revealed ? Icons::Visibility : Icons::VisibilityOff, iconColor);
    const QRectF text = rtl ? QRectF(pill.left() + kPadH, pill.top(), icon.left() - kGap - pill.left() - kPadH, pill.height())
                            : QRectF(icon.right() + kGap, pill.top(), pill.right() - kPadH - icon.right() - kGap, pill.height());
    const QFont f = textFont();
    p.setFont(f);
    p.setPen(m_revealed ? t.headingText() : t.mutedText());
    QTextOption option(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    const QString shown = QFontMetricsF(f).elidedText(shownText(), Qt::ElideRight, text.width());
    p.drawText(text, shown, option);
}

void TranslationSpoiler::changeEvent(QEvent *e) {
    QAbstractButton::changeEvent(e);
    // The hint uses AppTheme's font, not this widget's, so font and palette changes are the cue to
    // measure again.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange)
        updateGeometry();
}
