/*
 * Collects an area, a description, optional steps and whether device details go along, and builds
 * a BugReport from these fresh whenever one is needed through currentReport. Edits in the
 * description re-run updateSendState, which enables the three send cards only while the report can
 * be sent; version, theme and attach changes re-run updateDiagnostics. Each card starts a detached
 * coroutine that holds a QPointer to the sheet. Email and Telegram hand a link to UrlLauncher; on
 * failure the report is copied to the clipboard with a notice, and on success the sheet closes.
 * The helper widgets in the anonymous namespace draw the chips, cards and growing text fields.
 */
#include "ui/settings/bug_report_sheet.h"

#include "core/base/detach.h"
#include "core/base/errors.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/base/url_launcher.h"
#include "core/settings/app_info.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/snackbar.h"
#include "ui/settings/setting_row.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/flow_layout.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/ink.h"
#include "ui/shared/sheet_header.h"
#include "ui/shared/plain_text_editor.h"
#include "ui/shared/toggle_switch.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSysInfo>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QColor kHeader = QColor::fromRgba(0xFF2A416A);
const QColor kMessenger = QColor::fromRgba(0xFF0F87A5);
const QColor kMail = QColor::fromRgba(0xFFFF9800);
constexpr double kTopRadius = 20;

// These take the brightness rather than a widget, so the tint list can recompute them when the
// theme flips.
QColor muted(bool dark) { return AppThemeColors::forBrightness(dark).mutedText(); }
QColor heading(bool dark) { return AppThemeColors::forBrightness(dark).headingText(); }

QString platformName() {
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    // On other systems the kernel type, lower-cased, names the platform.
    return QSysInfo::kernelType().toLower();
#endif
}

// One area of the app: a pill with its label, outlined, filled when chosen.
class AreaChip : public QAbstractButton {
public:
    AreaChip(BugArea area, QWidget *parent) : QAbstractButton(parent), m_area(area) {
        setText(area.label());
        setObjectName(QStringLiteral("areaChip_") + area.name());
        setCheckable(true);
        // Checkable chips that share a parent behave as one radio group, so checking one unchecks
        // the others.
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        trackKeyboardFocus(this);
    }
    BugArea area() const { return m_area; }

    QSize sizeHint() const override {
        const QFontMetricsF fm(labelFont(true));
        // Measured with the bold font, so a chip keeps its size when it is checked and its label
        // turns bold: a 60.2 px label gives 61 + 28 = 89 px wide.
        return {int(std::ceil(fm.horizontalAdvance(text()))) + 28, int(std::ceil(fm.height())) + 14};
    }

protected:
    QFont labelFont(bool bold) const { return AppTheme::instance().font(13, bold ? QFont::Bold : QFont::Normal); }

    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors colors(this);
        const bool on = isChecked();
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = r.height() / 2;
        p.setPen(QPen(on ? MockTestColors::accent() : colors.subtleBorder(), 1));
        // Checked chips get a stronger accent fill, hovered ones a faint one, and the rest are
        // transparent inside their outline.
        p.setBrush(on ? withAlpha(MockTestColors::accent(), 51) : (underMouse() ? withAlpha(MockTestColors::accent(), 14) : QColor(Qt::transparent)));
        p.drawRoundedRect(r, radius, radius);
        if (showsFocusRing(this)) {
            p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
        }
        p.setFont(labelFont(on));
        p.setPen(on ? MockTestColors::accent() : colors.bodyText());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
    void changeEvent(QEvent *e) override {
        // A new font changes the size hint, so the flow layout is asked to place the chips again.
        if (e->type() == QEvent::FontChange)
            updateGeometry();
        QAbstractButton::changeEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (!clickOnEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }
    // The chips are one Tab stop, as radio buttons are: the arrow keys move between them.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    BugArea m_area;
};

// A flat card: cardSurface, a subtleBorder edge, corner radius 12.
void paintFlatCard(QPainter &p, const QWidget *w) {
    const AppThemeColors colors(w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colors.subtleBorder(), 1));
    p.setBrush(colors.cardSurface());
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

class FlatCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        paintFlatCard(p, this);
    }
};

// The grey box under the switch with the device details.
class DetailsBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppThemeColors(this).subtleFill());
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

// One way to send: a flat card with an icon, a title, a line under it and,
// while it can be used, a chevron. Drawn at half opacity while disabled.
class SendButton : public QAbstractButton {
public:
    SendButton(Icons::Glyph glyph, const QColor &color, const QString &title, const QString &subtitle, QWidget *parent)
        : QAbstractButton(parent), m_opacity(new QGraphicsOpacityEffect(this)) {
        setText(title);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 12, 12);
        row->setSpacing(14);
        // Icon, then the title and subtitle column taking the spare width, then the chevron.
        row->addWidget(new GlyphView(glyph, 26, color, false, this), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        m_title = new QLabel(title, this);
        m_subtitle = new QLabel(subtitle, this);
        setThemeFont(m_title, FontRole(15, QFont::DemiBold));
        setThemeFont(m_subtitle, FontRole(12.5));
        for (QLabel *l : {m_title, m_subtitle}) {
            l->setWordWrap(true);
            // The labels pass mouse events through, so a click on the text still reaches the
            // button.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(l);
        }
        row->addLayout(texts, 1);
        m_chevron = new GlyphView(Icons::ChevronRight, 24, QColor(Qt::gray), false, this);
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
        // The opacity effect fades the whole card, children included, while it is disabled.
        setGraphicsEffect(m_opacity);
        restyle();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        paintFlatCard(p, this);
        // The hover tint is drawn only while the card can be clicked.
        if (isEnabled() && underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(MockTestColors::accent(), 14));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        }
        if (showsFocusRing(this)) {
            p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        }
    }
    void changeEvent(QEvent *e) override {
        QAbstractButton::changeEvent(e);
        // A palette change resets the label colours, so they are set again here along with the
        // enabled look.
        if (e->type() == QEvent::EnabledChange || e->type() == QEvent::PaletteChange)
            restyle();
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (!clickOnEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    void restyle() {
        const AppThemeColors colors(this);
        m_title->setForegroundRole(QPalette::WindowText);
        m_subtitle->setForegroundRole(QPalette::WindowText);
        // Full colours either way: the whole card fades instead.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QPalette t = m_title->palette(), s = m_subtitle->palette();
            t.setColor(group, QPalette::WindowText, colors.bodyText());
            s.setColor(group, QPalette::WindowText, colors.mutedText());
            m_title->setPalette(t);
            m_subtitle->setPalette(s);
        }
        // The chevron is hidden while the card cannot be used.
        m_chevron->setVisible(isEnabled());
        m_opacity->setOpacity(isEnabled() ? 1.0 : 0.5);
    }

    QGraphicsOpacityEffect *m_opacity;
    QLabel *m_title;
    QLabel *m_subtitle;
    GlyphView *m_chevron;
};

// A text field of three to six lines: it grows with its text, then scrolls.
class GrowingTextField : public PlainTextEditor {
public:
    explicit GrowingTextField(const QString &hint, QWidget *parent) : PlainTextEditor(parent) {
        setPlaceholderText(hint);
        // Tab leaves the field instead of typing a tab character.
        setTabChangesFocus(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Each edit re-fits the height, so the field grows as lines are added.
        connect(document(), &QTextDocument::contentsChanged, this, [this] { fit(); });
        fit();
    }

    void fit() {
        const QFontMetricsF fm(font());
        // The plain-text layout reports its height in lines; clamping makes 1 line give 3 and 10
        // lines give 6, beyond which the scroll bar takes over.
        const int lines = std::clamp(int(document()->size().height()), 3, 6);
        const QMargins m = contentsMargins();
        // Adds the frame on both sides, the document margins, the content margins and 14 px of
        // room to the lines' height.
        const double frame = 2 * frameWidth() + 2 * document()->documentMargin() + m.top() + m.bottom() + 14;
        const int h = int(std::ceil(lines * fm.lineSpacing() + frame));
        // setFixedHeight triggers resizeEvent, which calls fit again; this check stops that second
        // call, so the two do not loop.
        if (h != height() || minimumHeight() != h)
            setFixedHeight(h);
    }

protected:
    void changeEvent(QEvent *e) override {
        QPlainTextEdit::changeEvent(e);
        // Font and style changes alter line spacing and frame width, so the height is recomputed.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            fit();
    }
    void resizeEvent(QResizeEvent *e) override {
        QPlainTextEdit::resizeEvent(e);
        // Wrapping depends on the width, so a resize can change the line count.
        fit();
    }
};
} // namespace

// -------------------------------------------------------------- device details

DeviceDetails currentDeviceDetails(const QWidget *context) {
    DeviceDetails d;
    d.appVersion = appVersion().get();
    d.buildNumber = appBuildNumber().get();
    d.platform = platformName();
    d.osVersion = QSysInfo::prettyProductName();
    d.locale = QLocale::system().name();
    d.darkTheme = isDarkContext(context);
    // What the theme makes of a 14-point text: the system's scale (its dots
    // per inch against the 96 of the reference) times the user's multiplier.
    const QScreen *screen = context && context->screen() ? context->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    const QFont f = AppTheme::instance().font(14);
    // Points to pixels: a 10.5 pt font at 96 dpi is 10.5 × 96 / 72 = 14 px, which is 100 %; at 144
    // dpi it is 21 px, or 150 %.
    const double px = f.pointSizeF() * dpi / 72.0;
    d.textScalePercent = int(std::lround(px / 14.0 * 100.0));
    return d;
}

// -------------------------------------------------------------------- the sheet

BugReportSheet::BugReportSheet(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bugReportSheet"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The header stays outside the scroll area, so it stays on top while the body scrolls.
    outer->addWidget(buildHeader());

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("bugReportScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the body fills its background, so the panel painted by paintEvent
    // shows through.
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(10);

    auto *intro = new QLabel(QStringLiteral("Tell us what went wrong and we will fix it. Nothing is sent automatically — "
                                            "you choose the app that sends it, and you can read the whole report first."),
                             body);
    intro->setWordWrap(true);
    setThemeFont(intro, FontRole(13.5));
    tint(intro, muted);
    column->addWidget(intro);

    column->addSpacing(4);
    column->addWidget(sectionLabel(QStringLiteral("Where did it happen?")));
    column->addWidget(buildAreaPicker());

    column->addSpacing(4);
    column->addWidget(sectionLabel(QStringLiteral("What happened?")));
    // The placeholder shows an example; the field's text feeds canSend through currentReport.
    m_what = new GrowingTextField(QStringLiteral("The audio stopped after the second repeat and would not restart."), body);
    m_what->setObjectName(QStringLiteral("whatHappened"));
    m_what->setAccessibleName(QStringLiteral("What happened?"));
    // Only this field re-checks the send state; the steps field does not take part in it.
    connect(m_what, &QPlainTextEdit::textChanged, this, [this] { updateSendState(); });
    column->addWidget(m_what);

    column->addSpacing(4);
    column->addWidget(sectionLabel(QStringLiteral("Steps to reproduce (optional)")));
    m_steps = new GrowingTextField(QStringLiteral("1. Open a sentence\n2. Set a range\n3. Start repeat"), body);
    m_steps->setObjectName(QStringLiteral("stepsToReproduce"));
    m_steps->setAccessibleName(QStringLiteral("Steps to reproduce (optional)"));
    column->addWidget(m_steps);

    column->addSpacing(4);
    column->addWidget(buildDiagnosticsCard());

    column->addSpacing(4);
    const auto addSend = [&](const QString &name, Icons::Glyph glyph, const QColor &color, const QString &title,
                             const QString &subtitle) {
        auto *button = new SendButton(glyph, color, title, subtitle, body);
        button->setObjectName(name);
        // Collected so updateSendState can enable or disable all three cards together.
        m_sendButtons << button;
        column->addWidget(button);
        return button;
    };
    auto *mail = addSend(QStringLiteral("sendByEmail"), Icons::Mail, kMail, QStringLiteral("Send by email"),
                         BugReport::mailAddress);
    auto *messenger = addSend(QStringLiteral("sendOnTelegram"), Icons::Send, kMessenger, QStringLiteral("Send on Telegram"),
                              QStringLiteral("@") + BugReport::messengerHandle);
    auto *copy = addSend(QStringLiteral("copyReport"), Icons::ContentCopy, QColor(Qt::gray), QStringLiteral("Copy the report"),
                         QStringLiteral("Send it yourself, any way you like"));
    // Each tap starts its own send.
    connect(mail, &QAbstractButton::clicked, this, [this] { detach(_sendByEmail()); });
    connect(messenger, &QAbstractButton::clicked, this, [this] { detach(_sendByTelegram()); });
    connect(copy, &QAbstractButton::clicked, this, [this] { detach(_copyReport()); });

    // Shown in place of the sends while they are disabled; updateSendState toggles it.
    m_hint = new QLabel(disabledHint, body);
    m_hint->setObjectName(QStringLiteral("sendHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    setThemeFont(m_hint, FontRole(12.5));
    tint(m_hint, muted);
    column->addWidget(m_hint);
    // The stretch keeps the content at the top when it is shorter than the viewport.
    column->addStretch(1);

    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // The version label and the details text follow the app info as it loads and the theme as it
    // changes.
    appVersion().onChanged(this, [this] { updateDiagnostics(); });
    appBuildNumber().onChanged(this, [this] { updateDiagnostics(); });
    connect(&AppTheme::instance(), &AppTheme::changed, this, [this] {
        restyle();
        updateDiagnostics();
    });
    // When the version is not known yet, loading starts in the background; the onChanged handlers
    // above refresh the labels once it arrives.
    if (appVersion().get().isEmpty())
        detach(loadAppInfo());
    // These three need every widget above, m_hint and the send cards included, so they run last.
    updateDiagnostics();
    updateSendState();
    restyle();
}

void BugReportSheet::tint(QLabel *label, std::function<QColor(bool)> color) {
    // Records the label with its colour rule and colours it at once for the current brightness.
    m_tints.add(label, std::move(color), isDarkContext(this));
}

void BugReportSheet::restyle() {
    const bool dark = isDarkContext(this);
    // Every recorded label is recoloured from its rule for the new brightness.
    m_tints.apply(dark);
    update();
}

void BugReportSheet::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        restyle();
}

QLabel *BugReportSheet::sectionLabel(const QString &text) {
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    setThemeFont(label, FontRole(15, QFont::Bold));
    tint(label, heading);
    return label;
}

QWidget *BugReportSheet::buildHeader() {
    // The header's colour is fixed whatever the theme, and its top radius matches the one
    // paintEvent uses, so the corners line up.
    auto *header = new SheetHeader([](const PracticeTheme &) { return kHeader; }, kTopRadius, this);
    header->setObjectName(QStringLiteral("bugReportHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(18, 12, 10, 12);
    row->setSpacing(12);
    row->addWidget(new GlyphView(Icons::BugReport, 26, QColor(Qt::white), false, header), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("Report a bug"), header);
    setThemeFont(title, FontRole(19, QFont::Bold));
    setLabelColor(title, Qt::white);
    m_versionLabel = new QLabel(header);
    m_versionLabel->setObjectName(QStringLiteral("bugReportVersion"));
    setThemeFont(m_versionLabel, FontRole(12));
    setLabelColor(m_versionLabel, QColor(255, 255, 255, 180));
    texts->addWidget(title);
    texts->addWidget(m_versionLabel);
    row->addLayout(texts, 1);
    auto *close = new QToolButton(header);
    close->setObjectName(QStringLiteral("bugReportClose"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIcon(Icons::icon(Icons::Close, Qt::white, 24));
    close->setIconSize(QSize(24, 24));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; padding: 6px; }"
                                        "QToolButton:hover { background: rgba(255,255,255,30); }"
                                        "QToolButton:focus { border: 2px solid %1; }")
                             .arg(MockTestColors::accent().name()));
    // The close button asks the bottom sheet holding this widget to close.
    connect(close, &QToolButton::clicked, this, [this] { BottomSheet::close(this); });
    row->addWidget(close, 0, Qt::AlignVCenter);
    return header;
}

QWidget *BugReportSheet::buildAreaPicker() {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("areaPicker"));
    auto *flow = new FlowLayout(box, 8, 8);
    for (BugArea area : BugArea::values()) {
        auto *chip = new AreaChip(area, box);
        // The chip for the current area starts checked.
        chip->setChecked(area == m_area);
        connect(chip, &QAbstractButton::clicked, this, [this, area] { setArea(area); });
        flow->addWidget(chip);
        m_areaChips << chip;
    }
    return box;
}

QWidget *BugReportSheet::buildDiagnosticsCard() {
    auto *card = new FlatCard;
    card->setObjectName(QStringLiteral("diagnosticsCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(8, 6, 8, 10);
    column->setSpacing(6);
    m_attachSwitch = new ToggleSwitch;
    // The switch neither takes focus nor receives clicks, so the whole row acts as the one control
    // and the switch only shows its state.
    m_attachSwitch->setFocusPolicy(Qt::NoFocus);
    m_attachSwitch->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_attachSwitch->setCheckedQuietly(m_attach);
    // The accent while details go with the report, muted while they do not.
    auto *icon = settingIcon(Icons::InfoOutline, [this] { return m_attach ? MockTestColors::accent() : muted(isDarkContext(this)); });
    auto *row = new SettingRow(icon, QStringLiteral("Attach device details"),
                               QStringLiteral("App version, platform and display settings. No personal data, no study "
                                              "content."),
                               m_attachSwitch, card);
    row->setObjectName(QStringLiteral("attachDetailsRow"));
    connect(row, &QAbstractButton::clicked, this, [this, icon] {
        // The row's click flips the flag, moves the switch to match, repaints the icon, and shows
        // or hides the details.
        m_attach = !m_attach;
        m_attachSwitch->setChecked(m_attach);
        icon->update();
        updateDiagnostics();
    });
    column->addWidget(row);
    m_diagnosticsBox = new DetailsBox(card);
    auto *boxLayout = new QVBoxLayout(m_diagnosticsBox);
    boxLayout->setContentsMargins(12, 10, 12, 10);
    m_diagnosticsText = new QLabel(m_diagnosticsBox);
    m_diagnosticsText->setObjectName(QStringLiteral("diagnosticsText"));
    m_diagnosticsText->setWordWrap(true);
    m_diagnosticsText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Monospaced and selectable, so the details can be read and copied as they will be sent.
    setThemeFont(m_diagnosticsText, FontRole(12, QFont::Normal, QStringLiteral("RobotoMono"), true));
    tint(m_diagnosticsText, muted);
    boxLayout->addWidget(m_diagnosticsText);
    column->addWidget(m_diagnosticsBox);
    return card;
}

void BugReportSheet::setArea(BugArea area) {
    m_area = area;
    for (QAbstractButton *chip : std::as_const(m_areaChips))
        if (static_cast<AreaChip *>(chip)->area() == area)
            chip->setChecked(true);
}

void BugReportSheet::updateSendState() {
    const bool can = _canSend();
    for (QAbstractButton *b : std::as_const(m_sendButtons))
        b->setEnabled(can);
    m_hint->setVisible(!can);
}

void BugReportSheet::updateDiagnostics() {
    // The text is refreshed even while the box is hidden, so it is current the moment details are
    // switched on.
    m_diagnosticsBox->setVisible(m_attach);
    m_diagnosticsText->setText(_diagnostics());
    const QString v = appVersion().get();
    // Hidden until the version is known; otherwise it reads like "v2.1.0 (57)" from the version
    // and the build number.
    m_versionLabel->setVisible(!v.isEmpty());
    m_versionLabel->setText(QStringLiteral("v%1 (%2)").arg(v, appBuildNumber().get()));
}

BugReport BugReportSheet::currentReport() const {
    BugReport r;
    r.area = m_area;
    r.description = m_what->toPlainText();
    r.steps = m_steps->toPlainText();
    r.attachDetails = m_attach;
    // Device details are read fresh on each call, so screen and theme changes since the sheet
    // opened are included.
    r.device = currentDeviceDetails(this);
    return r;
}

// Each of these builds a new report from the fields, so they always reflect the current input.
bool BugReportSheet::_canSend() const { return currentReport().canSend(); }
QString BugReportSheet::_subject() const { return currentReport().subject(); }
QString BugReportSheet::_diagnostics() const { return currentReport().diagnostics(); }
QString BugReportSheet::_buildReport() const { return currentReport().report(); }

QSize BugReportSheet::sizeHint() const {
    // Asks for most of the window; the sheet holds it to its own limit and
    // the list inside scrolls.
    const QWidget *host = OverlayHost::of(this);
    const int h = host ? host->height() : 700;
    // With a 700 px host this asks for 616 px, and the sheet's own limit then caps it.
    return {560, int(h * 0.88)};
}

void BugReportSheet::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the top corners are rounded; the sheet's bottom edge meets the window's.
    p.fillPath(topRoundedPath(QRectF(rect()), kTopRadius), AppThemeColors(this).pageBg());
}

// ------------------------------------------------------------------ sending

QCoro::Task<> BugReportSheet::_sendByEmail() { return sendByEmail(QPointer<BugReportSheet>(this)); }
QCoro::Task<> BugReportSheet::_sendByTelegram() { return sendByTelegram(QPointer<BugReportSheet>(this)); }

QCoro::Task<> BugReportSheet::_copyReport(QString notice) {
    // The report text is built now, while the sheet still exists.
    return copyReport(QPointer<BugReportSheet>(this), _buildReport(), std::move(notice));
}

void BugReportSheet::_offerClipboardFallback(const QString &message) {
    // The copy runs detached, with the failure message followed by the clipboard sentence as its
    // notice.
    detach(_copyReport(clipboardFallbackNotice(message)));
}

QString BugReportSheet::clipboardFallbackNotice(const QString &message) {
    return message + QStringLiteral(" The report was copied to your clipboard instead.");
}

QCoro::Task<> BugReportSheet::copyReport(QPointer<BugReportSheet> self, QString report, QString notice) {
    // The clipboard is set even when the sheet is gone, so the fallback never loses the report.
    QGuiApplication::clipboard()->setText(report);
    // Shown only while the sheet is.
    if (!self || !self->isVisible())
        co_return;
    // An empty notice means a plain copy, which gets the standard copied message.
    showSnackbar(self, QString(), notice.isEmpty() ? copiedNotice : notice);
}

void BugReportSheet::finishSend(QPointer<BugReportSheet> self, const QString &report, const QString &failure) {
    // A failure copies the report and tells the user why; a success closes the sheet if it is
    // still open.
    if (!failure.isEmpty())
        detach(copyReport(self, report, clipboardFallbackNotice(failure)));
    else if (self)
        BottomSheet::close(self);
}

QCoro::Task<> BugReportSheet::sendByEmail(QPointer<BugReportSheet> self) {
    // Made now, so a fallback after the sheet has closed still has it.
    const BugReport report = self->currentReport();
    QString failure;
    try {
        QUrl link = report.mailLink();
        // The launch result is awaited; false means no app took the mail link, which becomes a
        // failure message.
        const bool opened = co_await Services::get<UrlLauncher>().launch(std::move(link));
        if (!opened)
            failure = QStringLiteral("No mail app could be opened.");
    } catch (const std::exception &e) {
        // Errors thrown by the launcher are logged and turned into a failure text, so the report
        // still goes to the clipboard.
        logError(QStringLiteral("Failed to open mail client: ") + errorText(e));
        failure = QStringLiteral("Could not open a mail app.");
    }
    // The report built before the first await is used, so the fallback works even if the sheet
    // closed meanwhile.
    finishSend(self, report.report(), failure);
}

QCoro::Task<> BugReportSheet::sendByTelegram(QPointer<BugReportSheet> self) {
    // Read before the first await, for the same reason as in sendByEmail.
    const BugReport report = self->currentReport();
    QString failure;
    try {
        UrlLauncher &launcher = Services::get<UrlLauncher>();
        // Named links only: a temporary inside a co_await is not safe with every compiler.
        QUrl link = report.messengerAppLink();
        const bool hasApp = co_await launcher.canLaunch(link);
        // When no app takes the app link, the web link opens instead.
        if (!hasApp)
            link = report.messengerWebLink();
        const bool opened = co_await launcher.launch(link);
        if (!opened)
            failure = QStringLiteral("Telegram could not be opened.");
    } catch (const std::exception &e) {
        logError(QStringLiteral("Failed to open Telegram: ") + errorText(e));
        failure = QStringLiteral("Could not open Telegram.");
    }
    // Failures and success end the same way as in sendByEmail, through finishSend.
    finishSend(self, report.report(), failure);
}

QCoro::Task<> showBugReportSheet(const QWidget *context) {
    SheetOptions options;
    // A plain modal sheet stops at 9/16 of the window; the list inside scrolls.
    options.maxFraction = 9.0 / 16.0;
    // The sheet paints its own panel with the navy header on top.
    options.bare = true;
    co_await showModalBottomSheet(context, new BugReportSheet, options);
}
