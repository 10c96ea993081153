/*
 * The playback sheet for one sentence: a fixed header over a scrolling column that holds the
 * question and sentence texts, then cards for seeking and play, the playback range, speed, repeat
 * settings and statistics. build() creates every control once and keeps pointers to them in Parts.
 * Each button and slider forwards to the PlaybackControlModalState the widget owns, which holds
 * the sentence and works on the shared AudioPlayer. The state's changed signal runs refresh(),
 * which rewrites texts, visibility and enablement from the state; player position and state
 * changes run only refreshTransport(); theme and palette changes run restyle(), which recolours
 * and then calls refresh(). showPlaybackControlModal reads the stored row, wires a stats callback
 * that reads the row again after a play, and opens the widget in a bottom sheet whose closing
 * disposes the state.
 */
#include "ui/sentences/playback_control_modal.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/models/database_service.h"
#include "core/sentences/playback_control_modal_state.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/snackbar.h"
#include "ui/sentences/tappable_sentence_text.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/range_slider.h"
#include "ui/shared/sheet_header.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"
#include "ui/theme/widget_palette.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {
using Role = std::function<QColor(const PracticeTheme &)>;

// Corner radius shared by the header's top and the surface that paintEvent fills, so the two
// rounded tops line up.
constexpr double kSheetRadius = 20;
constexpr int kHeaderHeight = 56;
// Font of the repeat and interval values; restyle measures "00" in this same font to size those
// labels, so changing it changes both.
const FontRole kCounterFont(16, QFont::Bold);

// Fonts come from the app theme by pixel size and weight, so labels built with this follow the
// theme's font settings.
QFont themeFont(double px, int weight = QFont::Normal) { return AppTheme::instance().font(px, weight); }

// Renders a glyph to a square pixmap of the given size and colour, for QLabels that show icons;
// the pixmap keeps that colour, so restyle has to make it again when the theme changes.
QPixmap glyph(Icons::Glyph g, const QColor &c, int size) { return Icons::icon(g, c, size).pixmap(size, size); }

// The buttons of the sheet: a text button with an icon before or after its
// label, a filled button, or a round icon button. Colours come from a theme
// role, so they follow the theme at the next paint.
class SheetButton : public QAbstractButton {
public:
    // Icon buttons are square, Text buttons keep their hint width, and Filled buttons stretch
    // across the row.
    enum class Kind { Text, Filled, Icon };

    // Filled buttons start with a 20 px icon and the others with an 18 px icon; only Filled
    // buttons expand horizontally.
    SheetButton(Kind kind, const QString &text, Icons::Glyph glyph, Role role, QWidget *parent = nullptr)
        : QAbstractButton(parent), m_kind(kind), m_glyph(glyph), m_role(std::move(role)),
          m_iconSize(kind == Kind::Filled ? 20 : 18) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        trackKeyboardFocus(this);
        setSizePolicy(kind == Kind::Filled ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Only the picture changes, not the size, so a repaint is enough.
    void setGlyph(Icons::Glyph g) {
        m_glyph = g;
        update();
    }
    // The role is evaluated at each paint, so a repaint is enough to show the new colour.
    void setRole(Role role) {
        m_role = std::move(role);
        update();
    }
    // Asks for no repaint, so it takes effect at the next paint; build() sets it before the button
    // is shown.
    void setIconAfter(bool after) { m_iconAfter = after; }
    // sizeHint depends on the icon size, so the layout is told to ask again.
    void setIconSize(int size) {
        m_iconSize = size;
        updateGeometry();
    }
    // The label font sets the text width and height in sizeHint, so the layout is told to ask
    // again.
    void setTextStyle(double px, int weight) {
        m_textPx = px;
        m_weight = weight;
        updateGeometry();
    }

    // Worked example for a Text button with an 18 px icon and a 30 px label: width ceil(18 + 6 +
    // 30 + 20) = 74 and height max(18, font height) + 16. A 24 px Icon button is 40 × 40. A Filled
    // button adds an 8 px gap and 48 px of padding to the icon and text widths.
    QSize sizeHint() const override {
        const QFontMetricsF fm(labelFont());
        const double textW = text().isEmpty() ? 0 : fm.horizontalAdvance(text());
        switch (m_kind) {
        case Kind::Icon:
            return {m_iconSize + 16, m_iconSize + 16};
        case Kind::Filled:
            return {int(std::ceil(m_iconSize + 8 + textW + 48)), int(std::ceil(std::max<double>(m_iconSize, fm.height()) + 26))};
        case Kind::Text:
            break;
        }
        // A Text button without a label drops the gap, so it is only as wide as its icon plus 20
        // px.
        const double gap = text().isEmpty() ? 0 : 6;
        return {int(std::ceil(m_iconSize + gap + textW + 20)), int(std::ceil(std::max<double>(m_iconSize, fm.height()) + 16))};
    }
    // A Filled button may shrink to 80 px wide, and paintEvent then elides its label; the other
    // kinds never go below their hint.
    QSize minimumSizeHint() const override {
        return m_kind == Kind::Filled ? QSize(80, sizeHint().height()) : sizeHint();
    }

protected:
    QFont labelFont() const { return themeFont(m_textPx, m_weight); }

    // Colours are derived from the theme at every paint, so a theme switch needs no per-button
    // update beyond a repaint.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        const ColorScheme &scheme = AppTheme::instance().scheme(t.isDark());
        const QColor role = m_role(t);
        // Inset by 1 px so the antialiased edges and the focus ring stay inside the widget.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool hover = isEnabled() && underMouse();
        QColor fg = role;
        p.setPen(Qt::NoPen);
        // Filled: the role fills the shape, or the theme's onSurface at alpha 31 when disabled;
        // hover adds a white veil at alpha 20 and press adds one at alpha 40. The label is white,
        // or onSurface at alpha 97 when disabled.
        if (m_kind == Kind::Filled) {
            p.setBrush(isEnabled() ? role : withAlpha(scheme.onSurface, 31));
            p.drawRoundedRect(r, 12, 12);
            if (hover || isDown()) {
                p.setBrush(QColor(255, 255, 255, isDown() ? 40 : 20));
                p.drawRoundedRect(r, 12, 12);
            }
            fg = isEnabled() ? QColor(Qt::white) : withAlpha(scheme.onSurface, 97);
        } else {
            if (!isEnabled())
                fg = withAlpha(t.mutedText(), 110);
            if (hover || isDown()) {
                p.setBrush(withAlpha(role, isDown() ? 40 : 22));
                if (m_kind == Kind::Icon)
                    p.drawEllipse(r);
                else
                    p.drawRoundedRect(r, 10, 10);
            }
        }
        const QFont f = labelFont();
        const QFontMetricsF fm(f);
        // The label width is capped so the icon and 12 px still fit. For a Filled button at its 80
        // px minimum, r is 78 wide, so with a 20 px icon the label gets at most 46 px before it is
        // elided.
        const double textW = text().isEmpty() ? 0 : std::min(fm.horizontalAdvance(text()), r.width() - m_iconSize - 12);
        const double gap = text().isEmpty() ? 0 : (m_kind == Kind::Filled ? 8 : 6);
        const double total = m_iconSize + gap + textW;
        // The icon, gap and label are centred as one group. With m_iconAfter the label comes
        // first, as on the forward seek buttons ("+1s" then the arrow).
        double x = r.center().x() - total / 2;
        const double iconX = m_iconAfter ? x + textW + gap : x;
        const double textX = m_iconAfter ? x : x + m_iconSize + gap;
        Icons::paint(p, QRectF(iconX, r.center().y() - m_iconSize / 2.0, m_iconSize, m_iconSize), m_glyph, fg);
        if (!text().isEmpty()) {
            p.setPen(fg);
            p.setFont(f);
            p.drawText(QRectF(textX, r.top(), textW + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(text(), Qt::ElideRight, textW + 1));
        }
        if (showsFocusRing(this)) {
            p.setBrush(Qt::NoBrush);
            if (m_kind == Kind::Filled) {
                p.setPen(QPen(QColor(255, 255, 255, 190), 1.5, Qt::DotLine));
                p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 9, 9);
            } else {
                p.setPen(QPen(role, 2));
                if (m_kind == Kind::Icon)
                    p.drawEllipse(r.adjusted(1, 1, -1, -1));
                else
                    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 9, 9);
            }
        }
    }

    // Keys that clickOnEnter does not take go on to the normal button handling.
    void keyPressEvent(QKeyEvent *e) override {
        if (!clickOnEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }
    // The hover look is read from underMouse() at paint time, so entering and leaving only need a
    // repaint.
    void enterEvent(QEnterEvent *e) override {
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent *e) override {
        update();
        QAbstractButton::leaveEvent(e);
    }
    // On theme events the size hint is recomputed, because labelFont comes from the theme.
    void changeEvent(QEvent *e) override {
        if (isThemeEvent(e))
            updateGeometry();
        QAbstractButton::changeEvent(e);
    }

private:
    Kind m_kind;
    Icons::Glyph m_glyph;
    Role m_role;
    int m_iconSize;
    bool m_iconAfter = false;
    // Label size in pixels and its weight; setTextStyle changes both.
    double m_textPx = 14;
    int m_weight = QFont::DemiBold;
};

// A rounded box with a fill and an optional border.
class TintBox : public QWidget {
public:
    // An empty border role means no outline; the question box and the counter boxes use it that
    // way.
    TintBox(Role fill, Role border, double radius, QWidget *parent = nullptr)
        : QWidget(parent), m_fill(std::move(fill)), m_border(std::move(border)), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        p.setPen(m_border ? QPen(m_border(t), 1) : QPen(Qt::NoPen));
        p.setBrush(m_fill(t));
        // The half-pixel inset puts a 1 px border on pixel centres so it is not clipped at the
        // widget's edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    Role m_fill;
    Role m_border;
    double m_radius;
};

// How far a repeat run has come.
class RunProgress : public QWidget {
public:
    // A fixed 6 px bar whose track and fill take their colours from the practice accent at paint
    // time.
    explicit RunProgress(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(6); }
    void setProgress(double value) {
        // The value is clamped to 0..1, so 0.4 fills 40% of the width and anything above 1 fills
        // it all.
        m_value = std::clamp(value, 0.0, 1.0);
        update();
    }
    double progress() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        const QRectF r = rect();
        p.setPen(Qt::NoPen);
        // The track is the accent at alpha 50, with the filled part in the full accent over it.
        p.setBrush(withAlpha(t.practiceAccent(), 50));
        p.drawRoundedRect(r, 3, 3);
        p.setBrush(t.practiceAccent());
        p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * m_value, r.height()), 3, 3);
    }

private:
    double m_value = 0;
};

// A card of the sheet: the title over a left-aligned column.
struct SheetCard {
    // The card to add to the sheet's column; it wraps the content widget that holds the title and
    // column.
    PracticeCard *card;
    QLabel *title;
    // The caller adds its rows here, below the heading.
    QVBoxLayout *column;
};

// Builds a heading label named name + "Title" at the top of a column with 10 px spacing, and wraps
// that content in a PracticeCard with 18/16 px margins. The card is named name, so both can be
// found by object name. An empty title (as on the speed card) leaves the heading for the caller to
// fill.
SheetCard makeCard(const QString &name, const QString &title, QWidget *parent) {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *heading = namedLabel(name + QStringLiteral("Title"), content, title, FontRole(15, QFont::ExtraBold).spaced(0.3));
    column->addWidget(heading);
    auto *card = new PracticeCard(content, QMargins(18, 16, 18, 16), std::nullopt, 16, parent);
    card->setObjectName(name);
    return {card, heading, column};
}
} // namespace

// Pointers to the controls build() creates; refresh and restyle reach every control through them.
struct PlaybackControlModal::Parts {
    SheetHeader *header = nullptr;
    QLabel *title = nullptr;
    SheetButton *close = nullptr;
    QScrollArea *scroll = nullptr;
    // questionBox, questionIcon and question stay null when the sentence has no question; restyle
    // checks question before using them.
    TintBox *questionBox = nullptr;
    QLabel *questionIcon = nullptr;
    TappableSentenceText *question = nullptr;
    TintBox *sentenceBox = nullptr;
    TappableSentenceText *english = nullptr;
    SheetButton *addSentence = nullptr;
    // The heading of each card, recoloured together by restyle.
    QList<QLabel *> cardTitles;
    // In the order of the seek table in build(): back 3 s, back 1 s, forward 1 s, forward 3 s.
    SheetButton *seek[4] = {};
    SheetButton *playPause = nullptr;
    QLabel *readout = nullptr;
    SheetButton *rangeButton = nullptr;
    QWidget *activeTagRow = nullptr;
    // Rebuilt by refresh whenever the range text or the accent colour changes; null while no range
    // is active.
    PracticeBadge *activeTag = nullptr;
    BusyIndicator *spinner = nullptr;
    RangeSlider *rangeSlider = nullptr;
    QWidget *rangeTimes = nullptr;
    QLabel *rangeStart = nullptr;
    QLabel *rangeEnd = nullptr;
    QLabel *rangeCaption = nullptr;
    QLabel *speedTitle = nullptr;
    RangeSlider *speedSlider = nullptr;
    QLabel *speedMin = nullptr;
    QLabel *speedMax = nullptr;
    QLabel *repeatLabel = nullptr;
    QLabel *intervalLabel = nullptr;
    SheetButton *repeatMinus = nullptr;
    SheetButton *repeatPlus = nullptr;
    QLabel *repeatValue = nullptr;
    SheetButton *intervalMinus = nullptr;
    SheetButton *intervalPlus = nullptr;
    QLabel *intervalValue = nullptr;
    RunProgress *progress = nullptr;
    QLabel *repeatStatus = nullptr;
    SheetButton *startRepeat = nullptr;
    SheetButton *stopRepeat = nullptr;
    QLabel *playsIcon = nullptr;
    QLabel *plays = nullptr;
    QLabel *playsCaption = nullptr;
    QLabel *reviewsIcon = nullptr;
    QLabel *reviews = nullptr;
    QLabel *reviewsCaption = nullptr;
    QWidget *statsDivider = nullptr;
    // The range text the current badge was built for; refresh compares against it to decide
    // whether to rebuild the badge.
    QString tagText;
    // Set once the sheet's closing signal is connected, so a later show does not connect it again.
    bool hookedToSheet = false;
};

// build() runs before any connection or refresh, because refresh and refreshTransport use the
// Parts pointers it fills. The three calls at the end fill the controls once with the current
// theme and state.
PlaybackControlModal::PlaybackControlModal(SentenceModel sentence, AudioPlayer &player,
                                           std::function<void()> onStatsChanged, PlaybackSheetActions actions,
                                           QWidget *parent)
    : QWidget(parent), m_state(new PlaybackControlModalState(std::move(sentence), player, std::move(onStatsChanged), this)),
      m_player(player), m_actions(std::move(actions)), d(std::make_unique<Parts>()) {
    setObjectName(QStringLiteral("playbackControlModal"));
    build();
    // Any change of the state redraws the whole sheet from it.
    connect(m_state, &PlaybackControlModalState::changed, this, [this] { refresh(); });
    // Player position and state changes touch only the play button and the time readout.
    m_player.position.onChanged(this, [this] { refreshTransport(); });
    m_player.playerState.onChanged(this, [this] { refreshTransport(); });
    // A change of the app theme recolours everything, as a palette change does in changeEvent.
    connect(&AppTheme::instance(), &AppTheme::changed, this, [this] { restyle(); });
    restyle();
    refresh();
    refreshTransport();
}

PlaybackControlModal::~PlaybackControlModal() = default;

// The order widgets are added in sets both the visual order and, among siblings, the default
// keyboard order.
void PlaybackControlModal::build() {
    auto &p = *d;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Header: stays in place while the rest scrolls.
    p.header = new SheetHeader([](const PracticeTheme &t) { return t.practiceAppBar(); }, kSheetRadius, this);
    p.header->setBottomLine([](const PracticeTheme &t) { return t.practiceBorder(); });
    p.header->setObjectName(QStringLiteral("playbackHeader"));
    p.header->setFixedHeight(kHeaderHeight);
    auto *headerRow = new QHBoxLayout(p.header);
    headerRow->setContentsMargins(20, 0, 10, 0);
    p.title = namedLabel(QStringLiteral("playbackTitle"), p.header, QStringLiteral("Playback Controls"), FontRole(20, QFont::Bold));
    // The close icon is always white, whatever the theme, to stand on the header colour.
    p.close = new SheetButton(SheetButton::Kind::Icon, {}, Icons::Close, [](const PracticeTheme &) { return QColor(Qt::white); },
                              p.header);
    p.close->setObjectName(QStringLiteral("playbackClose"));
    p.close->setToolTip(QStringLiteral("Close"));
    p.close->setIconSize(24);
    // Closing goes through the enclosing BottomSheet rather than closing this widget itself.
    connect(p.close, &QAbstractButton::clicked, this, [this] { BottomSheet::close(this); });
    headerRow->addWidget(p.title);
    headerRow->addStretch();
    headerRow->addWidget(p.close);
    outer->addWidget(p.header);

    p.scroll = new QScrollArea(this);
    p.scroll->setObjectName(QStringLiteral("playbackScroll"));
    p.scroll->setWidgetResizable(true);
    p.scroll->setFrameShape(QFrame::NoFrame);
    p.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a stop of its own: the keyboard scrolls it by moving between the controls.
    p.scroll->setFocusPolicy(Qt::NoFocus);
    // Neither the viewport nor the body fills its background, so the surface painted in paintEvent
    // shows through.
    p.scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("playbackBody"));
    body->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 20);
    column->setSpacing(12);
    p.scroll->setWidget(body);
    outer->addWidget(p.scroll, 1);

    // A reference into the state's sentence, used only while the texts are built.
    const SentenceModel &s = m_state->sentence();
    // Shared by the question and sentence texts. The dictionary action comes from the caller and
    // may be empty; copy and add-to-notebook call back into this widget.
    WordMenuActions words;
    words.onDictionary = m_actions.onDictionary;
    words.onCopy = [this](QString word) { _copyWord(word); };
    words.onAddToNotebook = [this](QString word) { _addToNotebook(word); };

    // Question and sentence.
    const QString question = s.question.value_or(QString());
    if (!question.isEmpty()) {
        p.questionBox = new TintBox([](const PracticeTheme &t) { return withAlpha(t.practiceAccent(), 28); }, {}, 12, body);
        p.questionBox->setObjectName(QStringLiteral("questionBox"));
        auto *row = new QHBoxLayout(p.questionBox);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(8);
        p.questionIcon = namedLabel(QStringLiteral("questionIcon"), p.questionBox);
        p.questionIcon->setAlignment(Qt::AlignTop);
        p.question = new TappableSentenceText(question, words, p.questionBox);
        p.question->setObjectName(QStringLiteral("questionText"));
        p.question->setTextRole(FontRole(14).slanted());
        row->addWidget(p.questionIcon, 0, Qt::AlignTop);
        row->addWidget(p.question, 1);
        column->addWidget(p.questionBox);
    }
    p.sentenceBox = new TintBox([](const PracticeTheme &t) { return t.practiceCard(); },
                                [](const PracticeTheme &t) { return t.practiceBorder(); }, 14, body);
    p.sentenceBox->setObjectName(QStringLiteral("sentenceBox"));
    auto *sentenceRow = new QVBoxLayout(p.sentenceBox);
    sentenceRow->setContentsMargins(16, 14, 16, 14);
    p.english = new TappableSentenceText(s.english, words, p.sentenceBox);
    p.english->setObjectName(QStringLiteral("sentenceText"));
    p.english->setTextRole(FontRole(16, QFont::DemiBold), 1.45);
    sentenceRow->addWidget(p.english);
    column->addWidget(p.sentenceBox);

    p.addSentence = new SheetButton(SheetButton::Kind::Text, QStringLiteral("Add sentence to Notebook"), Icons::NoteAdd,
                                    [](const PracticeTheme &t) { return t.practiceAccent(); }, body);
    p.addSentence->setObjectName(QStringLiteral("addSentenceToNotebook"));
    // The whole English sentence goes to the notebook along the same path as a single tapped word.
    connect(p.addSentence, &QAbstractButton::clicked, this, [this] { _addToNotebook(m_state->sentence().english); });
    column->addWidget(p.addSentence, 0, Qt::AlignRight);

    // Playback.
    auto transport = makeCard(QStringLiteral("playbackCard"), QStringLiteral("Playback"), body);
    p.cardTitles << transport.title;
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    // Seek steps in milliseconds; a negative step goes back.
    const struct {
        const char *name;
        const char *text;
        const char *tip;
        qint64 step;
    } seeks[] = {{"seekBack3", "-3s", "Back 3 seconds", -3000},
                 {"seekBack1", "-1s", "Back 1 second", -1000},
                 {"seekForward1", "+1s", "Forward 1 second", 1000},
                 {"seekForward3", "+3s", "Forward 3 seconds", 3000}};
    for (int i = 0; i < 4; ++i) {
        // Backward steps use the info colour with the icon before the label; forward steps use the
        // success colour with the icon after it.
        const bool back = seeks[i].step < 0;
        Role role = back ? Role([](const PracticeTheme &t) { return t.practiceInfo(); })
                         : Role([](const PracticeTheme &t) { return t.practiceSuccess(); });
        auto *b = new SheetButton(SheetButton::Kind::Text, QString::fromLatin1(seeks[i].text),
                                  back ? Icons::FastRewind : Icons::FastForward, role, body);
        b->setObjectName(QString::fromLatin1(seeks[i].name));
        b->setToolTip(QString::fromLatin1(seeks[i].tip));
        b->setIconAfter(!back);
        b->setIconSize(20);
        b->setTextStyle(14, QFont::Bold);
        // Each lambda captures its own copy of the step, so each button seeks by its own amount.
        const qint64 step = seeks[i].step;
        // The seek runs as a task handed to detach together with the message "Seeking failed".
        connect(b, &QAbstractButton::clicked, this, [this, step] { detach(m_state->seekBy(step), QStringLiteral("Seeking failed")); });
        p.seek[i] = b;
    }
    p.playPause = new SheetButton(SheetButton::Kind::Icon, {}, Icons::PlayArrow,
                                  [](const PracticeTheme &t) { return t.practiceAccent(); }, body);
    p.playPause->setObjectName(QStringLiteral("playPause"));
    p.playPause->setIconSize(48);
    connect(p.playPause, &QAbstractButton::clicked, this, [this] { pressPlayPause(); });
    // Five controls spread evenly over the row.
    for (QWidget *w : {static_cast<QWidget *>(p.seek[0]), static_cast<QWidget *>(p.seek[1]),
                       static_cast<QWidget *>(p.playPause), static_cast<QWidget *>(p.seek[2]), static_cast<QWidget *>(p.seek[3])}) {
        row->addStretch(1);
        row->addWidget(w);
    }
    row->addStretch(1);
    // The seek buttons are created before the play button, so by default Tab would visit all four
    // seeks first; these two calls put play between -1s and +1s, as it is laid out.
    QWidget::setTabOrder(p.seek[1], p.playPause);
    QWidget::setTabOrder(p.playPause, p.seek[2]);
    transport.column->addLayout(row);
    // Digits of one width, so the readout holds still while it counts.
    p.readout = namedLabel(QStringLiteral("positionReadout"), body, {},
                      FontRole(18, QFont::Bold, QStringLiteral("Roboto Mono"), true).spaced(1.5));
    p.readout->setAlignment(Qt::AlignCenter);
    transport.column->addWidget(p.readout);
    column->addWidget(transport.card);

    // Playback range.
    auto range = makeCard(QStringLiteral("rangeCard"), QStringLiteral("Playback Range"), body);
    p.cardTitles << range.title;
    auto *titleRow = new QHBoxLayout;
    // The title is taken out of the column and set beside the range button in one row, which goes
    // back in at the top.
    range.column->removeWidget(range.title);
    titleRow->addWidget(range.title);
    titleRow->addStretch();
    p.rangeButton = new SheetButton(SheetButton::Kind::Text, QStringLiteral("Set Range"), Icons::ContentCut,
                                    [](const PracticeTheme &t) { return t.practiceAccent(); }, body);
    p.rangeButton->setObjectName(QStringLiteral("rangeButton"));
    // One button does two things: with a range active it resets it at once; otherwise it starts
    // the asynchronous _setRange.
    connect(p.rangeButton, &QAbstractButton::clicked, this, [this] {
        if (m_state->activeRange())
            m_state->_resetRange();
        else
            detach(m_state->_setRange(), QStringLiteral("Setting the range failed"));
    });
    titleRow->addWidget(p.rangeButton);
    range.column->insertLayout(0, titleRow);
    // The row holds only a stretch; refresh inserts the badge at index 0, ahead of the stretch, so
    // the badge sits on the left.
    p.activeTagRow = new QWidget(body);
    auto *tagRow = new QHBoxLayout(p.activeTagRow);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->addStretch();
    range.column->addWidget(p.activeTagRow);
    // Shown in place of the slider while the clip's duration is not yet known.
    p.spinner = new BusyIndicator(28, body);
    p.spinner->setObjectName(QStringLiteral("rangeSpinner"));
    range.column->addWidget(p.spinner, 0, Qt::AlignHCenter);
    // Two thumbs: the start and end of the range. Thumb labels use the same time format as the
    // readouts below.
    p.rangeSlider = new RangeSlider(2, body);
    p.rangeSlider->setObjectName(QStringLiteral("rangeSlider"));
    p.rangeSlider->setToolTip(QStringLiteral("Range start and end"));
    p.rangeSlider->setLabelFormatter([](double v) { return PlaybackControlModalState::_fmt(qint64(v)); });
    // Dragging stores the thumbs in the state's slider range; _setRange takes no values of its own
    // and is called with none.
    connect(p.rangeSlider, &RangeSlider::valuesChanged, this,
            [this](double start, double end) { m_state->setSliderRange(PlaybackRange{start, end}); });
    range.column->addWidget(p.rangeSlider);
    p.rangeTimes = new QWidget(body);
    auto *times = new QHBoxLayout(p.rangeTimes);
    times->setContentsMargins(4, 0, 4, 0);
    p.rangeStart = namedLabel(QStringLiteral("rangeStartTime"), p.rangeTimes, {}, FontRole(12, QFont::DemiBold));
    p.rangeEnd = namedLabel(QStringLiteral("rangeEndTime"), p.rangeTimes, {}, FontRole(12, QFont::DemiBold));
    times->addWidget(p.rangeStart);
    times->addStretch();
    times->addWidget(p.rangeEnd);
    range.column->addWidget(p.rangeTimes);
    p.rangeCaption = namedLabel(QStringLiteral("rangeCaption"), body, {}, FontRole(12));
    p.rangeCaption->setAlignment(Qt::AlignCenter);
    p.rangeCaption->setWordWrap(true);
    range.column->addWidget(p.rangeCaption);
    column->addWidget(range.card);

    // Speed.
    auto speed = makeCard(QStringLiteral("speedCard"), QString(), body);
    p.speedTitle = speed.title;
    p.cardTitles << speed.title;
    // One thumb, with bounds and step count taken from the state's speed limits.
    p.speedSlider = new RangeSlider(1, body);
    p.speedSlider->setObjectName(QStringLiteral("speedSlider"));
    p.speedSlider->setToolTip(QStringLiteral("Playback speed"));
    p.speedSlider->setBounds(PlaybackControlModalState::minSpeed, PlaybackControlModalState::maxSpeed);
    p.speedSlider->setDivisions(PlaybackControlModalState::speedDivisions);
    p.speedSlider->setLabelFormatter([](double v) { return PlaybackControlModalState::speedText(v); });
    connect(p.speedSlider, &RangeSlider::valuesChanged, this,
            [this](double value, double) { m_state->setSpeed(std::round(value * 10) / 10); });
    speed.column->addWidget(p.speedSlider);
    auto *ends = new QHBoxLayout;
    ends->setContentsMargins(4, 0, 4, 0);
    p.speedMin = namedLabel(QStringLiteral("speedMin"), body, QStringLiteral("0.5x"), FontRole(12));
    p.speedMax = namedLabel(QStringLiteral("speedMax"), body, QStringLiteral("1.5x"), FontRole(12));
    ends->addWidget(p.speedMin);
    ends->addStretch();
    ends->addWidget(p.speedMax);
    speed.column->addLayout(ends);
    column->addWidget(speed.card);

    // Repeat settings.
    auto repeat = makeCard(QStringLiteral("repeatCard"), QStringLiteral("Repeat Settings"), body);
    p.cardTitles << repeat.title;
    // Builds one line: a wrapping label with stretch 1, a minus button, the value in a box tinted
    // with valueRole at alpha 30, and a plus button. The widgets are handed back through the
    // reference parameters into Parts.
    const auto counter = [&](const QString &name, const QString &text, const QString &less, const QString &more,
                             Role valueRole, QLabel *&labelOut, SheetButton *&minus, QLabel *&value, SheetButton *&plus) {
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        labelOut = namedLabel(name + QStringLiteral("Label"), body, text, FontRole(14, QFont::DemiBold));
        labelOut->setWordWrap(true);
        const Role muted = [](const PracticeTheme &t) { return t.headingText(); };
        minus = new SheetButton(SheetButton::Kind::Icon, {}, Icons::Remove, muted, body);
        minus->setObjectName(name + QStringLiteral("Minus"));
        minus->setToolTip(less);
        plus = new SheetButton(SheetButton::Kind::Icon, {}, Icons::Add, muted, body);
        plus->setObjectName(name + QStringLiteral("Plus"));
        plus->setToolTip(more);
        auto *box = new TintBox([valueRole](const PracticeTheme &t) { return withAlpha(valueRole(t), 30); }, {}, 8, body);
        auto *boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(12, 4, 12, 4);
        value = namedLabel(name + QStringLiteral("Value"), box, {}, kCounterFont);
        value->setAlignment(Qt::AlignCenter);
        boxLayout->addWidget(value);
        line->addWidget(labelOut, 1);
        line->addWidget(minus);
        line->addWidget(box);
        line->addWidget(plus);
        repeat.column->addLayout(line);
    };
    counter(QStringLiteral("repeat"), QStringLiteral("Number of Repeats:"), QStringLiteral("Fewer repeats"),
            QStringLiteral("More repeats"), [](const PracticeTheme &t) { return t.practiceInfo(); }, p.repeatLabel,
            p.repeatMinus, p.repeatValue, p.repeatPlus);
    counter(QStringLiteral("interval"), QStringLiteral("Interval (seconds):"), QStringLiteral("Shorter interval"),
            QStringLiteral("Longer interval"), [](const PracticeTheme &t) { return t.practiceWarning(); },
            p.intervalLabel, p.intervalMinus, p.intervalValue, p.intervalPlus);
    // Each button steps the state's current value by 1; refresh disables the button once the value
    // reaches its limit.
    connect(p.repeatMinus, &QAbstractButton::clicked, this, [this] { m_state->setRepeatCount(m_state->repeatCount() - 1); });
    connect(p.repeatPlus, &QAbstractButton::clicked, this, [this] { m_state->setRepeatCount(m_state->repeatCount() + 1); });
    connect(p.intervalMinus, &QAbstractButton::clicked, this,
            [this] { m_state->setIntervalSeconds(m_state->intervalSeconds() - 1); });
    connect(p.intervalPlus, &QAbstractButton::clicked, this,
            [this] { m_state->setIntervalSeconds(m_state->intervalSeconds() + 1); });
    // The progress bar and status line show only while a run is going (see refresh).
    p.progress = new RunProgress(body);
    p.progress->setObjectName(QStringLiteral("repeatProgress"));
    repeat.column->addWidget(p.progress);
    p.repeatStatus = namedLabel(QStringLiteral("repeatStatus"), body, {}, FontRole(13, QFont::DemiBold));
    p.repeatStatus->setAlignment(Qt::AlignCenter);
    repeat.column->addWidget(p.repeatStatus);
    // Both run buttons sit in the layout; refresh shows exactly one of them at a time.
    p.startRepeat = new SheetButton(SheetButton::Kind::Filled, QStringLiteral("Start Repeat"), Icons::Repeat,
                                    [](const PracticeTheme &t) { return t.practiceAccent(); }, body);
    p.startRepeat->setObjectName(QStringLiteral("startRepeat"));
    connect(p.startRepeat, &QAbstractButton::clicked, this,
            [this] { detach(m_state->_playWithRepeat(), QStringLiteral("Starting the repeat run failed")); });
    p.stopRepeat = new SheetButton(SheetButton::Kind::Filled, QStringLiteral("Stop Repeat"), Icons::Stop,
                                   [](const PracticeTheme &t) { return t.practiceError(); }, body);
    p.stopRepeat->setObjectName(QStringLiteral("stopRepeat"));
    connect(p.stopRepeat, &QAbstractButton::clicked, this, [this] { m_state->_stopRepeat(); });
    repeat.column->addWidget(p.startRepeat);
    repeat.column->addWidget(p.stopRepeat);
    column->addWidget(repeat.card);

    // Statistics.
    auto stats = makeCard(QStringLiteral("statsCard"), QStringLiteral("Statistics"), body);
    p.cardTitles << stats.title;
    auto *statsRow = new QHBoxLayout;
    // Builds one centred column of icon, value and caption; both columns get stretch 1, so the
    // divider between them stays in the middle.
    const auto statColumn = [&](const QString &name, const QString &caption, QLabel *&icon, QLabel *&value,
                                QLabel *&captionOut) {
        auto *col = new QVBoxLayout;
        col->setSpacing(2);
        icon = namedLabel(name + QStringLiteral("Icon"), body);
        value = namedLabel(name, body, {}, FontRole(26, QFont::ExtraBold));
        captionOut = namedLabel(name + QStringLiteral("Caption"), body, caption, FontRole(12, QFont::DemiBold));
        for (QLabel *l : {icon, value, captionOut})
            col->addWidget(l, 0, Qt::AlignHCenter);
        statsRow->addLayout(col, 1);
    };
    statColumn(QStringLiteral("totalPlays"), QStringLiteral("Total Plays"), p.playsIcon, p.plays, p.playsCaption);
    auto *divider = new QFrame(body);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    p.statsDivider = divider;
    statsRow->addWidget(p.statsDivider);
    statColumn(QStringLiteral("reviews"), QStringLiteral("Reviews"), p.reviewsIcon, p.reviews, p.reviewsCaption);
    stats.column->addLayout(statsRow);
    column->addWidget(stats.card);
    // The trailing stretch keeps the cards at the top when they are shorter than the viewport.
    column->addStretch();
}

// Sets the colours that are not read from roles at paint time: label colours and the colour of
// icon pixmaps. It ends with refresh because refresh also picks theme colours for the range badge,
// the slider and the time labels.
void PlaybackControlModal::restyle() {
    auto &p = *d;
    const PracticeTheme t(this);
    setTextColor(p.title, Qt::white);
    for (QLabel *l : p.cardTitles)
        setTextColor(l, t.practiceAccent());
    if (p.question) {
        p.question->setTextColor(t.bodyText());
        // The icon is rendered again in the current accent, because a pixmap keeps the colour it
        // was drawn with.
        p.questionIcon->setPixmap(glyph(Icons::HelpOutline, t.practiceAccent(), 20));
    }
    p.english->setTextColor(t.headingText());
    setTextColor(p.readout, t.practiceAccent());
    for (QLabel *l : {p.speedMin, p.speedMax, p.rangeCaption})
        setTextColor(l, t.mutedText());
    for (QLabel *l : {p.repeatLabel, p.intervalLabel})
        setTextColor(l, t.headingText());
    // The counters keep room for two digits.
    const int counterWidth = QFontMetrics(AppTheme::instance().font(kCounterFont)).horizontalAdvance(QStringLiteral("00"));
    for (QLabel *l : {p.repeatValue, p.intervalValue})
        l->setMinimumWidth(counterWidth);
    setTextColor(p.repeatValue, t.practiceInfo());
    setTextColor(p.intervalValue, t.practiceWarning());
    setTextColor(p.repeatStatus, t.practiceAccent());

    p.playsIcon->setPixmap(glyph(Icons::Headphones, t.practiceAccent(), 26));
    p.reviewsIcon->setPixmap(glyph(Icons::RateReview, t.practiceInfo(), 26));
    for (QLabel *l : {p.plays, p.reviews})
        setTextColor(l, t.headingText());
    for (QLabel *l : {p.playsCaption, p.reviewsCaption})
        setTextColor(l, t.mutedText());
    p.spinner->setColor(t.practiceAccent());
    refresh();
    update();
}

// Every call rewrites the sheet from the state's current values, so it may run after any state
// change in any order.
void PlaybackControlModal::refresh() {
    auto &p = *d;
    const PracticeTheme t(this);
    const auto &st = *m_state;
    const auto &active = st.activeRange();
    const auto duration = st.duration();

    // Range card.
    if (active) {
        p.rangeButton->setText(QStringLiteral("Reset"));
        p.rangeButton->setGlyph(Icons::RestartAlt);
        p.rangeButton->setRole([](const PracticeTheme &th) { return th.practiceWarning(); });
        p.rangeButton->setToolTip(QStringLiteral("Clear the range and use the whole clip"));
    } else {
        p.rangeButton->setText(QStringLiteral("Set Range"));
        p.rangeButton->setGlyph(Icons::ContentCut);
        p.rangeButton->setRole([](const PracticeTheme &th) { return th.practiceAccent(); });
        p.rangeButton->setToolTip(QStringLiteral("Limit playback to the part between the two thumbs"));
    }
    // Enabled while a range is active, so it can be reset, or once the duration is known, so a
    // range can be set; with neither, the button is greyed out and the spinner shows instead.
    p.rangeButton->setEnabled(active.has_value() || duration.has_value());
    // The label switches between "Reset" and "Set Range", so the width hint changes.
    p.rangeButton->updateGeometry();
    // For a range from 1500 to 4200 this reads "Active: " + _fmt(1500) + " → " + _fmt(4200);
    // without an active range the text is empty.
    const QString tag = active ? QStringLiteral("Active: ") + PlaybackControlModalState::_fmt(qint64(active->start)) +
                                     QStringLiteral(" → ") + PlaybackControlModalState::_fmt(qint64(active->end))
                               : QString();
    // A badge gets its colour when it is built, so it is rebuilt when the text changes or when its
    // colour no longer matches the accent after a theme change. The old badge is deleted first,
    // and a new one is made only while a range is active.
    if (tag != p.tagText || (p.activeTag && p.activeTag->color() != t.practiceAccent())) {
        delete p.activeTag;
        p.activeTag = nullptr;
        if (active) {
            p.activeTag = new PracticeBadge(Icons::ContentCut, tag, t.practiceAccent(), p.activeTagRow);
            p.activeTag->setObjectName(QStringLiteral("rangeActiveTag"));
            static_cast<QHBoxLayout *>(p.activeTagRow->layout())->insertWidget(0, p.activeTag);
        }
        p.tagText = tag;
    }
    p.activeTagRow->setVisible(active.has_value());
    // Until the duration is known, only the spinner shows; after that the slider, times and
    // caption take its place.
    p.spinner->setVisible(!duration);
    p.rangeSlider->setVisible(duration.has_value());
    p.rangeTimes->setVisible(duration.has_value());
    p.rangeCaption->setVisible(duration.has_value());
    if (duration) {
        const PlaybackRange slider = st.sliderRange();
        // The slider spans 0 to the duration, with a step count the state derives from the
        // duration.
        p.rangeSlider->setBounds(0, double(*duration));
        p.rangeSlider->setDivisions(PlaybackControlModalState::rangeDivisions(*duration));
        p.rangeSlider->setValues(slider.start, slider.end);
        // While a range is active the thumbs are locked and muted; Reset has to be pressed before
        // they can be dragged again.
        p.rangeSlider->setEnabled(!active);
        p.rangeSlider->setColor(active ? t.mutedText() : t.practiceAccent());
        p.rangeStart->setText(PlaybackControlModalState::_fmt(qint64(slider.start)));
        p.rangeEnd->setText(PlaybackControlModalState::_fmt(qint64(slider.end)));
        for (QLabel *l : {p.rangeStart, p.rangeEnd})
            setTextColor(l, active ? t.mutedText() : t.headingText());
        // With a range from 1500 to 4200 the caption shows _fmt(2700); without one it prompts the
        // user to press the button.
        p.rangeCaption->setText(active ? QStringLiteral("Duration: ") +
                                             PlaybackControlModalState::_fmt(qint64(active->end - active->start))
                                       : QStringLiteral("Adjust then tap \"Set Range\""));
    }

    // Speed card.
    p.speedTitle->setText(QStringLiteral("Playback Speed: ") + PlaybackControlModalState::speedText(st.speed()));
    p.speedSlider->setValue(st.speed());

    // Repeat card.
    p.repeatValue->setText(QString::number(st.repeatCount()));
    p.intervalValue->setText(QString::number(st.intervalSeconds()));
    // Minus and plus are disabled at the state's limits: the repeat count between minRepeats and
    // maxRepeats, the interval between 0 and maxIntervalSeconds.
    p.repeatMinus->setEnabled(st.repeatCount() > PlaybackControlModalState::minRepeats);
    p.repeatPlus->setEnabled(st.repeatCount() < PlaybackControlModalState::maxRepeats);
    p.intervalMinus->setEnabled(st.intervalSeconds() > 0);
    p.intervalPlus->setEnabled(st.intervalSeconds() < PlaybackControlModalState::maxIntervalSeconds);
    const bool running = st.isRepeating();
    // Read before the run buttons are shown or hidden, because hiding the button that has focus
    // moves focus away from it.
    const bool focusOnRunButton = p.startRepeat->hasFocus() || p.stopRepeat->hasFocus();
    p.progress->setVisible(running);
    p.repeatStatus->setVisible(running);
    // A repeat count of 0 gives 0 instead of a division by zero; at repeat 2 of 5 the bar is 0.4
    // full.
    p.progress->setProgress(st.repeatCount() > 0 ? double(st.currentRepeat()) / st.repeatCount() : 0);
    p.repeatStatus->setText(QStringLiteral("Playing %1 of %2").arg(st.currentRepeat()).arg(st.repeatCount()));
    p.startRepeat->setVisible(!running);
    p.stopRepeat->setVisible(running);
    // The keyboard stays on the run's button when it changes face.
    if (focusOnRunButton)
        (running ? p.stopRepeat : p.startRepeat)->setFocus(Qt::TabFocusReason);

    // Statistics.
    p.plays->setText(QString::number(st.sentence().numOfPlaybacks));
    p.reviews->setText(QString::number(st.sentence().numOfReviews));
}

// A finished clip counts as not playing even if the player still reports playing, so the button
// then offers Play again.
void PlaybackControlModal::refreshTransport() {
    auto &p = *d;
    const PlayerState s = m_player.state();
    const bool playing = s.playing && s.processingState != ProcessingState::Completed;
    p.playPause->setGlyph(playing ? Icons::Pause : Icons::PlayArrow);
    p.playPause->setToolTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    // The readout shows the player's current position in the state's position format.
    p.readout->setText(PlaybackControlModalState::positionText(m_player.position.get()));
}

// Without loaded audio the press only shows an error snackbar; otherwise the state decides between
// play and pause in a task handed to detach.
void PlaybackControlModal::pressPlayPause() {
    if (!m_state->audioLoaded()) {
        showSnackbar(this, QStringLiteral("Error"), QStringLiteral("Audio not loaded."));
        return;
    }
    detach(m_state->_handlePlayPause(), QStringLiteral("Play or pause failed"));
}

// The copy is confirmed by a snackbar shown for 2000 ms.
void PlaybackControlModal::_copyWord(const QString &word) {
    QGuiApplication::clipboard()->setText(word);
    showSnackbar(this, QStringLiteral("Copied \"%1\"").arg(word), QString(), 2000);
}

// Does nothing when the caller set no notebook action; otherwise it passes this widget as the
// context and the sentence's originalId with the word.
void PlaybackControlModal::_addToNotebook(const QString &word) {
    if (m_actions.onAddToNotebook)
        m_actions.onAddToNotebook(this, word, m_state->sentence().originalId);
}

// The sheet is looked up on show, since the widget is built before it is placed in a sheet. If
// none is found, nothing is connected and the next show tries again.
void PlaybackControlModal::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (d->hookedToSheet)
        return;
    // Closing the sheet ends the state's listeners at once, not when its animation is over.
    if (BottomSheet *sheet = BottomSheet::of(this)) {
        d->hookedToSheet = true;
        // The connection lives on m_state and the lambda holds the state pointer, so disposal does
        // not go through this widget.
        connect(sheet, &OverlayLayer::closing, m_state, [state = m_state] { state->dispose(); });
    }
}

// The widget draws the whole sheet surface itself; the header and the scroll area lie on top of
// it.
void PlaybackControlModal::paintEvent(QPaintEvent *) {
    // The sheet's own surface: the practice page colour under a rounded top.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(topRoundedPath(QRectF(rect()), kSheetRadius), PracticeTheme(this).practiceBg());
}

// A palette change recolours the sheet, as an app theme change does through the constructor's
// connection.
void PlaybackControlModal::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        restyle();
}

// ------------------------------------------------------------------ opening

namespace {
// Reads the row again by id after a play was counted and hands the fresh row to onPlayed; does
// nothing when the row is not found or onPlayed is empty.
QCoro::Task<> reportPlayed(std::int64_t id, std::function<void(const SentenceModel &)> onPlayed) {
    const std::optional<SentenceModel> row = co_await DatabaseService::getSentenceByOriginalId(id);
    if (row && onPlayed)
        onPlayed(*row);
}
} // namespace

// The freshest stored row replaces the given sentence; if none is found, the given sentence is
// used unchanged.
QCoro::Task<> showPlaybackControlModal(QWidget *context, SentenceModel sentence, PlaybackSheetActions actions) {
    QPointer<QWidget> guard(context);
    std::optional<SentenceModel> row = co_await DatabaseService::getSentenceByOriginalId(sentence.originalId);
    if (row)
        sentence = std::move(*row);
    // The context may be destroyed while the read is awaited; then no sheet is opened.
    if (!guard)
        co_return;
    // The stats callback captures only the id and a copy of onPlayed, not the modal, and starts
    // the row read in a detached task each time it runs.
    const std::int64_t id = sentence.originalId;
    auto onPlayed = actions.onPlayed;
    auto onStatsChanged = [id, onPlayed] {
        detach(reportPlayed(id, onPlayed), QStringLiteral("Reading the played sentence failed"));
    };
    // The modal is created without a parent, on the app's shared audio player, and handed to
    // showModalBottomSheet.
    auto *modal = new PlaybackControlModal(std::move(sentence), appAudioPlayer(), onStatsChanged, std::move(actions));
    SheetOptions options;
    options.draggable = true;
    // Initial, minimum and maximum are all 0.92, so the sheet always covers 92% of the height.
    options.initialFraction = options.minFraction = options.maxFraction = 0.92;
    options.showDragHandle = false;
    options.bare = true;
    // The guard, not the raw pointer, is passed on as the sheet's context.
    co_await showModalBottomSheet(guard, modal, options);
}

