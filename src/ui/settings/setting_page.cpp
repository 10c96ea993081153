/*
 * Builds the settings page: an app bar with a theme toggle above a scroll area whose body stacks
 * one card per group of settings. Each builder reads an Observable from SettingsService to draw
 * its control, and on user input calls the matching asynchronous setter through detach. The
 * control then redraws through that Observable's onChanged, so the look follows the stored value
 * and not the click. Theme-dependent label colours are registered with tint and reapplied by
 * restyle, which also recomputes the side gutters whenever the viewport resizes. When a change
 * reflows the page, holdInPlace records a control's position and keepAnchorInPlace scrolls it back
 * after each body resize, until kAnchorHoldMs passes with no further change.
 */
#include "ui/settings/setting_page.h"

#include "core/base/detach.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/idioms/idiom_controller.h"
#include "core/models/database_service.h"
#include "core/notify/notification_service.h"
#include "core/settings/app_info.h"
#include "core/settings/setting_rules.h"
#include "core/settings/settings_service.h"
#include "ui/overlay/overlay_host.h"
#include "ui/page/app_bar.h"
#include "ui/settings/bug_report_sheet.h"
#include "ui/settings/flag_icon.h"
#include "ui/settings/setting_row.h"
#include "ui/settings/tab_order_list.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/flow_layout.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/ink.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/radio_mark.h"
#include "ui/shared/range_slider.h"
#include "ui/shared/toggle_switch.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
// Width cap handed to practiceGutterForWidth in restyle; a viewport wider than this gets wider
// side gutters, so the cards stay centred.
constexpr int kMaxWidth = 760;
// How long after the last change the control being changed stays anchored:
// the page lays itself out again in the turns after each change.
constexpr int kAnchorHoldMs = 800;
// Fixed accents that ignore the theme: amber for highlighting, teal for the word menu, reminders
// and font marks, purple for the version icon.
const QColor kAmber = QColor::fromRgba(0xFFFFB300);
const QColor kTeal = QColor::fromRgba(0xFF009688);
const QColor kPurple = QColor::fromRgba(0xFF9C27B0);

// Colour callbacks for tint: each takes the dark flag and returns that theme's text colour, so
// restyle can recompute them after a theme switch.
QColor muted(bool dark) { return AppThemeColors::forBrightness(dark).mutedText(); }
QColor body(bool dark) { return AppThemeColors::forBrightness(dark).bodyText(); }
QColor heading(bool dark) { return AppThemeColors::forBrightness(dark).headingText(); }

// A one-pixel horizontal rule whose colour comes from the frame style, not from tint.
QFrame *divider(QWidget *parent) {
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

// A translation language chip: flag, names and, when chosen, a check mark.
// The look changes over 160 ms.
class LanguageChip : public QAbstractButton {
public:
    // The native-name label is left out for none, which is why m_native can stay null; the check
    // glyph starts hidden and the animation moves m_t between 0 and 1.
    LanguageChip(VocabLanguage language, QWidget *parent)
        : QAbstractButton(parent), m_language(language), m_anim(new QVariantAnimation(this)) {
        const bool none = language == VocabLanguage::none;
        setObjectName(QStringLiteral("languageChip_") + language.code());
        setText(none ? QStringLiteral("Hide translations") : language.englishName());
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 8, 12, 8);
        row->setSpacing(10);
        row->addWidget(new FlagIcon(language, 30, this), 0, Qt::AlignVCenter);
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        m_name = new QLabel(text(), this);
        setThemeFont(m_name, FontRole(13.5, QFont::Bold));
        names->addWidget(m_name);
        if (!none) {
            m_native = new QLabel(language.nativeName(), this);
            setThemeFont(m_native, FontRole(11));
            names->addWidget(m_native);
        }
        // The list includes m_native, null for none, hence the check; the labels let clicks
        // through so the whole chip acts as the button.
        for (QLabel *l : {m_name, m_native})
            if (l)
                l->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addLayout(names);
        m_check = new GlyphView(Icons::CheckCircle, 20, MockTestColors::accent(), false, this);
        row->addWidget(m_check, 0, Qt::AlignVCenter);
        m_check->setVisible(false);
        m_anim->setDuration(160);
        // Each frame stores the animation's progress in m_t and repaints; paintEvent blends the
        // border and fill by it.
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_t = v.toDouble();
            update();
        });
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        restyle();
    }

    VocabLanguage language() const { return m_language; }

    // Only an animated call with an unchanged state returns early; a non-animated call always
    // resets m_t and restyles, which is how the first follow(false) sets the initial look. A
    // hidden chip jumps straight to its end state, and a restart begins at the current m_t, so
    // reversing mid-transition does not jump.
    void setSelected(bool selected, bool animate) {
        if (selected == m_selected && animate)
            return;
        m_selected = selected;
        m_check->setVisible(selected);
        m_anim->stop();
        if (animate && isVisible()) {
            m_anim->setStartValue(m_t);
            m_anim->setEndValue(selected ? 1.0 : 0.0);
            m_anim->start();
        } else {
            m_t = selected ? 1.0 : 0.0;
        }
        restyle();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = isDarkContext(this);
        const QColor grey = QColor(158, 158, 158, 90);
        const QColor border = lerpColor(grey, MockTestColors::accent(), m_t);
        // At m_t = 0.5 the pen is 1.3 px and the fill alpha 15; the rect is inset by half the pen
        // width, so the stroke stays inside the widget.
        const double width = 1.0 + 0.6 * m_t;
        QRectF r = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        p.setPen(QPen(border, width));
        QColor fill = withAlpha(MockTestColors::accent(), int(30 * m_t));
        // The hover tint shows only on unselected chips and replaces the selection fill instead of
        // adding to it.
        if (underMouse() && !m_selected)
            fill = withAlpha(MockTestColors::accent(), 12);
        p.setBrush(fill);
        p.drawRoundedRect(r, 14, 14);
        if (showsFocusRing(this)) {
            p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
        }
        Q_UNUSED(dark);
    }
    // A palette change can mean a switch between light and dark, so the label colours are picked
    // again.
    void changeEvent(QEvent *e) override {
        QAbstractButton::changeEvent(e);
        if (e->type() == QEvent::PaletteChange)
            restyle();
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (!clickOnEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }
    // The whole rect counts as a hit, padding included.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    // A selected name takes the accent colour, an unselected one the theme's body colour.
    void restyle() {
        const bool dark = isDarkContext(this);
        setLabelColor(m_name, m_selected ? MockTestColors::accent() : body(dark));
        if (m_native)
            setLabelColor(m_native, muted(dark));
    }

    VocabLanguage m_language;
    QLabel *m_name = nullptr;
    QLabel *m_native = nullptr;
    GlyphView *m_check;
    QVariantAnimation *m_anim;
    // Animation progress: 0 is the unselected look, 1 the selected one.
    double m_t = 0.0;
    bool m_selected = false;
};

// The body of a card and its column.
struct Card {
    QWidget *body;
    QVBoxLayout *column;
};

} // namespace

// ------------------------------------------------------------------ the page

Setting::Setting(QWidget *parent) : QWidget(parent), m_settings(&Services::get<SettingsService>()) {
    setObjectName(QStringLiteral("settingPage"));
    setAutoFillBackground(true);
    // Seeded from the theme so that the toggle's icon and label match the mode in use.
    m_isDarkMode = AppTheme::instance().isDark();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_appBar = new AppBar(QStringLiteral("Settings"), true, this);
    m_appBar->setTitleCentered(true);
    // The sun while dark, the moon while light.
    m_themeAction = m_appBar->addAction(m_isDarkMode ? Icons::WbSunny : Icons::NightlightRound,
                                        m_isDarkMode ? QStringLiteral("Light theme") : QStringLiteral("Dark theme"),
                                        [this] { _toggleTheme(); });
    m_themeAction->setObjectName(QStringLiteral("themeToggle"));
    outer->addWidget(m_appBar);

    // Single-shot and restarted by each holdInPlace; when it fires, the anchor is dropped and
    // later layout changes scroll freely.
    m_anchorRelease = new QTimer(this);
    m_anchorRelease->setSingleShot(true);
    m_anchorRelease->setInterval(kAnchorHoldMs);
    connect(m_anchorRelease, &QTimer::timeout, this, [this] { m_anchor = nullptr; });
    auto *scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setObjectName(QStringLiteral("settingScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Once setWidget places the body in the scroll area, its parent widget is the viewport, which
    // eventFilter and restyle rely on.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("settingBody"));
    auto *column = new QVBoxLayout(m_body);
    column->setSpacing(4);
    // Order here is the order on the page, top to bottom; the builders run now, so m_tabsStack and
    // m_tabList exist before _loadTabs needs them.
    for (QWidget *card : {translationCard(), wordToolsCard(), dictionaryCard(), speakingCard(), remindersCard(),
                          homeTabsCard(), fontCard(), fontSizeCard(), helpCard()})
        column->addWidget(card);
    column->addStretch(1);
    // Before the scroll area's own filter, so this one runs after it has
    // fitted its scroll range to the body's new size.
    m_body->installEventFilter(this);
    scroll->setWidget(m_body);
    outer->addWidget(scroll, 1);
    // Centres the cards in a wide window.
    scroll->viewport()->installEventFilter(this);
    // A theme change restyles at once, recolouring every tinted label and the background.
    connect(&AppTheme::instance(), &AppTheme::changed, this, [this] { restyle(); });
    restyle();
    // Started without waiting; the busy indicator stays up until loadTabsInto switches the stack.
    detach(_loadTabs(), QStringLiteral("Loading the home tabs failed"));
}

// Pushes a new page through the Navigator of the given context.
void Setting::open(const QWidget *context) { Navigator::push(context, new Setting); }

// Registers the label with its colour callback and applies the colour for the current brightness
// at once; restyle reapplies all of them later.
void Setting::tint(QLabel *label, std::function<QColor(bool)> color) {
    m_tints.add(label, std::move(color), isDarkContext(this));
}

// Sets the window background, recolours the tinted labels and recomputes the gutters, which never
// shrink below 12 px a side and grow once the viewport is wider than kMaxWidth allows.
void Setting::restyle() {
    const bool dark = isDarkContext(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, PracticeTheme(this).practiceBg());
    setPalette(pal);
    m_tints.apply(dark);
    if (m_body) {
        // Before the body is placed in the scroll area it has no parent, so the page's own width
        // is used instead.
        const int w = m_body->parentWidget() ? m_body->parentWidget()->width() : width();
        const QMargins g = practiceGutterForWidth(w, kMaxWidth);
        m_body->layout()->setContentsMargins(std::max(12, g.left()), 10, std::max(12, g.right()), 16);
    }
}

// Two resize sources: the viewport, which changes the gutters, and the body, whose reflow may move
// the anchored control. The event always goes on to the base filter, so nothing is swallowed.
bool Setting::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::Resize && m_body && o == m_body->parentWidget())
        restyle();
    if (e->type() == QEvent::Resize && o == m_body)
        keepAnchorInPlace();
    return QWidget::eventFilter(o, e);
}

// The position is recorded only when the anchor changes, so repeated calls during a slider drag
// keep the first spot; each call restarts the hold timer.
void Setting::holdInPlace(QWidget *control) {
    if (m_anchor != control) {
        m_anchor = control;
        m_anchorY = control->mapTo(m_scroll->viewport(), QPoint(0, 0)).y();
    }
    m_anchorRelease->start();
}

// Shifts the scroll bar by how far the anchor has drifted: recorded at y = 300 and now at 360, the
// value grows by 60. The scroll bar clamps to its range, so near either end the control may not
// come all the way back.
void Setting::keepAnchorInPlace() {
    if (!m_anchor)
        return;
    QScrollBar *bar = m_scroll->verticalScrollBar();
    bar->setValue(bar->value() + m_anchor->mapTo(m_scroll->viewport(), QPoint(0, 0)).y() - m_anchorY);
}

// The theme is applied and the button updated at once; saving runs in the background. The cast
// skips the button update when the action is not an IconButton.
void Setting::_toggleTheme() {
    m_isDarkMode = !m_isDarkMode;
    AppTheme::instance().setDarkMode(m_isDarkMode);
    if (auto *button = qobject_cast<IconButton *>(m_themeAction)) {
        button->setGlyph(m_isDarkMode ? Icons::WbSunny : Icons::NightlightRound);
        button->setLabel(m_isDarkMode ? QStringLiteral("Light theme") : QStringLiteral("Dark theme"));
    }
    detach(m_settings->setDarkMode(m_isDarkMode), QStringLiteral("Saving the theme failed"));
}

// With no IdiomController registered, nothing is synced.
QCoro::Task<> Setting::_resyncReminder() {
    if (IdiomController *idioms = Services::find<IdiomController>())
        co_await idioms->syncReminder();
}

QCoro::Task<> Setting::_loadTabs() { return loadTabsInto(QPointer<Setting>(this)); }

// Static and holding a QPointer because the page can close during the query; self is checked after
// the await, before any member is touched. All and Favorite come first, then the categories, and
// orderedTabs arranges them by the saved order. An empty result keeps the stack on page 0, the
// busy indicator.
QCoro::Task<> Setting::loadTabsInto(QPointer<Setting> self) {
    // A failure leaves the list empty and its progress circle turning.
    const QStringList categories = co_await DatabaseService::getAllCategories();
    if (!self)
        co_return;
    const QStringList available = QStringList{QStringLiteral("All"), QStringLiteral("Favorite")} + categories;
    self->m_tabs = self->m_settings->orderedTabs(available);
    self->m_tabList->setTabs(self->m_tabs);
    self->m_tabsStack->setCurrentIndex(self->m_tabs.isEmpty() ? 0 : 1);
    emit self->tabsLoaded();
}

// An empty optional means SettingRules rejected the move; then the list is neither redrawn nor
// saved.
void Setting::moveTab(int from, int to) {
    const auto moved = SettingRules::moveTab(m_tabs, from, to);
    if (!moved)
        return;
    m_tabs = *moved;
    m_tabList->setTabs(m_tabs);
    detach(m_settings->setTabOrder(m_tabs), QStringLiteral("Saving the tab order failed"));
}

// Static, so the switch callback needs no page pointer. The value is stored before the resync, so
// syncReminder runs after the new setting is saved.
QCoro::Task<> Setting::changeReminders(bool on) {
    // The answer does not matter: the switch turns on either way.
    if (on)
        co_await NotificationService::instance().requestPermissions();
    co_await Services::get<SettingsService>().setIdiomRemindersEnabled(on);
    co_await _resyncReminder();
}

// The hour is stored before the reminder is synced again, for the same reason as in
// changeReminders.
QCoro::Task<> Setting::changeReminderHour(int hour) {
    co_await Services::get<SettingsService>().setReminderHour(hour);
    co_await _resyncReminder();
}

// ------------------------------------------------------------------ builders

namespace {
// The body is created without a parent; wrapCard hands it to a PracticeCard with 16 px padding.
Card makeCard(QWidget *owner) {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    Q_UNUSED(owner);
    return {body, column};
}

QWidget *wrapCard(const Card &card, const QString &name) {
    auto *c = new PracticeCard(card.body, QMargins(16, 16, 16, 16), QMargins(0, 6, 0, 6), 16);
    c->setObjectName(name);
    return c;
}
} // namespace

// Header row, description and divider of a card.
static void addHeader(Setting *page, const Card &card, Icons::Glyph glyph, std::optional<QColor> iconColor,
                      const QString &title, const QString &description, bool withDivider,
                      const std::function<void(QLabel *, std::function<QColor(bool)>)> &tint) {
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // Without a given colour the icon takes the accent.
    auto *icon = new GlyphView(glyph, 24, iconColor.value_or(MockTestColors::accent()), false, card.body);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *titleLabel = new QLabel(title, card.body);
    titleLabel->setWordWrap(true);
    setThemeFont(titleLabel, FontRole(17, QFont::Bold));
    tint(titleLabel, heading);
    row->addWidget(titleLabel, 1);
    card.column->addLayout(row);
    // An empty description adds no label.
    if (!description.isEmpty()) {
        auto *desc = new QLabel(description, card.body);
        desc->setWordWrap(true);
        setThemeFont(desc, FontRole(12.5));
        tint(desc, muted);
        card.column->addWidget(desc);
    }
    if (withDivider)
        card.column->addWidget(divider(card.body));
    Q_UNUSED(page);
}

// addHeader is a free function and cannot call the private tint, so the macro passes a lambda that
// forwards to it.
#define HEADER(card, glyph, color, title, description, divider)                                                    \
    addHeader(this, card, glyph, color, title, description, divider,                                               \
              [this](QLabel *l, std::function<QColor(bool)> c) { tint(l, std::move(c)); })

// Clicking a chip only saves the language; the check marks move when vocabLanguage reports the
// change, and animate then.
QWidget *Setting::translationCard() {
    const Card card = makeCard(this);
    HEADER(card, Icons::Translate, std::nullopt, QStringLiteral("Vocabulary Translation"),
           QStringLiteral("The language the short meaning on each vocabulary word is shown in. Choose “Hide "
                          "translations” to study in English only."),
           false);
    auto *chips = new QWidget(card.body);
    auto *flow = new FlowLayout(chips, 10, 10);
    QList<LanguageChip *> all;
    for (VocabLanguage lang : {VocabLanguage::persian, VocabLanguage::arabic, VocabLanguage::german, VocabLanguage::turkish,
                               VocabLanguage::spanish, VocabLanguage::french, VocabLanguage::none}) {
        auto *chip = new LanguageChip(lang, chips);
        flow->addWidget(chip);
        all << chip;
        connect(chip, &QAbstractButton::clicked, this, [this, lang] {
            detach(m_settings->setVocabLanguage(lang), QStringLiteral("Saving the translation language failed"));
        });
    }
    const auto follow = [all, this](bool animate) {
        for (LanguageChip *chip : all)
            chip->setSelected(chip->language() == m_settings->vocabLanguage(), animate);
    };
    // The first pass runs without animation so the page opens with the current language already
    // marked.
    follow(false);
    m_settings->vocabLanguage.onChanged(this, [follow] { follow(true); });
    card.column->addSpacing(4);
    card.column->addWidget(chips);
    return wrapCard(card, QStringLiteral("translationCard"));
}

// The switch only shows the state: it takes no focus or clicks, and the row's click asks onChange
// for the negation of the stored value. The switch and icon change only when the Observable does.
// v points into the settings service, which must outlive the row.
SettingRow *Setting::switchRow(const QString &title, const QString &subtitle, Observable<bool> &value,
                               std::function<void(bool)> onChange, SwitchLook look) {
    auto *toggle = new ToggleSwitch;
    toggle->setFocusPolicy(Qt::NoFocus);
    toggle->setAttribute(Qt::WA_TransparentForMouseEvents);
    toggle->setCheckedQuietly(value());
    // An invalid track colour keeps the switch's default on colour.
    if (look.track.isValid())
        toggle->setOnColor(look.track);
    Observable<bool> *v = &value;
    // The icon shows the state: its own glyph and colour while on, grey while off.
    auto *icon = settingIcon(value() ? look.onGlyph : look.offGlyph,
                             [v, on = look.onColor] { return v->get() ? on : QColor(Qt::gray); });
    auto *row = new SettingRow(icon, title, subtitle, toggle);
    connect(row, &QAbstractButton::clicked, this, [v, onChange] { onChange(!v->get()); });
    // The toggle is the context, so this update stops when the toggle is destroyed.
    value.onChanged(toggle, [toggle, icon, v, look] {
        toggle->setChecked(v->get());
        icon->setGlyph(v->get() ? look.onGlyph : look.offGlyph);
    });
    return row;
}

QWidget *Setting::wordToolsCard() {
    const Card card = makeCard(this);
    auto *highlight = switchRow(QStringLiteral("Word Highlighting"),
                                QStringLiteral("Highlight words on hover/tap with amber background"),
                                m_settings->enableHighlight,
                                [this](bool on) {
                                    detach(m_settings->setEnableHighlight(on), QStringLiteral("Saving failed"));
                                },
                                {Icons::Highlight, Icons::Highlight, kAmber, kAmber});
    highlight->setObjectName(QStringLiteral("highlightRow"));
    auto *menu = switchRow(QStringLiteral("Interactive Word Menu"),
                           QStringLiteral("Show popup menu with Dictionary, Search, etc. on word tap"),
                           m_settings->enablePopupMenu,
                           [this](bool on) {
                               detach(m_settings->setEnablePopupMenu(on), QStringLiteral("Saving failed"));
                           },
                           {Icons::MenuBook, Icons::MenuBook, kTeal, QColor()});
    menu->setObjectName(QStringLiteral("wordMenuRow"));
    card.column->addWidget(highlight);
    card.column->addWidget(menu);
    return wrapCard(card, QStringLiteral("wordToolsCard"));
}

QWidget *Setting::dictionaryCard() {
    const Card card = makeCard(this);
    HEADER(card, Icons::Book, std::nullopt, QStringLiteral("Dictionary source"),
           QStringLiteral("Where definitions come from when you tap a word. If the chosen one has no entry, the "
                          "other is tried automatically."),
           false);
    QList<std::pair<DictionarySource, RadioMark *>> marks;
    // One radio row per source; clicks only save, and follow sets the marks from the stored value.
    for (DictionarySource source : DictionarySource::values()) {
        auto *mark = new RadioMark;
        auto *row = new SettingRow(mark, source.label(), source.description(), nullptr);
        row->setObjectName(QStringLiteral("dictionaryRow_") + source.code());
        row->setTitleRole(FontRole(15, QFont::DemiBold));
        row->setSubtitleRole(FontRole(11.5));
        row->layout()->setContentsMargins(4, 4, 8, 4);
        connect(row, &QAbstractButton::clicked, this, [this, source] {
            detach(m_settings->setDictionarySource(source), QStringLiteral("Saving the dictionary source failed"));
        });
        card.column->addWidget(row);
        marks << std::make_pair(source, mark);
    }
    const auto follow = [this, marks] {
        for (const auto &[source, mark] : marks)
            mark->setChecked(source == m_settings->dictionarySource());
    };
    follow();
    m_settings->dictionarySource.onChanged(this, follow);
    return wrapCard(card, QStringLiteral("dictionaryCard"));
}

// One builder for three settings: the setter is a member-function pointer called on the service.
// The slider spans 0 to maximum in maximum / secondsStep divisions (integer division), and the
// label and thumb always come from the stored value.
QWidget *Setting::secondsSlider(const QString &title, const QString &description, int maximum, Observable<int> &value,
                                QCoro::Task<> (SettingsService::*setter)(int)) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    auto *top = new QHBoxLayout;
    auto *titleLabel = new QLabel(title, box);
    titleLabel->setWordWrap(true);
    setThemeFont(titleLabel, FontRole(15, QFont::DemiBold));
    tint(titleLabel, body);
    auto *valueLabel = new QLabel(box);
    valueLabel->setObjectName(QStringLiteral("secondsValue"));
    setThemeFont(valueLabel, FontRole(15, QFont::Bold));
    setLabelColor(valueLabel, MockTestColors::warm());
    top->addWidget(titleLabel, 1);
    top->addWidget(valueLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(top);
    auto *desc = new QLabel(description, box);
    desc->setWordWrap(true);
    setThemeFont(desc, FontRole(11.5));
    tint(desc, muted);
    column->addWidget(desc);
    auto *slider = new RangeSlider(1, box);
    slider->setObjectName(QStringLiteral("secondsSlider"));
    slider->setAccessibleName(title);
    slider->setBounds(0, maximum);
    slider->setDivisions(maximum / SettingRules::secondsStep);
    slider->setColor(MockTestColors::warm());
    Observable<int> *v = &value;
    // The stored value, also where the thumb stands clamped at an end.
    slider->setLabelFormatter([v](double) { return QStringLiteral("%1 s").arg(v->get()); });
    column->addWidget(slider);
    const auto follow = [v, slider, valueLabel, maximum] {
        valueLabel->setText(SettingRules::secondsLabel(v->get()));
        slider->setValue(SettingRules::secondsSliderPosition(v->get(), maximum));
    };
    follow();
    value.onChanged(box, follow);
    SettingsService *settings = m_settings;
    // Seconds are rounded to the nearest whole number before saving; the box is the context, so
    // the connection ends with it.
    connect(slider, &RangeSlider::valuesChanged, box, [settings, setter](double seconds) {
        detach((settings->*setter)(int(std::lround(seconds))), QStringLiteral("Saving a speaking time failed"));
    });
    return box;
}

QWidget *Setting::speakingCard() {
    const Card card = makeCard(this);
    HEADER(card, Icons::Mic, MockTestColors::warm(), QStringLiteral("Speaking mock test"),
           QStringLiteral("How long you get to read a question, and how far past the suggested answer length you "
                          "may run."),
           false);
    auto *reading = secondsSlider(QStringLiteral("Reading time"),
                                  QStringLiteral("Shown before each Part 1 and Part 3 question. Set to 0 to skip it."),
                                  30, m_settings->speakingReadingSeconds, &SettingsService::setSpeakingReadingSeconds);
    reading->setObjectName(QStringLiteral("readingTime"));
    auto *part1 = secondsSlider(QStringLiteral("Part 1 overrun allowed"),
                                QStringLiteral("Extra time on top of the suggested length for a Part 1 answer."), 60,
                                m_settings->speakingPart1OverrunSeconds, &SettingsService::setSpeakingPart1OverrunSeconds);
    part1->setObjectName(QStringLiteral("part1Overrun"));
    auto *later = secondsSlider(QStringLiteral("Part 2 and 3 overrun allowed"),
                                QStringLiteral("Extra time for the long turn and for Part 3 answers."), 60,
                                m_settings->speakingLaterOverrunSeconds, &SettingsService::setSpeakingLaterOverrunSeconds);
    later->setObjectName(QStringLiteral("laterOverrun"));
    card.column->addWidget(reading);
    card.column->addWidget(part1);
    card.column->addWidget(later);
    // Timer glyph while on, TouchApp while off.
    auto *autoRow = switchRow(QStringLiteral("Move on automatically"), QString(), m_settings->speakingAutoAdvance,
                              [this](bool on) {
                                  detach(m_settings->setSpeakingAutoAdvance(on), QStringLiteral("Saving failed"));
                              },
                              {Icons::Timer, Icons::TouchApp, MockTestColors::warm(), MockTestColors::warm()});
    autoRow->setObjectName(QStringLiteral("autoAdvanceRow"));
    // The subtitle explains the current mode and follows the stored value.
    const auto follow = [this, autoRow] {
        const bool on = m_settings->speakingAutoAdvance();
        autoRow->setSubtitle(on ? QStringLiteral("An answer ends by itself once it runs out of time, as an examiner would")
                                : QStringLiteral("Answers wait for you to press Next question. The Part 2 timings still "
                                                 "apply."));
    };
    follow();
    m_settings->speakingAutoAdvance.onChanged(this, follow);
    card.column->addSpacing(4);
    card.column->addWidget(autoRow);
    return wrapCard(card, QStringLiteral("speakingCard"));
}

QWidget *Setting::remindersCard() {
    const Card card = makeCard(this);
    HEADER(card, Icons::NotificationsActive, std::nullopt, QStringLiteral("Idiom Reminders"),
           QStringLiteral("Get a daily notification while you still have idioms flagged as “Learning”"), true);
    auto *daily = switchRow(QStringLiteral("Daily reminder"),
                            QStringLiteral("Reminds you to review idioms until fully learned"),
                            m_settings->idiomRemindersEnabled,
                            [](bool on) {
                                // Captures nothing, since changeReminders is static.
                                detach(changeReminders(on), QStringLiteral("Changing the idiom reminder failed"));
                            },
                            {Icons::Alarm, Icons::Alarm, kTeal, QColor()});
    daily->setObjectName(QStringLiteral("dailyReminderRow"));
    card.column->addWidget(daily);

    auto *hours = new QComboBox;
    hours->setObjectName(QStringLiteral("reminderHour"));
    hours->setAccessibleName(QStringLiteral("Reminder time"));
    // The item index equals the hour, so setCurrentIndex on the clamped hour picks the right item.
    for (int h = 0; h < 24; ++h)
        hours->addItem(SettingRules::hourLabel(h), h);
    setThemeFont(hours, FontRole(14));
    auto *timeRow = new SettingRow(settingIcon(Icons::AccessTime, MockTestColors::accent()), QStringLiteral("Reminder time"),
                                   QString(), hours);
    timeRow->setObjectName(QStringLiteral("reminderTimeRow"));
    timeRow->setPassive(true);
    // Mouse transparency is cleared explicitly after setPassive, so the combo box inside the row
    // still gets clicks.
    timeRow->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // activated fires only on a user's choice, never on setCurrentIndex, so follow setting the
    // index cannot trigger a save.
    connect(hours, &QComboBox::activated, this, [hours](int index) {
        detach(changeReminderHour(hours->itemData(index).toInt()), QStringLiteral("Changing the reminder hour failed"));
    });
    card.column->addWidget(timeRow);

    const auto follow = [this, timeRow, hours] {
        const bool on = m_settings->idiomRemindersEnabled();
        // The time row is disabled while reminders are off.
        timeRow->setEnabled(on);
        // Signals from the combo box are also blocked while follow sets the index.
        const QSignalBlocker quiet(hours);
        hours->setCurrentIndex(std::clamp(m_settings->idiomReminderHour(), 0, 23));
    };
    follow();
    // Both settings run the same follow, since either one changes this row.
    m_settings->idiomRemindersEnabled.onChanged(this, follow);
    m_settings->idiomReminderHour.onChanged(this, follow);
    return wrapCard(card, QStringLiteral("remindersCard"));
}

QWidget *Setting::homeTabsCard() {
    const Card card = makeCard(this);
    HEADER(card, Icons::Tab, std::nullopt, QStringLiteral("Home Tabs"),
           QStringLiteral("Drag to reorder the category tabs on the home page"), true);
    // Page 0 is the busy indicator and page 1 the list; loadTabsInto picks one once the categories
    // arrive.
    m_tabsStack = new QStackedWidget(card.body);
    auto *waiting = new QWidget;
    auto *waitingRow = new QHBoxLayout(waiting);
    waitingRow->addWidget(new BusyIndicator(24, waiting), 0, Qt::AlignCenter);
    m_tabList = new TabOrderList;
    m_tabList->setObjectName(QStringLiteral("tabOrderList"));
    m_tabList->setAccessibleName(QStringLiteral("Home tabs"));
    // A drag in the list reports the from and to indices, and moveTab checks, applies and saves
    // them.
    connect(m_tabList, &TabOrderList::moved, this, &Setting::moveTab);
    m_tabsStack->addWidget(waiting);
    m_tabsStack->addWidget(m_tabList);
    card.column->addWidget(m_tabsStack);
    return wrapCard(card, QStringLiteral("homeTabsCard"));
}

QWidget *Setting::fontCard() {
    const Card card = makeCard(this);
    HEADER(card, Icons::FontDownload, std::nullopt, QStringLiteral("Font Settings"),
           QStringLiteral("Choose your preferred font for the entire app"), true);
    QList<std::pair<QString, RadioMark *>> marks;
    for (const FontChoice &font : SettingRules::fontChoices()) {
        auto *mark = new RadioMark;
        mark->setAccent(kTeal);
        auto *row = new SettingRow(mark, font.family, font.description, nullptr);
        row->setObjectName(QStringLiteral("fontRow_") + font.family);
        // Each name is shown in its own typeface.
        row->setTitleRole(FontRole(16, QFont::Medium, font.family));
        row->setSubtitleRole(FontRole(12));
        row->layout()->setContentsMargins(4, 4, 8, 4);
        const QString family = font.family;
        // Picking a font reflows the page, so the row is anchored before the save to keep it under
        // the pointer.
        connect(row, &QAbstractButton::clicked, this, [this, row, family] {
            holdInPlace(row);
            detach(m_settings->setFontFamily(family), QStringLiteral("Saving the font failed"));
        });
        card.column->addWidget(row);
        marks << std::make_pair(font.family, mark);
    }
    const auto follow = [this, marks] {
        for (const auto &[family, mark] : marks)
            mark->setChecked(family == m_settings->fontFamily());
    };
    follow();
    m_settings->fontFamily.onChanged(this, follow);
    return wrapCard(card, QStringLiteral("fontCard"));
}

QWidget *Setting::fontSizeCard() {
    const Card card = makeCard(this);
    HEADER(card, Icons::TextFields, std::nullopt, QStringLiteral("Font Size"),
           QStringLiteral("Adjust the size of all text in the app"), false);
    auto *row = new QHBoxLayout;
    auto *small = new QLabel(QStringLiteral("Small"), card.body);
    auto *large = new QLabel(QStringLiteral("Large"), card.body);
    for (QLabel *l : {small, large}) {
        setThemeFont(l, FontRole(12.5));
        tint(l, muted);
    }
    auto *slider = new RangeSlider(1, card.body);
    slider->setObjectName(QStringLiteral("fontSizeSlider"));
    slider->setAccessibleName(QStringLiteral("Font size"));
    slider->setBounds(SettingRules::minTextScale, SettingRules::maxTextScale);
    slider->setDivisions(SettingRules::textScaleDivisions);
    SettingsService *settings = m_settings;
    // The thumb's position is ignored; the label shows the stored multiplier as a percent.
    slider->setLabelFormatter([settings](double) {
        return QStringLiteral("%1%").arg(SettingRules::textScalePercent(settings->fontSizeMultiplier()));
    });
    row->addWidget(small);
    row->addWidget(slider, 1);
    row->addWidget(large);
    card.column->addLayout(row);
    auto *preview = new QLabel(card.body);
    preview->setObjectName(QStringLiteral("fontPreview"));
    preview->setAlignment(Qt::AlignCenter);
    preview->setWordWrap(true);
    tint(preview, body);
    card.column->addWidget(preview);
    // Reads the stored multiplier into the preview and the slider; at 1.25 the preview font role
    // is 20.
    const auto follow = [settings, slider, preview] {
        const double m = settings->fontSizeMultiplier();
        preview->setText(SettingRules::previewText(m));
        // 16 × the multiplier, with the app's text scale on top as for all text.
        setThemeFont(preview, FontRole(16 * m, QFont::Medium));
        slider->setValue(m);
    };
    follow();
    m_settings->fontSizeMultiplier.onChanged(this, follow);
    // Each value is rounded by roundTextScale before saving, so the stored multiplier keeps to the
    // scale's steps.
    connect(slider, &RangeSlider::valuesChanged, this, [this, settings, slider](double m) {
        // Each step lays the page out again; the slider stays under the pointer.
        holdInPlace(slider);
        detach(settings->setFontSizeMultiplier(SettingRules::roundTextScale(m)), QStringLiteral("Saving the font size failed"));
    });
    return wrapCard(card, QStringLiteral("fontSizeCard"));
}

QWidget *Setting::helpCard() {
    const Card card = makeCard(this);
    HEADER(card, Icons::SupportAgent, std::nullopt, QStringLiteral("Help & Support"),
           QStringLiteral("Something broken or behaving oddly? Tell us and we will fix it"), true);
    auto *report = new SettingRow(settingIcon(Icons::BugReport, MockTestColors::warm()), QStringLiteral("Report a bug"),
                                  QStringLiteral("Send it by email or Telegram, with your app and device details attached"),
                                  settingIcon(Icons::ChevronRight, QColor(Qt::gray)));
    report->setObjectName(QStringLiteral("reportBugRow"));
    // The sheet opens without the page waiting for it to close.
    connect(report, &QAbstractButton::clicked, this, [this] { detach(showBugReportSheet(this)); });
    card.column->addWidget(report);
    auto *version = new SettingRow(settingIcon(Icons::DeveloperMode, kPurple), QString(), QString(), nullptr);
    version->setObjectName(QStringLiteral("versionRow"));
    version->setPassive(true);
    version->setSubtitleRole(FontRole(12));
    // An empty version or build shows an em dash; follow reruns when either value changes, with
    // the version row as context.
    const auto follow = [version] {
        const QString v = appVersion().get();
        const QString b = appBuildNumber().get();
        version->titleLabel()->setText(QStringLiteral("Version ") + (v.isEmpty() ? QStringLiteral("—") : v));
        version->setSubtitle(QStringLiteral("Build ") + (b.isEmpty() ? QStringLiteral("—") : b));
    };
    follow();
    appVersion().onChanged(version, follow);
    appBuildNumber().onChanged(version, follow);
    card.column->addWidget(version);
    return wrapCard(card, QStringLiteral("helpCard"));
}
