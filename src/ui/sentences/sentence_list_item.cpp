/*
 * Draws one reusable sentence card of the home list and places its real buttons over the painted
 * texts. geometryFor computes every rectangle of a card at a given width, and the same result
 * drives measuring (heightFor, heightForWidth), painting and control placement. The card caches
 * that geometry per width and dark theme, and refresh() drops the cache whenever the bound
 * sentence, search or tune offer may change the shape. PlayColumn follows CTRLHomePage's playing
 * id and loading flags on its own, so a play-state change redraws only the columns, not the cards.
 */
#include "ui/sentences/sentence_list_item.h"

#include "core/base/detach.h"
#include "core/sentences/controller_home_page.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/favorite_button.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/icons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The card's measures in logical pixels; only the text sizes follow the text scale.
constexpr int kMarginV = 6;
constexpr int kPadL = 18, kPadT = 16, kPadR = 14, kPadB = 12;
constexpr double kRadius = 16;
constexpr int kColumnGap = 12;
constexpr int kPlayColumnW = 56;
constexpr int kPlayD = 48, kPlayIcon = 40, kNoteIcon = 30;
constexpr int kTuneD = 36, kTuneIcon = 22;
constexpr int kColumnSpacing = 2;
constexpr int kTextsGap = 8;
constexpr int kQPadH = 10, kQPadV = 8, kQIcon = 20, kQIconGap = 8;
constexpr double kQRadius = 10;
constexpr int kRowGap = 10;
constexpr int kPlaysIcon = 16, kPlaysGap = 5;
constexpr double kBodyPx = 15, kBodyLineHeight = 1.45, kSmallPx = 12;

QFont bodyFont() { return AppTheme::instance().font(kBodyPx); }
QFont smallFont() { return AppTheme::instance().font(kSmallPx); }

// Bundles a text with the body font, line height and the search highlight ranges, so measuring and
// painting use the same paragraph.
TextParagraph textBlock(const QString &text, const QString &query, bool dark) {
    TextParagraph b;
    b.text = text;
    b.font = bodyFont();
    b.lineHeight = kBodyLineHeight;
    b.formats = SentenceListItem::_buildHighlightedText(text, query, dark);
    return b;
}

bool hasQuestion(const SentenceModel &s) { return s.question && !s.question->isEmpty(); }

// Without the tune button the column is just the play button (48); with it, 48 + 2 + 36 = 86.
int playColumnHeight(bool withTune) { return kPlayD + (withTune ? kColumnSpacing + kTuneD : 0); }

// The row must fit the tallest of the padded favourite button, the headphones icon and one line of
// small text, rounded up to whole pixels.
int bottomRowHeight() {
    const QFontMetricsF fm(smallFont());
    const double favorite = std::max<double>(FavoriteButton::iconPx, fm.height()) + 2 * FavoriteButton::padV;
    return int(std::ceil(std::max({favorite, double(kPlaysIcon), fm.height()})));
}

// Where everything of a card goes at a width: shared by painting, placing
// the controls and measuring, so they always agree.
struct CardGeometry {
    QRectF card;
    bool question = false;
    QRectF questionBox, questionIcon, questionText, englishText;
    QRectF playColumn, bottomRow;
    TextParagraph questionBlock, englishBlock;
    // Full widget height, including the vertical margin above and below the card; card itself
    // excludes both margins.
    int height = 0;
};

// Worked example at width 400: inner = 400 - 18 - 14 = 368, texts width = 368 - 12 - 56 = 300, top
// = 6 + 16 = 22. The question text gets 300 - 20 - 20 - 8 = 252. The play column starts at 18 +
// 300 + 12 = 330 and ends at 386, which is 14 short of the edge. The bottom row starts 10 below
// whichever is lower: the texts or the play column.
CardGeometry geometryFor(const SentenceModel &s, const QString &query, int width, bool withTune, bool dark) {
    CardGeometry g;
    const double inner = std::max(1, width - kPadL - kPadR);
    const double textsW = std::max(1.0, inner - kColumnGap - kPlayColumnW);
    const double left = kPadL, top = kMarginV + kPadT;
    double y = top;
    g.question = hasQuestion(s);
    if (g.question) {
        g.questionBlock = textBlock(*s.question, query, dark);
        // The question text loses both box paddings, the icon and the gap between icon and text.
        const double qTextW = std::max(1.0, textsW - 2 * kQPadH - kQIcon - kQIconGap);
        const double qTextH = g.questionBlock.heightForWidth(qTextW);
        // The box is at least as tall as the icon, so a one-line question never squeezes it.
        const double boxH = std::max<double>(kQIcon, qTextH) + 2 * kQPadV;
        g.questionBox = QRectF(left, y, textsW, boxH);
        g.questionIcon = QRectF(left + kQPadH, y + kQPadV, kQIcon, kQIcon);
        g.questionText = QRectF(g.questionIcon.right() + kQIconGap, y + kQPadV, qTextW, qTextH);
        y += boxH + kTextsGap;
    }
    g.englishBlock = textBlock(s.english, query, dark);
    const double englishH = g.englishBlock.heightForWidth(textsW);
    g.englishText = QRectF(left, y, textsW, englishH);
    y += englishH;
    const double columnH = playColumnHeight(withTune);
    g.playColumn = QRectF(left + textsW + kColumnGap, top, kPlayColumnW, columnH);
    // Long texts push the bottom row down; short ones still leave room for the full play column,
    // tune button included.
    const double rowTop = std::max(y, top + columnH) + kRowGap;
    g.bottomRow = QRectF(left, rowTop, inner, bottomRowHeight());
    const double cardBottom = g.bottomRow.bottom() + kPadB;
    g.card = QRectF(0, kMarginV, width, cardBottom - kMarginV);
    g.height = int(std::ceil(cardBottom + kMarginV));
    return g;
}
} // namespace

// ------------------------------------------------------------------ play column
// The right side of a card: the play button in its four looks, the busy marks
// and, for a stored file, the tune button.
class PlayColumn : public QWidget {
public:
    // The busy indicator, play button and tune button are stacked in the layout. The speech
    // overlay is kept out of the layout and positioned by hand over the button.
    explicit PlayColumn(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("playColumn"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(kColumnSpacing);
        m_pending = new BusyIndicator(18, this);
        m_button = new IconButton(Icons::PlayCircle, QStringLiteral("Play"), this);
        m_button->setObjectName(QStringLiteral("playButton"));
        m_button->setSizes(kPlayIcon, kPlayD);
        // The busy marks lie over the play button, which stays (busy) so that
        // it keeps the keyboard focus: a second Enter must not reach the next card.
        m_speech = new QWidget(this);
        // The overlay lets clicks through to the play button beneath it, which ignores them while
        // busy.
        m_speech->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *speechLayout = new QVBoxLayout(m_speech);
        speechLayout->setContentsMargins(0, 0, 0, 0);
        speechLayout->setSpacing(4);
        m_speechLabel = new QLabel(QStringLiteral("AI\nSpeech"), m_speech);
        m_speechLabel->setObjectName(QStringLiteral("speechLabel"));
        m_speechLabel->setAlignment(Qt::AlignCenter);
        setThemeFont(m_speechLabel, FontRole(10, QFont::DemiBold));
        m_speechBusy = new BusyIndicator(16, m_speech);
        speechLayout->addStretch(1);
        speechLayout->addWidget(m_speechLabel, 0, Qt::AlignHCenter);
        speechLayout->addWidget(m_speechBusy, 0, Qt::AlignHCenter);
        speechLayout->addStretch(1);
        m_tune = new IconButton(Icons::Tune, QStringLiteral("Playback controls"), this);
        m_tune->setObjectName(QStringLiteral("tuneButton"));
        m_tune->setSizes(kTuneIcon, kTuneD);
        for (QWidget *w : {static_cast<QWidget *>(m_pending), static_cast<QWidget *>(m_button),
                           static_cast<QWidget *>(m_tune)})
            layout->addWidget(w, 0, Qt::AlignHCenter);
        layout->addStretch();

        // Taps while busy are dropped, so a repeated click or Enter during loading starts nothing
        // new.
        connect(m_button, &QAbstractButton::clicked, this, [this] {
            if (m_audio && !m_button->isBusy())
                detach(m_audio->tapPlay(), QStringLiteral("Play failed"));
        });
        connect(m_tune, &QAbstractButton::clicked, this, [this] {
            if (onTune)
                onTune();
        });
        // Only play columns redraw when the playing mark or a busy flag changes.
        auto &ctrl = CTRLHomePage();
        ctrl.playingId.onChanged(this, [this] { refresh(); });
        ctrl.loading.onChanged(this, [this] { refresh(); });
        refresh();
    }

    // The old failure connection is cut first, so a column reused for another sentence shows no
    // snackbar for the previous one.
    void setAudio(SentenceCardAudio *audio) {
        disconnect(m_failed);
        m_audio = audio;
        if (m_audio)
            m_failed = connect(m_audio, &SentenceCardAudio::playFailed, this,
                               [this](const QString &why) { showSnackbar(this, QString(), why, 4000); });
        refresh();
    }

    void resizeEvent(QResizeEvent *) override { placeSpeech(); }

    // Over the play button, as wide as the column.
    void placeSpeech() {
        // Uses the button's current y, so it is called again after every refresh that may move or
        // show the button.
        m_speech->setGeometry(0, m_button->y(), width(), kPlayD);
        m_speech->raise();
    }

    void setTune(bool available) {
        m_tuneAvailable = available;
        refresh();
    }

    // fileExists is unknown (nullopt) while unbound or not yet checked. In that case only the
    // pending indicator shows. Once known, the button shows, and the tune button needs a stored
    // file, the offer and no loading. The look is chosen in order: playing (pause glyph), then
    // stored (play), then missing (note glyph, drawn smaller). A busy sentence overrides only the
    // playState property, not the glyph.
    void refresh() {
        const PracticeTheme t(this);
        const auto exists = m_audio ? m_audio->fileExists() : std::nullopt;
        // -1 stands for no sentence; the playing check also requires m_audio, so an unbound column
        // never shows as playing.
        const std::int64_t id = m_audio ? m_audio->sentence().originalId : -1;
        auto &ctrl = CTRLHomePage();
        const bool busy = m_audio && ctrl.isLoading(id);
        m_pending->setVisible(!exists.has_value());
        m_button->setVisible(exists.has_value());
        m_button->setBusy(busy);
        m_speech->setVisible(busy);
        placeSpeech();
        m_tune->setVisible(m_tuneAvailable && exists.value_or(false) && !busy);
        m_pending->setColor(t.mutedText());
        QPalette pal = m_speechLabel->palette();
        pal.setColor(QPalette::WindowText, t.practiceAccent());
        m_speechLabel->setPalette(pal);
        m_speechBusy->setColor(t.practiceAccent());
        m_tune->setColor(t.practiceAccent());
        QString state;
        if (m_audio && ctrl.playingId.get() == id) {
            m_button->setGlyph(Icons::PauseCircle);
            m_button->setColor(t.practiceWarning());
            m_button->setSizes(kPlayIcon, kPlayD);
            m_button->setLabel(QStringLiteral("Pause"));
            state = QStringLiteral("playing");
        } else if (exists.value_or(false)) {
            m_button->setGlyph(Icons::PlayCircle);
            m_button->setColor(t.practiceSuccess());
            m_button->setSizes(kPlayIcon, kPlayD);
            m_button->setLabel(QStringLiteral("Play"));
            state = QStringLiteral("stored");
        } else {
            m_button->setGlyph(Icons::MusicNote);
            m_button->setColor(t.practiceError());
            m_button->setSizes(kNoteIcon, kPlayD);
            m_button->setLabel(QStringLiteral("Play"));
            state = QStringLiteral("missing");
        }
        if (busy)
            state = QStringLiteral("busy");
        m_button->setProperty("playState", state);
    }

    std::function<void()> onTune;

private:
    SentenceCardAudio *m_audio = nullptr;
    QMetaObject::Connection m_failed;
    bool m_tuneAvailable = false;
    BusyIndicator *m_pending;
    QWidget *m_speech;
    QLabel *m_speechLabel;
    BusyIndicator *m_speechBusy;
    IconButton *m_button;
    IconButton *m_tune;
};

// ------------------------------------------------------------------ card

SentenceListItem::~SentenceListItem() = default;

// The children are created in Tab order: the play column's buttons first, then the favourite.
SentenceListItem::SentenceListItem(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sentenceCard"));
    // Reading order for Tab: the play column, then the favourite control.
    m_play = new PlayColumn(this);
    // Forwards through the card's own callback, so the page can swap or clear onTune without
    // touching the column.
    m_play->onTune = [this] {
        if (onTune)
            onTune();
    };
    m_favorite = new FavoriteButton(this);
    m_favorite->setObjectName(QStringLiteral("favorite"));
    connect(m_favorite, &QAbstractButton::clicked, this, [this] {
        if (onFavorite)
            onFavorite();
    });
}

// When only the search changes, the audio connection and the play column stay as they are. Binding
// audio whose sentence has originalId 42 names the card "sentenceCard_42".
void SentenceListItem::bind(SentenceCardAudio *audio, const QString &searchQuery) {
    // The list binds its cards again after every reset; a card that already
    // shows this sentence for this search keeps its layout.
    if (audio == m_audio && searchQuery == m_query)
        return;
    if (audio != m_audio) {
        disconnect(m_audioConnection);
        m_audio = audio;
        if (audio)
            m_audioConnection = connect(audio, &SentenceCardAudio::changed, this, [this] { refresh(); });
        m_play->setAudio(audio);
    }
    m_query = searchQuery;
    if (audio)
        setObjectName(QStringLiteral("sentenceCard_%1").arg(audio->sentence().originalId));
    refresh();
    placeControls();
}

// Clears the page's callbacks so a card waiting for reuse cannot act on the sentence it showed
// before.
void SentenceListItem::unbind() {
    disconnect(m_audioConnection);
    m_audio = nullptr;
    m_play->setAudio(nullptr);
    onFavorite = nullptr;
    onTune = nullptr;
    setObjectName(QStringLiteral("sentenceCard"));
}

// Returns a static empty model while unbound, so callers always get a valid reference.
const SentenceModel &SentenceListItem::sentence() const {
    static const SentenceModel none;
    return m_audio ? m_audio->sentence() : none;
}

void SentenceListItem::setTuneAvailable(bool available) {
    m_tuneAvailable = available;
    // The tune button changes the play column height and so the card's geometry.
    m_layout.reset();
    m_play->setTune(available);
}

bool SentenceListItem::hasQuestionBox() const { return m_audio && hasQuestion(sentence()); }

QString SentenceListItem::playsText() const {
    return QString::number(m_audio ? m_audio->plays() : 0) + QStringLiteral(" plays");
}

QList<HomeFilter::Piece> SentenceListItem::questionPieces() const {
    return hasQuestionBox() ? HomeFilter::highlight(*sentence().question, m_query) : QList<HomeFilter::Piece>{};
}

QList<HomeFilter::Piece> SentenceListItem::englishPieces() const {
    return m_audio ? HomeFilter::highlight(sentence().english, m_query) : QList<HomeFilter::Piece>{};
}

QList<QTextLayout::FormatRange> SentenceListItem::_buildHighlightedText(const QString &text, const QString &query,
                                                                         bool dark) {
    QList<QTextLayout::FormatRange> out;
    if (query.isEmpty())
        return out;
    const QColor mark = QColor::fromRgba(dark ? 0xFFFBBF24 : 0xFFD97706);
    QTextCharFormat format;
    format.setFontWeight(700);
    format.setForeground(mark);
    format.setBackground(withAlpha(mark, 40));
    // Only the part a card can show is searched.
    int at = 0;
    for (const auto &piece : HomeFilter::highlight(text.left(TextParagraph::maxChars), query)) {
        if (piece.highlighted)
            out.append({at, int(piece.text.size()), format});
        at += int(piece.text.size());
    }
    return out;
}

int SentenceListItem::heightFor(const SentenceModel &sentence, const QString &query, int width, bool withTune) {
    // Dark is fixed to false because the theme only changes the highlight colours, never a size,
    // so the height is the same either way.
    return geometryFor(sentence, query, width, withTune, false).height;
}

void SentenceListItem::refresh() {
    // The bound text, query or stored state may differ, so the cached geometry is dropped before
    // anything reads it.
    m_layout.reset();
    // What the card shows may need another height (its file found stored or gone).
    updateGeometry();
    if (m_audio) {
        m_favorite->setFavorite(sentence().isFavorite);
        // The texts are painted: screen readers get the sentence from the card itself.
        setAccessibleName(sentence().english.left(TextParagraph::maxChars));
        setAccessibleDescription(hasQuestionBox() ? sentence().question->left(TextParagraph::maxChars) : QString());
    }
    m_favorite->setVisible(m_audio != nullptr);
    m_play->refresh();
    placeControls();
    update();
}

// The card's layout, made once per sentence, search text, width and theme.
struct SentenceListItem::Layout {
    CardGeometry g;
};

bool SentenceListItem::showsTune() const { return m_tuneAvailable && m_audio && m_audio->stored(); }

// The cache is keyed only by width and dark theme. Changes of sentence, query or tune reach it
// through refresh() or setTuneAvailable(), which reset it.
const SentenceListItem::Layout &SentenceListItem::layout() const {
    const bool dark = PracticeTheme(this).isDark();
    if (!m_layout || m_layoutWidth != width() || m_layoutDark != dark) {
        m_layout = std::make_unique<Layout>(Layout{geometryFor(sentence(), m_query, width(), showsTune(), dark)});
        m_layoutWidth = width();
        m_layoutDark = dark;
    }
    return *m_layout;
}

// Other widths are measured fresh and leave the cache for the current width untouched.
int SentenceListItem::heightForWidth(int width) const {
    if (width == this->width())
        return layout().g.height;
    return heightFor(sentence(), m_query, width, showsTune());
}

// Unbound cards keep their controls where they are. layout() is always computed at the widget's
// current width here.
void SentenceListItem::placeControls() {
    if (!m_audio)
        return;
    const CardGeometry &g = layout().g;
    m_play->setGeometry(g.playColumn.toAlignedRect());
    const QSize fav = m_favorite->sizeHint();
    // The heart lines up with the texts; the button's padding reaches out to the left.
    m_favorite->setGeometry(int(g.bottomRow.left()) - FavoriteButton::padH,
                            int(g.bottomRow.center().y() - fav.height() / 2.0), fav.width(), fav.height());
}

void SentenceListItem::paintEvent(QPaintEvent *) {
    if (!m_audio)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const CardGeometry &g = layout().g;
    paintPracticeCard(p, g.card, kRadius, t);
    // The question box is a tinted rounded rectangle with a help icon; the paragraphs are copied
    // only to give them the heading colour.
    if (g.question) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(t.practiceAccent(), 28));
        p.drawRoundedRect(g.questionBox, kQRadius, kQRadius);
        Icons::paint(p, g.questionIcon, Icons::Help, t.practiceAccent());
        TextParagraph question = g.questionBlock;
        question.color = t.headingText();
        question.paint(p, g.questionText);
    }
    TextParagraph english = g.englishBlock;
    english.color = t.headingText();
    english.paint(p, g.englishText);

    // The play count at the end of the bottom row.
    const QFont small = smallFont();
    const QFontMetricsF fm(small);
    const QString plays = playsText();
    const double textW = fm.horizontalAdvance(plays);
    const QRectF row = g.bottomRow;
    // Right-aligned: the text ends at the row's right edge, and the icon sits 5 px to its left,
    // centred on the row.
    const QRectF text(row.right() - textW, row.top(), textW + 1, row.height());
    const QRectF icon(text.left() - kPlaysGap - kPlaysIcon, row.center().y() - kPlaysIcon / 2.0, kPlaysIcon, kPlaysIcon);
    Icons::paint(p, icon, Icons::Headphones, t.mutedText());
    p.setFont(small);
    p.setPen(t.mutedText());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, plays);
}

void SentenceListItem::resizeEvent(QResizeEvent *) { placeControls(); }

// The base handler runs first. Palette and font changes can switch the dark key or change text
// metrics, so the card re-lays out.
void SentenceListItem::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        refresh();
}
