/*
 * Builds the sheet that shows one dictionary entry, and the flow that fetches the entry and opens
 * the sheet. showDictionaryModal keeps a busy sheet up while DictionaryService::lookup runs. It
 * then shows the failure in a snackbar or opens a DictionaryModalSheet through
 * openDictionaryModalSheet. The sheet places three stacked parts itself in relayout: a teal
 * header, a flow of pronunciation chips and a scroll area of numbered definition cards. A chip tap
 * runs tapChip, which plays the clip on the shared audio player; the player's stateChanged signal
 * and the _playingUrl/_isPlaying pair decide which chip refreshChips marks as playing.
 */
#include "ui/dictionary/dictionary_modal_sheet.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/base/log.h"
#include "core/dictionary/dictionary_service.h"
#include "core/dictionary/pronunciation_chip.h"
#include "core/net/http.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/flow_layout.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/rich_text_label.h"
#include "ui/shared/sheet_header.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"
#include "ui/theme/widget_palette.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Padding in logical pixels around the pronunciation section and the definition list. The list
// uses only 8 px at its top, so it sits close under the chips.
constexpr int kPad = 16;
// Corner radius of the sheet's top edge and of the header band; paintEvent and buildHeader share
// it so that the band's corners match the page below.
constexpr double kBoxRadius = 24;
constexpr int kChipGap = 8;

// QColor::fromRgba keeps the alpha byte of the QRgb constants, and every constant used here has
// alpha 0xFF, so the colours come out opaque.
QColor rgb(QRgb c) { return QColor::fromRgba(c); }

// Dark teal reads badly on the dark theme's surfaces; there it is a light teal.
QColor tealText(bool dark) { return dark ? QColor(0x4D, 0xB6, 0xAC) : rgb(DictionaryModalSheet::darkTeal); }

// A paragraph whose lines are lineHeight times the font size apart (a
// percentage would multiply the font's own spacing instead). The pitch
// follows the text scale, so it is set again after each theme change.
void setParagraph(RichTextLabel *label, const QColor &color) {
    setTextColor(label, color);
    const auto role = themeFontRole(label);
    // Labels without a theme font role fall back to the body size.
    const double px = role ? role->px : AppTheme::bodyPx;
    // Worked example: a 16 px role with lineHeight 1.5 at text scale 1.0 gives a pitch of 24 px,
    // written as line-height:24.0px.
    const double pitch = label->property("lineHeight").toDouble() * px * AppTheme::instance().textScale();
    // The stored plain text is HTML-escaped, so a < or & in a definition shows literally instead
    // of being read as markup.
    label->setText(QStringLiteral("<div style=\"line-height:%1px;\">%2</div>")
                       .arg(QString::number(pitch, 'f', 1), label->property("plainText").toString().toHtmlEscaped()));
}

// Stores the text and the line-height factor as properties instead of setting the text now.
// setParagraph builds the HTML from them, so the label stays blank until the sheet's restyle runs.
RichTextLabel *paragraphLabel(const QString &name, const QString &text, const FontRole &font, double lineHeight,
                              QWidget *parent) {
    auto *label = new RichTextLabel(parent);
    label->setObjectName(name);
    label->setProperty("plainText", text);
    label->setProperty("lineHeight", lineHeight);
    setThemeFont(label, font);
    return label;
}

// ------------------------------------------------------------------- chips

// A pill that plays one pronunciation: white with a speaker when idle,
// filled teal with a stop mark while its clip plays.
class PronunciationChipButton : public InkButton {
public:
    // The URL is kept both in m_url and in the url property; refreshChips reads the property to
    // compare it with the sheet's _playingUrl.
    PronunciationChipButton(const PronunciationChip &chip, QWidget *parent)
        : InkButton(parent), m_url(chip.url) {
        setObjectName(QStringLiteral("pronunciationChip"));
        setText(chip.label);
        setProperty("url", chip.url);
        setProperty("playing", false);
        setAccessibleName(QStringLiteral("Play pronunciation ") + chip.label.trimmed());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        trackKeyboardFocus(this);
    }

    const QString &url() const { return m_url; }
    bool playing() const { return property("playing").toBool(); }
    // Skips the repaint when nothing changes, because refreshChips calls this on every chip for
    // each player state.
    void setPlaying(bool playing) {
        if (playing == this->playing())
            return;
        setProperty("playing", playing);
        update();
    }

    static QFont labelFont() { return AppTheme::instance().font(FontRole(14, QFont::Medium, QStringLiteral("Noto Sans"))); }

    QSize sizeHint() const override {
        const QFontMetricsF fm(labelFont());
        // Width is a 14 px inset, an 18 px icon, a 6 px gap, the label's advance and 16 px on the
        // right. Height is the taller of the icon and the font, plus 8 px above and below. A label
        // 40 px wide gives a chip 94 px wide.
        return {int(std::ceil(14 + 18 + 6 + fm.horizontalAdvance(text()) + 16)), int(std::ceil(std::max(18.0, fm.height()) + 16))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = playing();
        // Insets by half of the 1.5 px pen, so the outline is not clipped at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        // A radius of half the height turns the rectangle into a full pill.
        const QPainterPath shape = roundedPath(r, r.height() / 2);
        p.setPen(QPen(rgb(DictionaryModalSheet::teal), 1.5));
        p.setBrush(on ? rgb(DictionaryModalSheet::teal) : QColor(Qt::white));
        p.drawPath(shape);
        if (underMouse())
            p.fillPath(shape, on ? QColor(255, 255, 255, 28) : withAlpha(rgb(DictionaryModalSheet::teal), 18));
        m_ripple->paint(p, shape, on ? QColor(255, 255, 255, 50) : withAlpha(rgb(DictionaryModalSheet::teal), 40));
        const QColor fg = on ? QColor(Qt::white) : rgb(DictionaryModalSheet::teal);
        Icons::paint(p, QRectF(14, r.center().y() - 9, 18, 18), on ? Icons::Stop : Icons::VolumeUp, fg);
        p.setPen(on ? QColor(Qt::white) : rgb(DictionaryModalSheet::darkTeal));
        p.setFont(labelFont());
        // The text starts after the 38 px of inset, icon and gap, and its width reaches the pill's
        // right edge.
        p.drawText(QRectF(14 + 18 + 6, r.top(), r.right() - 38, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (showsFocusRing(this)) {
            p.setPen(QPen(on ? QColor(Qt::white) : rgb(DictionaryModalSheet::darkTeal), 1.5, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            const QRectF ring = r.adjusted(3, 3, -3, -3);
            p.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
        }
    }
    // A theme change can change the text scale and so the label font. updateGeometry makes the
    // flow layout ask again for sizeHint.
    void changeEvent(QEvent *e) override {
        if (isThemeEvent(e))
            updateGeometry();
        QAbstractButton::changeEvent(e);
    }

private:
    QString m_url;
};

// ------------------------------------------------------------------ header

class CloseButton : public InkButton {
public:
    // A fixed 40×40 circle on the teal band; the 24 px close icon is centred by an 8 px inset on
    // each side.
    explicit CloseButton(QWidget *parent) : InkButton(parent) {
        setObjectName(QStringLiteral("dictionaryClose"));
        setToolTip(QStringLiteral("Close"));
        setAccessibleName(QStringLiteral("Close"));
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        trackKeyboardFocus(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        if (underMouse())
            p.fillPath(circle, QColor(255, 255, 255, 30));
        m_ripple->paint(p, circle, QColor(255, 255, 255, 60));
        if (showsFocusRing(this)) {
            p.setPen(QPen(Qt::white, 2));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        Icons::paint(p, QRectF(8, 8, 24, 24), Icons::Close, Qt::white);
    }
};

// The definition's 1-based position in a teal circle.
class NumberBadge : public QLabel {
public:
    NumberBadge(int number, QWidget *parent) : QLabel(QString::number(number), parent) {
        setObjectName(QStringLiteral("definitionNumber"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetricsF fm(badgeFont());
        // The diameter is the larger of the font height plus 8 and the text width plus 12, so a
        // two-digit number widens the circle instead of overflowing it. Text 15 px wide in a 17 px
        // font gives max(25, 27) = 27.
        const int d = int(std::ceil(std::max(fm.height() + 8, fm.horizontalAdvance(text()) + 12)));
        return {d, d};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(DictionaryModalSheet::teal));
        // Uses the smaller side and centres the circle, so a layout that hands the badge a
        // non-square rectangle still gets a round badge.
        const double d = std::min(width(), height());
        const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
        p.drawEllipse(circle);
        p.setPen(Qt::white);
        p.setFont(badgeFont());
        p.drawText(circle, Qt::AlignCenter, text());
    }
    void changeEvent(QEvent *e) override {
        if (isThemeEvent(e))
            updateGeometry();
        QLabel::changeEvent(e);
    }

private:
    static QFont badgeFont() { return AppTheme::instance().font(13, QFont::Bold); }
};

// The light box of a definition's examples.
class ExamplesBox : public QWidget {
public:
    explicit ExamplesBox(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("examplesBox")); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors c(this);
        p.setPen(QPen(c.subtleBorder(), 1));
        p.setBrush(c.subtleFill());
        // The half-pixel inset keeps the 1 px border on whole pixels and inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// The scrolling list of definition cards; marks the list when it has the
// keyboard focus (arrows and page keys scroll it).
class DefinitionListBody : public QWidget {
public:
    // Takes no parent: QScrollArea::setWidget in the sheet's constructor reparents the body into
    // the area's viewport.
    DefinitionListBody(QScrollArea *list) : m_list(list) {}

protected:
    void paintEvent(QPaintEvent *) override {
        // Paints only the focus mark; the definition cards inside paint themselves.
        if (!showsFocusRing(m_list))
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(rgb(DictionaryModalSheet::teal), 2));
        // Frames the visible part of the body and not its whole height, so the ring follows the
        // viewport at any scroll position.
        const QRect visible = visibleRegion().boundingRect();
        p.drawRoundedRect(QRectF(visible).adjusted(3, 3, -3, -3), 12, 12);
    }

private:
    QScrollArea *m_list;
};

// Event filter for the scroll area: focus moves to and from the area itself, but the ring is drawn
// by its body widget, which therefore has to be repainted here.
class FocusRepaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            if (auto *area = qobject_cast<QScrollArea *>(o); area && area->widget())
                area->widget()->update();
        // Returns false, so the scroll area still handles its own focus events.
        return false;
    }
};

// --------------------------------------------------------------- busy sheet

// What stands while a word is looked up: the card colour, rounded top
// corners and a busy circle in the middle.
class DictionaryBusySheet : public QWidget {
public:
    // Has no parent of its own; showDictionaryModal hands it to openBottomSheet as the sheet's
    // content.
    DictionaryBusySheet() {
        setObjectName(QStringLiteral("dictionaryBusySheet"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new BusyIndicator(36, this), 0, Qt::AlignCenter);
        setAccessibleName(QStringLiteral("Looking the word up"));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Uses the bottom sheet's own corner radius, so the busy content fills the sheet's rounded
        // top exactly.
        p.fillPath(topRoundedPath(QRectF(rect()), BottomSheet::cornerRadius), PracticeTheme(this).practiceCard());
    }
};
} // namespace

// ------------------------------------------------------------ DictionaryModalSheet

DictionaryModalSheet::DictionaryModalSheet(DictionaryEntry entry, QWidget *parent)
    : QWidget(parent), m_entry(std::move(entry)), _player(&appAudioPlayer()) {
    setObjectName(QStringLiteral("dictionaryModalSheet"));
    // Header and chips are built before the list. buildPronunciations fills m_chips, and the tab
    // order below depends on it.
    m_header = buildHeader();
    m_pronunciations = buildPronunciations();

    m_list = new QScrollArea(this);
    m_list->setObjectName(QStringLiteral("definitionList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // A resizable widget makes the body follow the viewport's width. With the horizontal bar off,
    // long text wraps instead of scrolling sideways.
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFocusPolicy(Qt::StrongFocus);
    // The viewport does not fill its background, so the page colour painted by paintEvent shows
    // behind the cards.
    m_list->viewport()->setAutoFillBackground(false);
    trackKeyboardFocus(m_list);
    // The filter is a child of the scroll area, so it is deleted together with it.
    m_list->installEventFilter(new FocusRepaint(m_list));
    m_listBody = new DefinitionListBody(m_list);
    m_listBody->setAutoFillBackground(false);
    auto *cards = new QVBoxLayout(m_listBody);
    cards->setContentsMargins(kPad, 8, kPad, kPad);
    cards->setSpacing(12);
    // Cards follow the entry's order of definitions and are numbered from 1.
    for (int i = 0; i < m_entry.definition.size(); ++i)
        cards->addWidget(buildDefinitionCard(i, m_entry.definition[i]));
    // The stretch keeps a short list of cards at the top instead of spreading them over the
    // viewport.
    cards->addStretch(1);
    m_list->setWidget(m_listBody);

    // Tab order is close button, then each chip in order, then the list. With no chips it goes
    // straight from the close button to the list.
    setTabOrder(m_header->findChild<QAbstractButton *>(QStringLiteral("dictionaryClose")),
                m_chips.isEmpty() ? static_cast<QWidget *>(m_list) : m_chips.first());
    for (int i = 1; i < m_chips.size(); ++i)
        setTabOrder(m_chips[i - 1], m_chips[i]);
    if (!m_chips.isEmpty())
        setTabOrder(m_chips.last(), m_list);

    // Must run once here: the paragraph labels have no text until setParagraph fills them.
    restyle();
    connect(&AppTheme::instance(), &AppTheme::changed, this, &DictionaryModalSheet::restyle);

    // The volume task is started with detach rather than awaited, since a constructor cannot
    // co_await.
    detach(_player->setVolume(1.0), QStringLiteral("Setting the volume failed"));
    connect(_player, &AudioPlayer::stateChanged, this, &DictionaryModalSheet::onPlayerState);
    // Applies the player's current state at once, so the chips start with the right marks.
    onPlayerState(_player->state());
}

DictionaryModalSheet::~DictionaryModalSheet() {
    // _player is a QPointer; if the shared player is already gone there is nothing to disconnect
    // or stop.
    if (!_player)
        return;
    // Disconnects first, so the state changes caused by stopping do not call back into a sheet
    // being destroyed.
    disconnect(_player, nullptr, this, nullptr);
    // Stops whatever the shared player is playing, even a clip that another screen started.
    detach(_player->stop(), QStringLiteral("Stopping playback failed"));
}

QWidget *DictionaryModalSheet::buildHeader() {
    // The band is teal in both themes; the theme argument is ignored.
    auto *band = new SheetHeader([](const PracticeTheme &) { return rgb(DictionaryModalSheet::teal); }, kBoxRadius, this);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(20, 16, 12, 16);
    row->setSpacing(8);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *word = namedLabel(QStringLiteral("dictionaryWord"), band, m_entry.word, FontRole(28, QFont::Bold));
    word->setWordWrap(true);
    col->addWidget(word);
    // The line of parts of speech appears only when the entry has some, joined as, for example,
    // "noun, verb".
    if (!m_entry.pos.isEmpty()) {
        // Translucent white on teal: thin italic strokes fade into the band, so the line is semi-bold.
        auto *pos = namedLabel(QStringLiteral("dictionaryPos"), band, m_entry.pos.join(QStringLiteral(", ")),
                               FontRole(14, QFont::DemiBold).slanted());
        pos->setWordWrap(true);
        col->addWidget(pos);
    }
    row->addLayout(col, 1);
    auto *close = new CloseButton(band);
    // Closing goes through BottomSheet::close, which ends the sheet holding this widget.
    connect(close, &QAbstractButton::clicked, this, [this] { BottomSheet::close(this); });
    row->addWidget(close, 0, Qt::AlignTop);
    return band;
}

QWidget *DictionaryModalSheet::buildPronunciations() {
    // The chips come from the entry's pronunciations and may be none, which hides the whole
    // section.
    const QList<PronunciationChip> chips = pronunciationChips(m_entry.pronunciation);
    auto *section = new QWidget(this);
    section->setObjectName(QStringLiteral("pronunciationSection"));
    auto *col = new QVBoxLayout(section);
    col->setContentsMargins(kPad, kPad, kPad, 8);
    col->setSpacing(10);
    auto *title = namedLabel(QStringLiteral("pronunciationTitle"), section, QStringLiteral("Pronunciation"), FontRole(16, QFont::Bold));
    // One colour in both themes. Set in the label's own style sheet: a colour
    // set in its palette is lost when the sheet re-polishes it once it is opened.
    title->setStyleSheet(QStringLiteral("color: %1;").arg(rgb(titleColor).name()));
    col->addWidget(title);
    auto *wrap = new QWidget(section);
    auto *flow = new FlowLayout(wrap, kChipGap, kChipGap);
    for (const PronunciationChip &chip : chips) {
        auto *button = new PronunciationChipButton(chip, wrap);
        const QString url = chip.url;
        // Each tap increments m_tap and passes the new value, so tapChip can later tell whether it
        // is still the latest tap. The QPointer lets tapChip notice if the sheet is destroyed
        // while the clip loads.
        connect(button, &QAbstractButton::clicked, this, [this, url] {
            detach(tapChip(QPointer<DictionaryModalSheet>(this), url, ++m_tap));
        });
        flow->addWidget(button);
        m_chips << button;
    }
    col->addWidget(wrap);
    // With no chips the section is hidden, and relayout also gives it no height.
    section->setVisible(!chips.isEmpty());
    return section;
}

QWidget *DictionaryModalSheet::buildDefinitionCard(int index, const DictionaryDefinition &definition) {
    // Has no parent yet; PracticeCard takes it as its content.
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    // The badge shows a 1-based number while index counts from 0.
    top->addWidget(new NumberBadge(index + 1, body));
    if (!definition.pos.isEmpty()) {
        auto *pos = namedLabel(QStringLiteral("definitionPos"), body, definition.pos, FontRole(12).slanted());
        pos->setWordWrap(true);
        top->addWidget(pos, 1);
    } else {
        top->addStretch(1);
    }
    col->addLayout(top);

    // The definition paragraph uses a 1.5 line pitch; example lines use 1.4 and translations 1.35.
    col->addWidget(paragraphLabel(QStringLiteral("definitionText"), definition.text, FontRole(16, QFont::Medium), 1.5, body));

    if (!definition.example.isEmpty()) {
        auto *box = new ExamplesBox(body);
        auto *lines = new QVBoxLayout(box);
        lines->setContentsMargins(12, 10, 12, 12);
        lines->setSpacing(6);
        auto *heading = new QHBoxLayout;
        heading->setSpacing(6);
        auto *quote = new QLabel(box);
        quote->setObjectName(QStringLiteral("examplesIcon"));
        heading->addWidget(quote);
        auto *title = namedLabel(QStringLiteral("examplesTitle"), box, QStringLiteral("Examples"), FontRole(14, QFont::Bold));
        heading->addWidget(title, 1);
        lines->addLayout(heading);
        // Each example is a bullet line. Its translation, when present, follows on a line indented
        // by 12 px.
        for (const DictionaryExample &example : definition.example) {
            lines->addWidget(paragraphLabel(QStringLiteral("exampleText"), QStringLiteral("• ") + example.text,
                                            FontRole(14).slanted(), 1.4, box));
            if (!example.translation.isEmpty()) {
                auto *translation =
                    paragraphLabel(QStringLiteral("exampleTranslation"), example.translation, FontRole(13), 1.35, box);
                auto *indent = new QHBoxLayout;
                indent->setContentsMargins(12, 0, 0, 0);
                indent->addWidget(translation);
                lines->addLayout(indent);
            }
        }
        col->addWidget(box);
    }
    auto *card = new PracticeCard(body, QMargins(16, 14, 16, 16), std::nullopt, 14);
    card->setObjectName(QStringLiteral("definitionCard"));
    return card;
}

void DictionaryModalSheet::restyle() {
    const PracticeTheme t(this);
    const bool dark = t.isDark();
    const AppTheme &theme = AppTheme::instance();
    // Labels are found by object name. A name changed in a build method but not here leaves that
    // label uncoloured or without text.
    if (auto *word = m_header->findChild<QLabel *>(QStringLiteral("dictionaryWord")))
        setTextColor(word, Qt::white);
    if (auto *pos = m_header->findChild<QLabel *>(QStringLiteral("dictionaryPos")))
        setTextColor(pos, QColor(255, 255, 255, 179));
    for (QLabel *pos : m_listBody->findChildren<QLabel *>(QStringLiteral("definitionPos")))
        setTextColor(pos, t.mutedText());
    for (RichTextLabel *text : m_listBody->findChildren<RichTextLabel *>(QStringLiteral("definitionText")))
        setParagraph(text, t.bodyText());
    for (QLabel *icon : m_listBody->findChildren<QLabel *>(QStringLiteral("examplesIcon"))) {
        // The quote icon follows the text scale: at scale 1.25, 18 px becomes lround(22.5) = 23
        // px.
        const int size = int(std::lround(18 * theme.textScale()));
        icon->setPixmap(Icons::icon(Icons::FormatQuote, rgb(teal), size).pixmap(size, size));
    }
    for (QLabel *heading : m_listBody->findChildren<QLabel *>(QStringLiteral("examplesTitle")))
        setTextColor(heading, tealText(dark));
    for (RichTextLabel *line : m_listBody->findChildren<RichTextLabel *>(QStringLiteral("exampleText")))
        setParagraph(line, dark ? t.bodyText() : QColor(0x42, 0x42, 0x42));
    for (RichTextLabel *line : m_listBody->findChildren<RichTextLabel *>(QStringLiteral("exampleTranslation")))
        setParagraph(line, t.mutedText());
    update();
    // Font sizes may have changed, so the header and chip heights are measured again.
    relayout();
}

void DictionaryModalSheet::onPlayerState(PlayerState state) {
    logCyan(processingStateName(state.processingState));
    // Ready sets the playing flag. Completed clears the flag and the URL only when the flag was
    // set, so a Completed state that arrives without a Ready before it leaves the marks alone.
    if (state.processingState == ProcessingState::Ready) {
        _isPlaying = true;
        refreshChips();
    } else if (state.processingState == ProcessingState::Completed && _isPlaying) {
        _isPlaying = false;
        _playingUrl.clear();
        refreshChips();
    }
}

void DictionaryModalSheet::refreshChips() {
    // A chip shows as playing only when all three hold: the player is playing, a URL is set and it
    // equals the chip's URL. Two chips with the same URL light up together.
    for (QAbstractButton *chip : m_chips)
        static_cast<PronunciationChipButton *>(chip)->setPlaying(_isPlaying && !_playingUrl.isEmpty() &&
                                                                 chip->property("url").toString() == _playingUrl);
}

QCoro::Task<> DictionaryModalSheet::_playPronunciation(QString url) {
    // Such a URL is refused before any state or mark changes.
    if (!isPlayablePronunciationUrl(url)) {
        logWarning(QStringLiteral("Pronunciation not played, not a web address: ") + url);
        co_return;
    }
    if (!_player)
        co_return;
    // The mark moves to this chip at once if _isPlaying is still set from an earlier clip;
    // otherwise it moves when the player reports Ready.
    _playingUrl = url;
    refreshChips();
    // The player outlives the sheet; nothing below touches the sheet.
    AudioPlayer &player = *_player;
    // Stop, setSource and play run in this order; a failure in any of them throws out to tapChip.
    co_await player.stop();
    co_await player.setSource(remoteAudio(url, QStringLiteral("Dictionary"), QStringLiteral("Pronunciation")));
    co_await player.play();
}

// Static, so it can check the QPointer after the await instead of relying on this.
QCoro::Task<> DictionaryModalSheet::tapChip(QPointer<DictionaryModalSheet> self, QString url, quint64 tap) {
    try {
        co_await self->_playPronunciation(url);
    } catch (const std::exception &e) {
        // A newer tap or the sheet closing replaced the load: nothing went wrong.
        if (!dynamic_cast<const AudioLoadInterrupted *>(&e))
            logError(QStringLiteral("Pronunciation could not be played: ") + errorText(e));
        // Only the latest tap may clear the marks. If tap 1 is interrupted by tap 2, m_tap is
        // already 2, so tap 1 leaves _playingUrl, which by then names tap 2's clip.
        if (self && self->m_tap == tap) {
            self->_playingUrl.clear();
            self->refreshChips();
        }
    }
}

// Header, chips and the rest for the list, which scrolls.
void DictionaryModalSheet::relayout() {
    // The header and chips take their heightForWidth at the current width, and the list gets
    // whatever height is left.
    const int w = width();
    const int headerH = m_header->heightForWidth(w);
    // Gives the pronunciation section no height when there are no chips, matching its hidden
    // state.
    const int chipsH = m_chips.isEmpty() ? 0 : m_pronunciations->heightForWidth(w);
    m_header->setGeometry(0, 0, w, headerH);
    m_pronunciations->setGeometry(0, headerH, w, chipsH);
    // Clamped at 0, so a sheet shorter than header and chips gives the list an empty rectangle
    // instead of a negative height.
    m_list->setGeometry(0, headerH + chipsH, w, std::max(0, height() - headerH - chipsH));
}

int DictionaryModalSheet::heightForWidth(int width) const {
    const int headerH = m_header->heightForWidth(width);
    const int chipsH = m_chips.isEmpty() ? 0 : m_pronunciations->heightForWidth(width);
    // Falls back to the body's sizeHint when it does not report a height for a given width.
    const int listH = m_listBody->hasHeightForWidth() ? m_listBody->heightForWidth(width) : m_listBody->sizeHint().height();
    return headerH + chipsH + listH;
}

// The preferred width is 560 px, with the height that shows everything at that width.
QSize DictionaryModalSheet::sizeHint() const { return {560, heightForWidth(560)}; }

bool DictionaryModalSheet::event(QEvent *e) {
    // The sheet has no layout manager of its own. When a child's content changes it posts
    // LayoutRequest, and the three parts have to be placed again here.
    if (e->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(e);
}

void DictionaryModalSheet::resizeEvent(QResizeEvent *) { relayout(); }

void DictionaryModalSheet::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The page background has top corners rounded by kBoxRadius, matching the header band.
    p.fillPath(topRoundedPath(QRectF(rect()), kBoxRadius), AppThemeColors(this).pageBg());
}

// ------------------------------------------------------------- the action

BottomSheet *openDictionaryModalSheet(const QWidget *context, DictionaryEntry entry) {
    // A bare sheet capped at 90 % of the window's width and height.
    SheetOptions options;
    options.bare = true;
    options.maxFraction = 0.9;
    options.maxWidthFraction = 0.9;
    return openBottomSheet(context, new DictionaryModalSheet(std::move(entry)), options);
}

QCoro::Task<> showDictionaryModal(QWidget *contextWidget, QString word) {
    // Tracks the context across the await, so a window closed during the look-up is noticed.
    QPointer<QWidget> context(contextWidget);
    SheetOptions busyOptions;
    busyOptions.bare = true;
    busyOptions.draggable = true;
    // The busy sheet is fixed at 80 % of the window's height: initial, minimum and maximum are all
    // the same.
    busyOptions.initialFraction = busyOptions.minFraction = busyOptions.maxFraction = 0.8;
    QPointer<BottomSheet> busy = openBottomSheet(context, new DictionaryBusySheet, busyOptions);

    std::optional<DictionaryEntry> entry;
    bool failed = false;
    QString failure;
    try {
        // An empty result, with no exception, means the word was not found.
        entry = co_await DictionaryService::lookup(word);
    } catch (const NetworkError &e) {
        // Offline, a transport error means nothing to a learner: say what
        // happened in plain words, and keep the details for the log.
        failed = true;
        failure = errorText(e);
        // Only an unreachable server gets the plain message. Other network errors keep their own
        // text and are not logged here.
        if (e.unreachable()) {
            logWarning(QStringLiteral("Dictionary look-up failed: ") + failure);
            failure = QStringLiteral("The dictionary could not be reached. It needs an internet connection; "
                                     "everything else works offline.");
        }
    } catch (const std::exception &e) {
        failed = true;
        failure = errorText(e);
    } catch (...) {
        failed = true;
        failure = QStringLiteral("Unknown error");
    }

    // The user may have closed the busy sheet while waiting: then it is gone
    // or closing, and nothing else is closed in its place.
    const bool waited = busy && !busy->isClosing();
    // Closes the busy sheet before showing the result.
    if (waited)
        busy->finish();
    if (!waited || !context)
        co_return;
    if (failed) {
        showSnackbar(context, QStringLiteral("Error"), failure);
        co_return;
    }
    if (!entry) {
        showSnackbar(context, QStringLiteral("Error"), QStringLiteral("Word not found"));
        co_return;
    }
    openDictionaryModalSheet(context, std::move(*entry));
}
