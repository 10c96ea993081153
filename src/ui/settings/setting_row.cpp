/*
 * Builds settings rows and keeps their text and icon colours tied to the theme. setLabelColor
 * writes one colour into a label's Active and Inactive palette entries. LabelTints pairs each
 * label with a colour function so that a single apply call recolours every label that still exists
 * after a light/dark switch. settingIcon makes a GlyphView whose colour is computed at each paint.
 * SettingRow places its leading widget, its title and subtitle, and its trailing widget inside one
 * button, paints its own hover fill and focus ring, and reapplies its label colours whenever its
 * palette changes.
 */
#include "ui/settings/setting_row.h"

#include "ui/shared/glyph_view.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/practice_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

void setLabelColor(QLabel *label, const QColor &color) {
    // Inside a button a label would take the button's text role.
    label->setForegroundRole(QPalette::WindowText);
    QPalette pal = label->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::WindowText, color);
    label->setPalette(pal);
}

// The colour is applied at once for the current darkness, and the function is kept so that later
// apply calls can use it again.
void LabelTints::add(QLabel *label, std::function<QColor(bool)> color, bool dark) {
    setLabelColor(label, color(dark));
    m_labels.emplace_back(label, std::move(color));
}

void LabelTints::apply(bool dark) const {
    // A destroyed label leaves a null QPointer, which is skipped here but stays in the vector.
    for (const auto &[label, color] : m_labels)
        if (label)
            setLabelColor(label, color(dark));
}

GlyphView *settingIcon(Icons::Glyph glyph, std::function<QColor()> color, int size) {
    // The colour lambda needs the widget it belongs to, but that widget is only created with the
    // lambda. A shared QPointer is filled in after construction to close that loop, and it reads
    // null once the icon is gone.
    auto self = std::make_shared<QPointer<QWidget>>();
    auto *icon = new GlyphView(glyph, size, [self, color = std::move(color)] {
        QColor c = color();
        // A disabled icon keeps its hue and scales its alpha: an opaque colour paints at 0.38
        // alpha.
        if (*self && !(*self)->isEnabled())
            c.setAlphaF(c.alphaF() * 0.38f);
        return c;
    });
    *self = icon;
    return icon;
}

// Wraps the fixed colour in a function that always returns it.
GlyphView *settingIcon(Icons::Glyph glyph, const QColor &color, int size) {
    return settingIcon(glyph, [color] { return color; }, size);
}

SettingRow::SettingRow(QWidget *leading, const QString &title, const QString &subtitle, QWidget *trailing,
                       QWidget *parent)
    : QAbstractButton(parent), m_leading(leading), m_trailing(trailing), m_title(new QLabel(title, this)),
      m_subtitle(new QLabel(subtitle, this)) {
    // The visible text lives in child labels, so the title is also given to the button itself and
    // to its accessible name.
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_Hover);
    trackKeyboardFocus(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(14);
    if (leading) {
        // Reparenting makes the row own the leading and trailing widgets, so Qt deletes them along
        // with the row.
        leading->setParent(this);
        row->addWidget(leading, 0, Qt::AlignVCenter);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    for (QLabel *l : {m_title, m_subtitle}) {
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        // Clicks on the text pass through the labels to the row, so the whole row acts as one
        // button.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(l);
    }
    // An empty subtitle is hidden, so the title stands alone with no blank line below it.
    m_subtitle->setVisible(!subtitle.isEmpty());
    setThemeFont(m_title, FontRole(15, QFont::Medium));
    setThemeFont(m_subtitle, FontRole(12.5));
    // Stretch 1 gives the texts all spare width, while the leading and trailing widgets keep their
    // size hints.
    row->addLayout(texts, 1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    restyle();
}

void SettingRow::setSubtitle(const QString &text) {
    m_subtitle->setText(text);
    m_subtitle->setVisible(!text.isEmpty());
}

void SettingRow::setTitleRole(const FontRole &role) { setThemeFont(m_title, role); }
void SettingRow::setSubtitleRole(const FontRole &role) { setThemeFont(m_subtitle, role); }

void SettingRow::setTitleColor(std::function<QColor(bool)> color) {
    m_titleColor = std::move(color);
    restyle();
}

// In a passive row paintEvent draws nothing and keyPressEvent passes every key to the base class.
void SettingRow::setPassive(bool passive) {
    m_passive = passive;
    setFocusPolicy(passive ? Qt::NoFocus : Qt::StrongFocus);
    setCursor(passive ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAttribute(Qt::WA_TransparentForMouseEvents, passive);
}

void SettingRow::restyle() {
    const AppThemeColors colors(this);
    // With no title colour function set, the title falls back to the theme's body text.
    setLabelColor(m_title, m_titleColor ? m_titleColor(colors.isDark()) : colors.bodyText());
    setLabelColor(m_subtitle, colors.mutedText());
}

void SettingRow::changeEvent(QEvent *e) {
    QAbstractButton::changeEvent(e);
    // A theme switch arrives here as a palette change. Restyling recolours only the child labels,
    // so it does not trigger this event again.
    if (e->type() == QEvent::PaletteChange)
        restyle();
}

void SettingRow::keyPressEvent(QKeyEvent *e) {
    // Enter is offered to clickOnEnter unless the row is passive; any key it does not take goes to
    // the base button.
    if (m_passive || !clickOnEnter(this, e))
        QAbstractButton::keyPressEvent(e);
}

void SettingRow::paintEvent(QPaintEvent *) {
    if (m_passive)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    // The rectangle is shrunk by one pixel on each side so the 2-pixel focus pen is not clipped at
    // the edges.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isEnabled() && (underMouse() || isDown())) {
        p.setPen(Qt::NoPen);
        // The accent is drawn at alpha 14 while hovered and doubled to 28 while pressed.
        p.setBrush(withAlpha(t.practiceAccent(), isDown() ? 28 : 14));
        p.drawRoundedRect(r, 10, 10);
    }
    // The focus ring is drawn after the fill, so it sits on top of it.
    if (showsFocusRing(this)) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 10, 10);
    }
}
