/*
 * Holds the app-wide theme as a singleton made on first use: the light and dark colour schemes,
 * the current settings, and the fonts, palette and style sheet derived from them. apply and the
 * three setters compare the new settings with the held ones and pass only what changed to
 * applyToApp. applyToApp sets the Fusion style once, swaps the font and palette with the style
 * sheet removed, and then restores the sheet and the role fonts. Widgets tagged through
 * setThemeFont keep their role's font through an app-wide event filter. Brightness can also be set
 * for a widget subtree, and isDarkContext reads it back from the nearest ancestor.
 */
#include "ui/theme/app_theme.h"

#include "ui/theme/app_theme_colors.h"
#include "ui/theme/practice_theme.h"
#include "ui/theme/widget_palette.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {
QString css(const QColor &c) {
    // Opaque colours become "#rrggbb"; any other colour becomes rgba with alpha as 0–255, for
    // example "rgba(0,0,0,97)".
    return c.alpha() == 255 ? c.name(QColor::HexRgb)
                            : QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
} // namespace

AppTheme &AppTheme::instance() {
    // Made on first use and never deleted.
    static AppTheme *theme = new AppTheme;
    return *theme;
}

AppTheme::AppTheme() : m_light(appScheme(false)), m_dark(appScheme(true)) {}

QFont AppTheme::fontFor(const QString &family, double px, int weight, double scale) {
    QFont f(family);
    // 0.75 pt per logical pixel at the 96 dpi reference.
    f.setPointSizeF(px * 0.75 * scale);
    f.setWeight(QFont::Weight(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont AppTheme::font(double px, int weight) const { return font(FontRole{px, weight}); }

QFont AppTheme::font(const FontRole &role) const {
    // A role without a family uses the settings' family; the text scale applies to every role.
    QFont f = fontFor(role.family.isEmpty() ? m_settings.fontFamily : role.family, role.px, role.weight,
                      m_settings.textScale);
    if (role.monospace) {
        f.setStyleHint(QFont::Monospace);
        f.setFixedPitch(true);
    }
    if (role.italic)
        f.setItalic(true);
    // 0 leaves the font's default spacing untouched.
    if (role.letterSpacing != 0.0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, role.letterSpacing);
    return f;
}

namespace {
const char *const kFontRoleProperty = "quilletFontRole";

void applyRoleFont(QWidget *w, const FontRole &role) {
    const QFont f = AppTheme::instance().font(role);
    // setFont sends a FontChange that the keeper catches, so setting the font only when it
    // actually differs stops the keeper from re-applying it forever.
    if (w->font() != f || w->font().resolveMask() != f.resolveMask())
        w->setFont(f);
}

// Sets every role font again. Runs after the style sheet is back on, since
// re-polishing a widget may give it back the font it had before.
void refreshRoleFonts() {
    for (QWidget *w : QApplication::allWidgets())
        if (const auto role = themeFontRole(w))
            applyRoleFont(w, *role);
}

// Qt resolves a widget's font again when the widget or one of its parents
// moves to another parent or gets polished, and may hand it the inherited
// font instead of the one it was given. A widget with a role gets its role's
// font back whenever that happens.
class RoleFontKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        const auto type = e->type();
        // Returns false for every event, so nothing is swallowed; the role font is simply set
        // again on top.
        if ((type == QEvent::FontChange || type == QEvent::Polish || type == QEvent::ParentChange) && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (const auto role = themeFontRole(w))
                applyRoleFont(w, *role);
        }
        return false;
    }
};
} // namespace

void setThemeFont(QWidget *widget, const FontRole &role) {
    // The lambda runs only on the first call, so one keeper is installed for the whole application
    // and parented to it.
    static RoleFontKeeper *keeper = [] {
        auto *k = new RoleFontKeeper(qApp);
        qApp->installEventFilter(k);
        return k;
    }();
    Q_UNUSED(keeper);
    // Stored on the widget so the keeper and refreshRoleFonts can find the role again later.
    widget->setProperty(kFontRoleProperty, QVariant::fromValue(role));
    applyRoleFont(widget, role);
}

std::optional<FontRole> themeFontRole(const QWidget *widget) {
    const QVariant v = widget->property(kFontRoleProperty);
    if (!v.isValid())
        return std::nullopt;
    return v.value<FontRole>();
}

void AppTheme::apply(const ThemeSettings &settings) {
    const bool first = !m_applied;
    // Both flags are computed against the old settings before m_settings is replaced; on the first
    // call both are forced true.
    const bool colors = first || settings.darkMode != m_settings.darkMode;
    const bool fonts = first || settings.fontFamily != m_settings.fontFamily || settings.textScale != m_settings.textScale;
    m_settings = settings;
    // The negated test also catches NaN; 0 or −2 become 1.0.
    if (!(m_settings.textScale > 0.0))
        m_settings.textScale = 1.0;
    applyToApp(colors, fonts);
}

void AppTheme::setDarkMode(bool dark) {
    // Each setter changes one field of a copy and goes through apply, so change detection stays in
    // one place.
    ThemeSettings s = m_settings;
    s.darkMode = dark;
    apply(s);
}

void AppTheme::setFontFamily(const QString &family) {
    ThemeSettings s = m_settings;
    s.fontFamily = family;
    apply(s);
}

void AppTheme::setTextScale(double scale) {
    ThemeSettings s = m_settings;
    s.textScale = scale;
    apply(s);
}

QPalette AppTheme::palette(bool dark) const {
    const ColorScheme &c = scheme(dark);
    const AppThemeColors colors = AppThemeColors::forBrightness(dark);
    QPalette p;
    // In dark mode the window and surface colours come from fixed app colours rather than the
    // scheme.
    const QColor window = dark ? QColor::fromRgba(AppColors::darkPageBg) : c.background;
    const QColor surface = dark ? QColor::fromRgba(AppColors::darkSurface) : QColor(Qt::white);
    // Active and Inactive get the same colours, so an unfocused window looks the same as a focused
    // one.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, c.onSurface);
        p.setColor(group, QPalette::Base, surface);
        p.setColor(group, QPalette::AlternateBase, colors.subtleFill());
        p.setColor(group, QPalette::Text, c.onSurface);
        p.setColor(group, QPalette::Button, surface);
        p.setColor(group, QPalette::ButtonText, c.primary);
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::Highlight, c.primary);
        p.setColor(group, QPalette::HighlightedText, c.onPrimary);
        p.setColor(group, QPalette::Link, c.primary);
        p.setColor(group, QPalette::LinkVisited, c.tertiary);
        p.setColor(group, QPalette::PlaceholderText, colors.mutedText());
        p.setColor(group, QPalette::ToolTipBase, c.inverseSurface);
        p.setColor(group, QPalette::ToolTipText, c.onInverseSurface);
        p.setColor(group, QPalette::Light, dark ? QColor::fromRgba(AppColors::darkDivider) : c.outlineVariant);
        p.setColor(group, QPalette::Mid, c.outline);
        // darker(130) divides the outline's brightness by 1.3.
        p.setColor(group, QPalette::Dark, c.outline.darker(130));
        p.setColor(group, QPalette::Shadow, c.shadow);
    }
    QColor disabled = c.onSurface;
    // Disabled text and highlight use the text colour at 38 % opacity.
    disabled.setAlphaF(0.38f);
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, surface);
    p.setColor(QPalette::Disabled, QPalette::Button, surface);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, disabled);
    return p;
}

QString AppTheme::styleSheet(bool dark) const {
    const ColorScheme &c = scheme(dark);
    const AppThemeColors colors = AppThemeColors::forBrightness(dark);
    const PracticeTheme practice = PracticeTheme::forBrightness(dark);
    const QColor divider = dark ? QColor::fromRgba(AppColors::darkDivider) : c.outlineVariant;
    const QColor popup = dark ? QColor::fromRgba(AppColors::darkPopup) : c.surface;
    const QColor fieldFocus = dark ? QColor::fromRgba(AppColors::primaryDark) : QColor::fromRgba(AppColors::focus);
    // Alpha 110 of 255 is about 43 %; the hover alpha of 20 is about 8 %.
    const QColor scrollHandle = withAlpha(colors.mutedText(), 110);
    const QColor hover = withAlpha(c.primary, 20);

    // Text fields: outlined, 1 px black, radius 4; the focus colour when focused.
    // Practice fields (property practiceInput) use the practice decoration.
    QString s = QStringLiteral(R"(
QToolTip { color: %1; background: %2; border: none; border-radius: 4px; padding: 4px 8px; }
QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QComboBox {
  border: 1px solid black; border-radius: 4px; padding: 6px 8px; background: transparent; color: %3;
  selection-background-color: %4; selection-color: %5;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus {
  border: 1px solid %6;
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled,
QComboBox:disabled {
  color: %16; border-color: %17;
}
QLineEdit[practiceInput="true"], QTextEdit[practiceInput="true"], QPlainTextEdit[practiceInput="true"] {
  background: %7; border: 1px solid %8; border-radius: 14px; padding: 10px 12px; color: %9;
}
QLineEdit[practiceInput="true"]:focus, QTextEdit[practiceInput="true"]:focus, QPlainTextEdit[practiceInput="true"]:focus {
  border: 2px solid %10; padding: 9px 11px;
}
QMenu { background: %11; color: %3; border: 1px solid %12; border-radius: 8px; padding: 6px 0; }
QMenu::item { padding: 8px 20px; background: transparent; }
QMenu::item:selected { background: %13; }
QMenu::separator { height: 1px; background: %12; margin: 4px 0; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: %14; border-radius: 3px; min-height: 32px; margin: 0 2px; }
QScrollBar::handle:horizontal { background: %14; border-radius: 3px; min-width: 32px; margin: 2px 0; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QScrollArea { background: transparent; border: none; }
QFrame[frameShape="4"], QFrame[frameShape="5"] { color: %12; }
QFrame[card="true"] { %15 }
)")
                    .arg(css(c.onInverseSurface), css(c.inverseSurface), css(colors.bodyText()), css(c.primary),
                         css(c.onPrimary), css(fieldFocus), css(practice.practiceRaised()), css(practice.practiceBorder()),
                         css(colors.headingText()))
                    .arg(css(practice.practiceAccent()), css(popup), css(divider), css(hover), css(scrollHandle),
                         dark ? QStringLiteral("background: %1; border: 1px solid %2; border-radius: 16px;")
                                    .arg(css(QColor::fromRgba(AppColors::darkSurface)), css(divider))
                              : QStringLiteral("background: #ffffff; border: none; border-radius: 12px;"))
                    // Disabled fields fade as their rows do: text at 38 %, the edge at 12 % (Material).
                    .arg(css(withAlpha(c.onSurface, 97)), css(withAlpha(c.onSurface, 31)));
    return s;
}

void AppTheme::applyToApp(bool colorsChanged, bool fontChanged) {
    // Set before the early returns, so a later apply is never treated as the first, even without
    // an application.
    m_applied = true;
    // With no application object, only the settings are stored and nothing is emitted.
    if (!qApp)
        return;
    // A non-widget application has no style or widgets, so listeners only get the signal.
    if (!qobject_cast<QApplication *>(qApp)) {
        emit changed();
        return;
    }
    static bool styled = false;
    if (!styled) {
        styled = true;
        // Done once per process; if Fusion cannot be made, the platform style stays.
        if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
    }
    const QPalette wanted = palette(isDark());
    // Forces a colour pass when the application palette no longer matches, for example after
    // something else replaced it.
    if (QApplication::palette().color(QPalette::Window) != wanted.color(QPalette::Window))
        colorsChanged = true;
    if (colorsChanged || fontChanged) {
        // Style sheets pin each widget's font when they polish it, so the
        // sheet comes off while the app font changes and goes back on after.
        qApp->setStyleSheet(QString());
        // Uses the settings just stored, so the new family and scale take effect.
        if (fontChanged)
            QApplication::setFont(font(bodyPx));
        if (colorsChanged)
            QApplication::setPalette(wanted);
        // Qt only tells live widgets once its event loop runs; start-up and
        // tests change the theme before that, so tell them here as well.
        for (QWidget *w : QApplication::allWidgets()) {
            if (fontChanged) {
                QEvent e(QEvent::ApplicationFontChange);
                QCoreApplication::sendEvent(w, &e);
            }
            if (colorsChanged) {
                QEvent e(QEvent::ApplicationPaletteChange);
                QCoreApplication::sendEvent(w, &e);
            }
        }
        qApp->setStyleSheet(styleSheet(isDark()));
        // These run after the sheet is back on, because re-polishing can undo the fonts and
        // backgrounds set before it.
        restoreBackgrounds();
        refreshRoleFonts();
    }
    // Custom-painted widgets read the theme when they paint.
    for (QWidget *w : QApplication::allWidgets())
        w->update();
    emit changed();
}

QColor overlaySurface(const QWidget *context) {
    // The light side uses the scheme's surface, not the application palette.
    return isDarkContext(context) ? QColor::fromRgba(AppColors::darkSurface) : AppTheme::instance().scheme(false).surface;
}

bool isDarkContext(const QWidget *context) {
    // The nearest object with the property wins. For example, a sheet under a widget marked "dark"
    // is dark even in a light app; with no mark anywhere, the app's mode decides.
    for (const QObject *o = context; o; o = o->parent()) {
        const QVariant v = o->property("quilletBrightness");
        if (v.isValid())
            return v.toString() == QLatin1String("dark");
    }
    return AppTheme::instance().isDark();
}

void setContextBrightness(QWidget *widget, bool dark) {
    widget->setProperty("quilletBrightness", dark ? QStringLiteral("dark") : QStringLiteral("light"));
    // The palette is set on the subtree's root, and the children are repainted so those that paint
    // themselves pick up the change.
    widget->setPalette(AppTheme::instance().palette(dark));
    for (QWidget *w : widget->findChildren<QWidget *>())
        w->update();
    widget->update();
}

void styleAsCard(QWidget *widget) {
    // The property matches the sheet's QFrame[card="true"] rule, and WA_StyledBackground makes a
    // plain widget paint that background. Unpolishing and polishing again makes the style re-read
    // the property selectors.
    widget->setProperty("card", true);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}
