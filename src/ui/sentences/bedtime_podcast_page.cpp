/*
 * Shows the bedtime podcast over a BedtimePodcastModel: a navy bar with a back arrow, then stacked
 * views switching between a start view and a playing area, where a player or finished view sits
 * above a card with reshuffle, play/pause, skip, pace and gap controls. Clicks call the model's
 * start, restart, pause-toggle and skip tasks, sliders send drag and release values, and the
 * model's changed signal drives refresh. restyle recolours and resizes from the theme, but only
 * once the constructor has built every widget. open waits for the app audio player to stop before
 * pushing a new page.
 */
#include "ui/sentences/bedtime_podcast_page.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/sentences/bedtime_podcast_model.h"
#include "core/settings/setting_rules.h"
#include "core/settings/settings_service.h"
#include "ui/overlay/overlay_host.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/practice_theme.h"
#include "ui/theme/widget_palette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Fill of the bar and of the round and wide buttons.
constexpr QRgb kNavy = 0xFF2A416A;
// Colour of the start view's moon icon.
constexpr QRgb kMoon = 0xFF0F87A5;
constexpr int kBarHeight = 46;
constexpr int kMaxWidth = 840;
constexpr double kPaceMin = SettingRules::minPodcastSpeed;
constexpr double kPaceStep = 0.05;
// Both sliders run from 0 to this. On the pace slider each step adds kPaceStep to kPaceMin, so the
// pace spans kPaceMin to kPaceMin + 1.0. On the gap slider a step is one second, so the gap runs
// from 0 to 20.
constexpr int kSteps = 20;
// restyle measures with these same roles to size the name and value boxes, so the labels and their
// measurements stay in step.
const FontRole kRowNameFont(12.5);
const FontRole kRowValueFont(12.5, QFont::DemiBold);
const FontRole kStatusFont(12.5);

// Plain text by default; labels that later go through setSpacedText are switched to rich text by
// their builders.
QLabel *centredLabel(const QString &name) {
    auto *l = new QLabel;
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The content tracks the viewport width and horizontal scrolling is off, so word-wrapped labels
// wrap instead of scrolling sideways.
QScrollArea *scrollColumn(QWidget *content, const QString &name) {
    auto *scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // Transparent: the page background shows through.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

// Rounded to two decimals to drop floating-point drift, e.g. step 3 gives kPaceMin + 0.15 exactly.
double paceForStep(int step) { return std::round((kPaceMin + step * kPaceStep) * 100.0) / 100.0; }
// The inverse of paceForStep, rounded to the nearest step and clamped to 0–20. A pace 0.12 above
// the minimum gives 2.4, which becomes step 2. Paces below the minimum give 0, and paces above the
// range give 20.
int stepForPace(double pace) { return std::clamp(int(std::lround((pace - kPaceMin) / kPaceStep)), 0, kSteps); }
} // namespace

// ------------------------------------------------------------------ controls

// The page's buttons: a plain icon, a round filled icon or a wide filled
// button with an icon and a label, all on the podcast's navy.
class PodcastButton : public InkButton {
public:
    enum class Look { icon, round, wide };

    PodcastButton(Look look, Icons::Glyph glyph, int iconPx, QWidget *parent = nullptr)
        : InkButton(parent), m_look(look), m_glyph(glyph), m_iconPx(iconPx) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        trackKeyboardFocus(this);
        // Only the wide look grows across its row; the icon and round looks keep their hinted
        // size.
        setSizePolicy(look == Look::wide ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setGlyph(Icons::Glyph glyph) {
        m_glyph = glyph;
        update();
    }
    void setIconColor(const QColor &c) {
        m_color = c;
        update();
    }
    void setTip(const QString &tip) {
        setToolTip(tip);
        setAccessibleName(tip);
    }

    // Icon look: the icon plus 8 px each side. Round look: 14 px each side, e.g. the 34 px
    // play/pause gives 62×62. Wide look: label advance + icon + 8 gap + 48 padding, and the taller
    // of icon and font height + 28.
    QSize sizeHint() const override {
        switch (m_look) {
        case Look::icon:
            return {m_iconPx + 16, m_iconPx + 16};
        case Look::round:
            return {m_iconPx + 28, m_iconPx + 28};
        case Look::wide: {
            const QFontMetricsF fm(labelFont());
            return {int(std::ceil(fm.horizontalAdvance(text()) + m_iconPx + 8 + 48)),
                    int(std::ceil(std::max<double>(m_iconPx, fm.height()) + 28))};
        }
        }
        return {};
    }
    QSize minimumSizeHint() const override {
        // A wide button may shrink to 120 px; paintEvent then elides its label.
        return m_look == Look::wide ? QSize(120, sizeHint().height()) : sizeHint();
    }

protected:
    QFont labelFont() const { return AppTheme::instance().font(15, QFont::DemiBold); }

    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by one pixel so the antialiased edge stays inside the widget.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath shape;
        if (m_look == Look::wide)
            shape = roundedPath(r, 12);
        else
            shape.addEllipse(r);
        const bool dark = isDarkContext(this);
        const QColor ring = QColor::fromRgba(dark ? AppColors::primaryDark : AppColors::focus);
        // The icon look has no background: a faint hover tint, the ripple and the icon in its set
        // colour, or else the palette's text colour.
        if (m_look == Look::icon) {
            QColor fg = m_color.isValid() ? m_color : palette().color(QPalette::WindowText);
            // Disabled icons keep their colour at 35% opacity.
            if (!isEnabled())
                fg.setAlphaF(0.35);
            if (isEnabled() && underMouse())
                p.fillPath(shape, withAlpha(fg, 24));
            m_ripple->paint(p, shape, withAlpha(fg, 40));
            Icons::paint(p, QRectF(r.center().x() - m_iconPx / 2.0, r.center().y() - m_iconPx / 2.0, m_iconPx, m_iconPx),
                         m_glyph, fg);
            if (showsFocusRing(this)) {
                p.setPen(QPen(ring, 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(r.adjusted(1, 1, -1, -1));
            }
            return;
        }
        // Round and wide looks: navy with white, or, when disabled, the scheme's onSurface at low
        // alphas for both fill and icon.
        QColor bg = QColor::fromRgba(kNavy), fg = Qt::white;
        if (!isEnabled()) {
            const ColorScheme &scheme = AppTheme::instance().scheme(dark);
            bg = withAlpha(scheme.onSurface, 31);
            fg = withAlpha(scheme.onSurface, 97);
        }
        p.setPen(Qt::NoPen);
        p.fillPath(shape, bg);
        if (isEnabled() && underMouse())
            p.fillPath(shape, QColor(255, 255, 255, 20));
        m_ripple->paint(p, shape, QColor(255, 255, 255, 50));
        if (m_look == Look::round) {
            Icons::paint(p, QRectF(r.center().x() - m_iconPx / 2.0, r.center().y() - m_iconPx / 2.0, m_iconPx, m_iconPx),
                         m_glyph, fg);
        } else {
            const QFont f = labelFont();
            const QFontMetricsF fm(f);
            const double gap = 8;
            // The text is capped so icon, gap and text leave 24 px. A 200 px button with a 22 px
            // icon allows at most 146 px of text, and the group is centred on x.
            const double textW = std::min(fm.horizontalAdvance(text()), r.width() - m_iconPx - gap - 24);
            const double x = r.center().x() - (m_iconPx + gap + textW) / 2;
            Icons::paint(p, QRectF(x, r.center().y() - m_iconPx / 2.0, m_iconPx, m_iconPx), m_glyph, fg);
            p.setPen(fg);
            p.setFont(f);
            p.drawText(QRectF(x + m_iconPx + gap, r.top(), textW + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(text(), Qt::ElideRight, textW + 1));
        }
        if (showsFocusRing(this)) {
            p.setPen(QPen(ring, 2.5));
            p.setBrush(Qt::NoBrush);
            if (m_look == Look::round)
                p.drawEllipse(r.adjusted(-0.5, -0.5, 0.5, 0.5));
            else
                p.drawRoundedRect(r, 12, 12);
        }
    }
    void keyPressEvent(QKeyEvent *e) override {
        // Keys that clickOnEnter does not take go to the base button.
        if (!clickOnEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }
    void changeEvent(QEvent *e) override {
        // A theme change can change the label font, so layouts must ask again for the size hint.
        if (isThemeEvent(e))
            updateGeometry();
        QAbstractButton::changeEvent(e);
    }

private:
    Look m_look;
    Icons::Glyph m_glyph;
    int m_iconPx;
    QColor m_color;
};

// A slider drawn in the practice colours, with a focus ring for the keyboard.
class PodcastSlider : public QSlider {
public:
    explicit PodcastSlider(QWidget *parent = nullptr) : QSlider(Qt::Horizontal, parent) {
        setRange(0, kSteps);
        setSingleStep(1);
        // Page Up/Down move two steps: 0.1 of pace, or 2 seconds of gap.
        setPageStep(2);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(30);
        trackKeyboardFocus(this);
    }

protected:
    // Inset 10 px each side so the 8 px thumb stays inside the widget; the track is 4 px tall and
    // centred.
    QRectF trackRect() const { return QRectF(10, height() / 2.0 - 2, std::max(0, width() - 20), 4); }
    double thumbX() const {
        const QRectF t = trackRect();
        // The value's share of the range along the track; max(1, …) guards an empty range. On a
        // 220 px slider the track is 200 px from x 10, so value 5 of 20 puts the thumb at 60.
        return t.left() + t.width() * (value() - minimum()) / double(std::max(1, maximum() - minimum()));
    }

    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        const QRectF track = trackRect();
        const double x = thumbX();
        p.setPen(Qt::NoPen);
        p.setBrush(t.practiceBorder());
        p.drawRoundedRect(track, 2, 2);
        p.setBrush(t.practiceAccent());
        // The accent fill runs from the track's start to the thumb.
        p.drawRoundedRect(QRectF(track.left(), track.top(), x - track.left(), track.height()), 2, 2);
        const QPointF c(x, height() / 2.0);
        // A halo while pressed or hovered.
        if (isEnabled() && (isSliderDown() || underMouse())) {
            p.setBrush(withAlpha(t.practiceAccent(), 40));
            p.drawEllipse(c, 14, 14);
        }
        if (showsFocusRing(this)) {
            p.setPen(QPen(QColor::fromRgba(t.isDark() ? AppColors::primaryDark : AppColors::focus), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 13, 13);
            p.setPen(Qt::NoPen);
        }
        p.setBrush(t.practiceAccent());
        p.drawEllipse(c, 8, 8);
    }
    // A press anywhere jumps there and starts a drag.
    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() != Qt::LeftButton) {
            QSlider::mousePressEvent(e);
            return;
        }
        // Marked down before moving, so the page's valueChanged handler sees a drag and only
        // previews the value.
        setSliderDown(true);
        moveTo(e->position().x());
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        // Moves without a press are ignored.
        if (isSliderDown())
            moveTo(e->position().x());
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        if (isSliderDown()) {
            // Moved before being released, so the sliderReleased emitted by setSliderDown(false)
            // reads the final value.
            moveTo(e->position().x());
            setSliderDown(false);
        }
        e->accept();
    }

private:
    void moveTo(double x) {
        const QRectF t = trackRect();
        // The position as a fraction of the track, clamped to 0–1. On a 200 px track starting at
        // 10, x 110 gives 0.5, which is step 10.
        const double f = t.width() > 0 ? std::clamp((x - t.left()) / t.width(), 0.0, 1.0) : 0.0;
        // With the slider's default tracking this also sets the value and emits valueChanged.
        setSliderPosition(minimum() + int(std::lround(f * (maximum() - minimum()))));
    }
};

namespace {
// The card under the views: filled, with a top border and rounded top corners.
class ControlPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors t(this);
        const QRectF r(rect());
        const double radius = 20;
        // The fill has rounded top corners; the border below traces only the top edge and those
        // corners.
        p.fillPath(topRoundedPath(r, radius), t.cardSurface());
        QPainterPath border;
        // Half-pixel offsets put the 1 px line on the pixel grid.
        border.moveTo(r.left() + 0.5, r.top() + radius);
        border.arcTo(QRectF(r.left() + 0.5, r.top() + 0.5, 2 * radius, 2 * radius), 180, -90);
        border.lineTo(r.right() - radius, r.top() + 0.5);
        border.arcTo(QRectF(r.right() - 0.5 - 2 * radius, r.top() + 0.5, 2 * radius, 2 * radius), 90, -90);
        p.setPen(QPen(t.subtleBorder(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(border);
    }
};

// The navy bar: the back arrow and the centred title.
class PodcastBar : public QWidget {
public:
    explicit PodcastBar(QWidget *parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("podcastAppBar"));
        setFixedHeight(kBarHeight);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 0, 4, 0);
        m_back = new PodcastButton(PodcastButton::Look::icon, Icons::ArrowBack, 24, this);
        m_back->setObjectName(QStringLiteral("podcastBack"));
        m_back->setTip(QStringLiteral("Back"));
        m_back->setIconColor(Qt::white);
        connect(m_back, &QAbstractButton::clicked, this, [this] { Navigator::pop(this); });
        row->addWidget(m_back, 0, Qt::AlignVCenter);
        row->addStretch();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(kNavy));
        const QFont f = AppTheme::instance().font(18, QFont::DemiBold);
        p.setFont(f);
        p.setPen(Qt::white);
        // Centred on the bar, clear of the back arrow.
        const int side = m_back->geometry().right() + 8;
        const QRect text(side, 0, std::max(0, width() - 2 * side), height());
        p.drawText(text, Qt::AlignCenter,
                   QFontMetrics(f).elidedText(QStringLiteral("Bedtime podcast"), Qt::ElideRight, text.width()));
    }

private:
    PodcastButton *m_back;
};
} // namespace

// ------------------------------------------------------------------ page

BedtimePodcastPage::BedtimePodcastPage(std::vector<SentenceModel> sentences, QWidget *parent)
    : QWidget(parent), m_model(new BedtimePodcastModel(std::move(sentences), this)) {
    // m_views page 0 is the start view and page 1 is the playing area. Inside it, m_playerViews
    // page 0 is the player and page 1 the finished view, above the control panel, so the panel
    // shows in both. refresh relies on these indexes.
    setObjectName(QStringLiteral("bedtimePodcastPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PodcastBar(this));

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("podcastBody"));
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_views = new QStackedWidget;
    m_views->addWidget(buildStartView());

    auto *playing = new QWidget;
    auto *playingLayout = new QVBoxLayout(playing);
    playingLayout->setContentsMargins(0, 0, 0, 0);
    playingLayout->setSpacing(0);
    m_playerViews = new QStackedWidget;
    m_playerViews->addWidget(buildPlayerView());
    m_playerViews->addWidget(buildFinishedView());
    // Stretch 1 keeps the control panel at the bottom.
    playingLayout->addWidget(m_playerViews, 1);
    playingLayout->addWidget(buildControlPanel());
    m_views->addWidget(playing);
    m_bodyLayout->addWidget(m_views);
    layout->addWidget(m_body, 1);

    connect(m_model, &BedtimePodcastModel::changed, this, [this] { refresh(); });
    // Without the settings service the sliders are set from the model only by the call below.
    if (auto *settings = Services::find<SettingsService>()) {
        settings->podcastSpeed.onChanged(this, [this] { refreshSliders(); });
        settings->podcastGapSeconds.onChanged(this, [this] { refreshSliders(); });
    }
    // Set only now because restyle touches every member and can be reached through changeEvent
    // while building.
    m_built = true;
    // restyle runs before refresh; labels with no stored line height yet are skipped, and refresh
    // then sets them.
    restyle();
    refresh();
    refreshSliders();
    // Keyboard focus starts on the start button.
    m_mainControl = m_startButton;
}

// The model is disposed before the page and its child model are destroyed.
BedtimePodcastPage::~BedtimePodcastPage() { m_model->dispose(); }

QCoro::Task<> BedtimePodcastPage::open(QWidget *context, std::vector<SentenceModel> sentences) {
    // A QPointer lets the coroutine see whether the context was deleted while it waited.
    return pushAfterStop(QPointer<QWidget>(context), std::move(sentences));
}

QCoro::Task<> BedtimePodcastPage::pushAfterStop(QPointer<QWidget> context, std::vector<SentenceModel> sentences) {
    co_await appAudioPlayer().stop();
    // The context may have gone while the player stopped; then nothing is pushed.
    if (!context)
        co_return;
    Navigator::push(context, new BedtimePodcastPage(std::move(sentences)));
}

QWidget *BedtimePodcastPage::buildStartView() {
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(24, 32, 24, 24);
    col->setSpacing(0);
    m_startIcon = centredLabel(QStringLiteral("podcastMoon"));
    m_startTitle = centredLabel(QStringLiteral("podcastStartTitle"));
    m_startTitle->setText(QStringLiteral("Bedtime podcast"));
    setThemeFont(m_startTitle, FontRole(22, QFont::Bold));
    m_startText = centredLabel(QStringLiteral("podcastStartText"));
    // Rich text because setSpacedText fills it with HTML.
    m_startText->setTextFormat(Qt::RichText);
    setThemeFont(m_startText, FontRole(14));
    m_startButton = new PodcastButton(PodcastButton::Look::wide, Icons::PlayArrow, 22);
    m_startButton->setObjectName(QStringLiteral("podcastStart"));
    m_startButton->setText(QStringLiteral("Start listening"));
    m_startButton->setAccessibleName(QStringLiteral("Start listening"));
    connect(m_startButton, &QAbstractButton::clicked, this, [this] { m_model->_start(); });
    m_startNote = centredLabel(QStringLiteral("podcastStartNote"));
    m_startNote->setText(QStringLiteral("Pace and gap can be changed at any time while it plays."));
    setThemeFont(m_startNote, FontRole(12));
    col->addWidget(m_startIcon);
    col->addSpacing(16);
    col->addWidget(m_startTitle);
    col->addSpacing(10);
    col->addWidget(m_startText);
    col->addSpacing(28);
    col->addWidget(m_startButton);
    col->addSpacing(14);
    col->addWidget(m_startNote);
    col->addStretch();
    return scrollColumn(content, QStringLiteral("podcastStartView"));
}

QWidget *BedtimePodcastPage::buildPlayerView() {
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(24, 24, 24, 12);
    col->setSpacing(0);
    m_position = centredLabel(QStringLiteral("podcastPosition"));
    setThemeFont(m_position, FontRole(13).spaced(0.5));
    auto *statusLine = new QWidget;
    statusLine->setObjectName(QStringLiteral("podcastStatusLine"));
    statusLine->setFixedHeight(20);
    auto *statusLayout = new QHBoxLayout(statusLine);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new BusyIndicator(16);
    m_spinner->setObjectName(QStringLiteral("podcastSpinner"));
    m_status = centredLabel(QStringLiteral("podcastStatus"));
    // One line only: the status line has a fixed height set in restyle.
    m_status->setWordWrap(false);
    setThemeFont(m_status, kStatusFont);
    statusLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    statusLayout->addWidget(m_status, 1);
    m_question = centredLabel(QStringLiteral("podcastQuestion"));
    m_question->setTextFormat(Qt::RichText);
    setThemeFont(m_question, FontRole(14).slanted());
    m_english = centredLabel(QStringLiteral("podcastEnglish"));
    m_english->setTextFormat(Qt::RichText);
    setThemeFont(m_english, FontRole(19));
    // The sentence can be selected with the mouse, e.g. to copy it.
    m_english->setTextInteractionFlags(Qt::TextSelectableByMouse);
    col->addWidget(m_position);
    col->addSpacing(6);
    col->addWidget(statusLine);
    col->addSpacing(18);
    col->addWidget(m_question);
    col->addSpacing(10);
    col->addWidget(m_english);
    col->addStretch();
    return scrollColumn(content, QStringLiteral("podcastPlayerView"));
}

QWidget *BedtimePodcastPage::buildFinishedView() {
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(24, 24, 24, 12);
    col->setSpacing(0);
    m_finishedIcon = centredLabel(QStringLiteral("podcastNightLight"));
    m_finishedText = centredLabel(QStringLiteral("podcastFinishedText"));
    setThemeFont(m_finishedText, FontRole(16, QFont::DemiBold));
    m_againButton = new PodcastButton(PodcastButton::Look::wide, Icons::Replay, 20);
    m_againButton->setObjectName(QStringLiteral("podcastPlayAgain"));
    m_againButton->setText(QStringLiteral("Play again, reshuffled"));
    m_againButton->setAccessibleName(QStringLiteral("Play again, reshuffled"));
    // Fixed, unlike the start button, so it keeps its hinted width in the centre.
    m_againButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_againButton, &QAbstractButton::clicked, this,
            [this] { detach(m_model->_restart(), QStringLiteral("Reshuffling failed")); });
    col->addStretch();
    col->addWidget(m_finishedIcon);
    col->addSpacing(12);
    col->addWidget(m_finishedText);
    col->addSpacing(20);
    col->addWidget(m_againButton, 0, Qt::AlignHCenter);
    col->addStretch();
    return scrollColumn(content, QStringLiteral("podcastFinishedView"));
}

// The glyph is kept as a property so restyle can redraw the icon in the theme's colour. Icons and
// names are collected for restyle to recolour and size together.
QWidget *BedtimePodcastPage::sliderRow(int glyph, const QString &label, PodcastSlider *slider, QLabel *value) {
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *icon = new QLabel;
    icon->setFixedSize(18, 18);
    icon->setProperty("glyph", glyph);
    auto *name = new QLabel(label);
    setThemeFont(name, kRowNameFont);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setThemeFont(value, kRowValueFont);
    slider->setAccessibleName(label);
    h->addWidget(icon);
    h->addSpacing(6);
    h->addWidget(name);
    h->addWidget(slider, 1);
    h->addWidget(value);
    m_rowIcons << icon;
    m_rowLabels << name;
    return row;
}

QWidget *BedtimePodcastPage::buildControlPanel() {
    auto *outer = new QWidget;
    auto *outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(12, 0, 12, 12);
    m_panel = new ControlPanel;
    m_panel->setObjectName(QStringLiteral("podcastControls"));
    auto *col = new QVBoxLayout(m_panel);
    col->setContentsMargins(20, 14, 20, 18);
    col->setSpacing(6);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    m_reshuffle = new PodcastButton(PodcastButton::Look::icon, Icons::Shuffle, 24);
    m_reshuffle->setObjectName(QStringLiteral("podcastReshuffle"));
    m_reshuffle->setTip(QStringLiteral("Reshuffle"));
    connect(m_reshuffle, &QAbstractButton::clicked, this,
            [this] { detach(m_model->_restart(), QStringLiteral("Reshuffling failed")); });
    // refresh sets its glyph and tip from the model's paused state.
    m_playPause = new PodcastButton(PodcastButton::Look::round, Icons::Pause, 34);
    m_playPause->setObjectName(QStringLiteral("podcastPlayPause"));
    connect(m_playPause, &QAbstractButton::clicked, this,
            [this] { detach(m_model->_togglePause(), QStringLiteral("Pause or resume failed")); });
    m_skip = new PodcastButton(PodcastButton::Look::icon, Icons::SkipNext, 28);
    m_skip->setObjectName(QStringLiteral("podcastSkip"));
    m_skip->setTip(QStringLiteral("Next sentence"));
    connect(m_skip, &QAbstractButton::clicked, this,
            [this] { detach(m_model->_skip(), QStringLiteral("Skipping failed")); });
    buttons->addStretch();
    buttons->addWidget(m_reshuffle, 0, Qt::AlignVCenter);
    buttons->addSpacing(18);
    buttons->addWidget(m_playPause, 0, Qt::AlignVCenter);
    buttons->addSpacing(18);
    buttons->addWidget(m_skip, 0, Qt::AlignVCenter);
    buttons->addStretch();
    col->addLayout(buttons);
    col->addSpacing(6);

    m_pace = new PodcastSlider;
    m_pace->setObjectName(QStringLiteral("podcastPace"));
    m_paceValue = new QLabel;
    m_paceValue->setObjectName(QStringLiteral("podcastPaceValue"));
    m_gap = new PodcastSlider;
    m_gap->setObjectName(QStringLiteral("podcastGap"));
    m_gapValue = new QLabel;
    m_gapValue->setObjectName(QStringLiteral("podcastGapValue"));
    col->addWidget(sliderRow(Icons::Speed, QStringLiteral("Pace"), m_pace, m_paceValue));
    col->addWidget(sliderRow(Icons::MoreHoriz, QStringLiteral("Gap"), m_gap, m_gapValue));

    // A drag shows at once and is stored when it ends; a key or a click on
    // the track is a whole change and is stored at once.
    connect(m_pace, &QSlider::valueChanged, this, [this](int step) {
        m_model->dragPace(paceForStep(step));
        // A key press or a track click arrives with the slider not down, so it is stored at once.
        // During a drag only the preview is sent.
        if (!m_pace->isSliderDown())
            m_model->releasePace(paceForStep(step));
    });
    // Reads the value after the final move, because mouseReleaseEvent moves before it releases.
    connect(m_pace, &QSlider::sliderReleased, this, [this] { m_model->releasePace(paceForStep(m_pace->value())); });
    connect(m_gap, &QSlider::valueChanged, this, [this](int seconds) {
        // The gap slider's value is the gap in whole seconds.
        m_model->dragGap(seconds);
        if (!m_gap->isSliderDown())
            m_model->releaseGap(seconds);
    });
    connect(m_gap, &QSlider::sliderReleased, this, [this] { m_model->releaseGap(m_gap->value()); });

    outerLayout->addWidget(m_panel);
    return outer;
}

void BedtimePodcastPage::refresh() {
    const BedtimePodcastModel &m = *m_model;
    const BedtimePodcastModel::View view = m.view();
    // Hiding a view or disabling a button moves the focus on by itself: note where it was.
    QPointer<QWidget> focused = QApplication::focusWidget();
    // Focus elsewhere in the app is not this page's to move.
    if (focused && focused != this && !isAncestorOf(focused))
        focused = nullptr;
    // Decides whether the handed-on focus is given as Tab or as another reason.
    const bool keyboard = focused && focused->property("keyboardFocus").toBool();

    setSpacedText(m_startText, m.startDescription(), 1.5);
    m_startButton->setEnabled(m.canStart());
    // The start view is page 0 and every other view is the playing page. Within that page, only
    // finished picks page 1.
    m_views->setCurrentIndex(view == BedtimePodcastModel::View::start ? 0 : 1);
    m_playerViews->setCurrentIndex(view == BedtimePodcastModel::View::finished ? 1 : 0);
    // Without a current sentence the position, question and English labels keep their last text.
    if (const auto sentence = m.current()) {
        m_position->setText(m.positionText());
        const QString question = sentence->question.value_or(QString());
        m_question->setVisible(!question.isEmpty());
        setSpacedText(m_question, question, 1.45);
        setSpacedText(m_english, sentence->english, 1.65);
    }
    // The spinner and the status text take turns in the same line.
    m_spinner->setVisible(m.loading());
    m_status->setVisible(!m.loading());
    m_status->setText(m.statusText());
    m_finishedText->setText(m.finishedText());
    const bool done = m.done();
    m_playPause->setGlyph(m.paused() ? Icons::PlayArrow : Icons::Pause);
    m_playPause->setTip(m.paused() ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    // Once done, play/pause and skip are disabled.
    m_playPause->setEnabled(!done);
    m_skip->setEnabled(!done);

    // Focus is only handed on when the view changes; other refreshes leave it alone.
    if (view == m_shownView)
        return;
    m_shownView = view;
    // Main control for each view: start → start button, finished → play again, else → play/pause.
    // focusInEvent also sends focus here.
    QWidget *main = view == BedtimePodcastModel::View::start      ? static_cast<QWidget *>(m_startButton)
                    : view == BedtimePodcastModel::View::finished ? static_cast<QWidget *>(m_againButton)
                                                                  : static_cast<QWidget *>(m_playPause);
    m_mainControl = main;
    // The control in use went with the old view: the new view's main control takes over.
    if (focused && (!focused->isVisible() || !focused->isEnabled() || QApplication::focusWidget() != focused))
        main->setFocus(keyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void BedtimePodcastPage::setSpacedText(QLabel *label, const QString &text, double lineHeight) {
    // Text and line height are stored so restyle can rebuild the HTML when the font changes.
    label->setProperty("plainText", text);
    label->setProperty("lineHeight", lineHeight);
    // The design's line height is a multiple of the font size; Qt's is a share of the font's own line spacing.
    // The label's role gives the font even while the theme is still handing out new ones.
    const auto role = themeFontRole(label);
    const QFont font = role ? AppTheme::instance().font(*role) : label->font();
    const QFontMetricsF fm(font);
    const double px = QFontInfo(font).pixelSize();
    // Font pixel size 14, line spacing 17 and line height 1.5 give 100×1.5×14/17 = 123.5, which
    // rounds to 124%. max(1.0, …) guards a zero spacing.
    const int percent = int(std::lround(100.0 * lineHeight * px / std::max(1.0, fm.lineSpacing())));
    // Line feeds stay line breaks: answers keep their paragraphs, cue cards their points.
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    label->setText(QStringLiteral("<p align=\"center\" style=\"margin:0; line-height:%1%;\">%2</p>")
                       .arg(percent)
                       .arg(html));
}

void BedtimePodcastPage::refreshSliders() {
    // Blocked so setting a slider does not send drag and release values back into the model.
    const QSignalBlocker quietPace(m_pace), quietGap(m_gap);
    // Not while the user drags: the slider is the source then.
    if (!m_pace->isSliderDown())
        m_pace->setValue(stepForPace(m_model->pace()));
    if (!m_gap->isSliderDown())
        m_gap->setValue(std::clamp(m_model->gapSeconds(), 0, kSteps));
    // The value texts follow the model even while a slider is held.
    m_paceValue->setText(BedtimePodcastModel::paceText(m_model->pace()));
    m_gapValue->setText(BedtimePodcastModel::gapText(m_model->gapSeconds()));
}

void BedtimePodcastPage::restyle() {
    // Skipped until the constructor has built every widget.
    if (!m_built)
        return;
    const AppThemeColors t(this);
    const AppTheme &theme = AppTheme::instance();
    setBackground(m_body, t.pageBg());
    m_startIcon->setPixmap(Icons::icon(Icons::Bedtime, QColor::fromRgba(kMoon), 56).pixmap(56, 56));
    setTextColor(m_startTitle, t.headingText());
    setTextColor(m_startText, t.mutedText());
    setTextColor(m_startNote, t.mutedText());

    setTextColor(m_position, t.mutedText());
    m_spinner->setColor(t.mutedText());
    setTextColor(m_status, t.mutedText());
    // At least 20 px, or the status font's height when that is taller.
    m_status->parentWidget()->setFixedHeight(std::max(20, QFontMetrics(theme.font(kStatusFont)).height()));
    setTextColor(m_question, t.mutedText());
    setTextColor(m_english, t.headingText());

    m_finishedIcon->setPixmap(Icons::icon(Icons::NightlightRound, t.mutedText(), 54).pixmap(54, 54));
    setTextColor(m_finishedText, t.headingText());

    m_reshuffle->setIconColor(t.headingText());
    m_skip->setIconColor(t.headingText());
    for (QLabel *icon : std::as_const(m_rowIcons))
        icon->setPixmap(Icons::icon(Icons::Glyph(icon->property("glyph").toInt()), t.mutedText(), 18).pixmap(18, 18));
    // The boxes keep their design widths unless a larger text needs more.
    const QFontMetrics nameMetrics(theme.font(kRowNameFont));
    // With "Pace" measuring 30 px, 30 + 4 = 34 keeps the 38 px default; a larger font widens both
    // boxes alike.
    int nameWidth = 38;
    for (QLabel *name : std::as_const(m_rowLabels))
        nameWidth = std::max(nameWidth, nameMetrics.horizontalAdvance(name->text()) + 4);
    for (QLabel *name : std::as_const(m_rowLabels)) {
        name->setFixedWidth(nameWidth);
        setTextColor(name, t.mutedText());
    }
    const QFontMetrics valueMetrics(theme.font(kRowValueFont));
    // Sized from sample texts for a pace of 1.5 and a gap of 20 seconds, at least 44 px, so both
    // value boxes line up.
    const int valueWidth = std::max({44, valueMetrics.horizontalAdvance(BedtimePodcastModel::paceText(1.5)) + 4,
                                     valueMetrics.horizontalAdvance(BedtimePodcastModel::gapText(20)) + 4});
    for (QLabel *value : {m_paceValue, m_gapValue}) {
        value->setFixedWidth(valueWidth);
        setTextColor(value, t.headingText());
    }
    // A new font changes the line-height percentage, so the spaced labels are rebuilt from their
    // stored text.
    for (QLabel *l : {m_startText, m_question, m_english})
        if (l->property("lineHeight").isValid())
            setSpacedText(l, l->property("plainText").toString(), l->property("lineHeight").toDouble());
    // The card reads its colours at paint time, so it needs a repaint.
    m_panel->update();
}

void BedtimePodcastPage::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    // Only palette, font and parent changes can change the theme colours or fonts.
    if (e->type() != QEvent::PaletteChange && e->type() != QEvent::FontChange && e->type() != QEvent::ParentChange)
        return;
    restyle();
}

// Not a focus proxy: Tab would stop at a page with one each time it wraps
// and send the focus to that control, past the controls before it.
void BedtimePodcastPage::focusInEvent(QFocusEvent *e) {
    // Focus arriving at the page goes on to the current view's main control with the same reason.
    QWidget::focusInEvent(e);
    if (m_mainControl)
        m_mainControl->setFocus(e->reason());
}

void BedtimePodcastPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // The body is capped at 840 px and centred: a 1000 px page gets 80 px on each side, and pages
    // 840 px or narrower get none.
    const int side = std::max(0, (width() - kMaxWidth) / 2);
    m_bodyLayout->setContentsMargins(side, 0, side, 0);
}
