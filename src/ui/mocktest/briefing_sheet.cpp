/*
 * Builds a bottom sheet whose content scrolls below a painted handle: a title, a column of rules,
 * then a column of buttons. The start button is inserted at the top of the button column and
 * secondary buttons are appended, so setStart may come before or after addSecondary. Each button
 * wraps its action in closeThen. The sheet paints its own rounded surface and handle. It reports
 * its height for a width from the content column plus the handle band.
 */
#include "ui/mocktest/briefing_sheet.h"

#include "ui/mocktest/rule.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_outlined_button.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/contrast.h"
#include "ui/theme/widget_palette.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The handle: 16 px from the top, 40 x 4.
constexpr int kHandleTop = 16, kHandleH = 4, kHandleW = 40;
} // namespace

BriefingSheet::BriefingSheet(QWidget *parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_body(new QWidget), m_column(new QVBoxLayout(m_body)),
      m_rules(new QVBoxLayout), m_buttons(new QVBoxLayout) {
    setObjectName(QStringLiteral("briefingSheet"));
    auto *outer = new QVBoxLayout(this);
    // The top margin reserves the handle's band (16 + 4 = 20 px), so the scroll area starts below
    // the painted handle.
    outer->setContentsMargins(0, kHandleTop + kHandleH, 0, 0);
    outer->setSpacing(0);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Viewport and area stay transparent so the rounded surface painted by paintEvent shows
    // through.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->setWidget(m_body);
    // setWidget() turns the fill on; the sheet paints the surface.
    m_body->setAutoFillBackground(false);
    outer->addWidget(m_scroll);

    m_column->setContentsMargins(20, 18, 20, 28);
    m_column->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("Before you start"), m_body);
    title->setObjectName(QStringLiteral("briefingTitle"));
    title->setWordWrap(true);
    setThemeFont(title, FontRole(20, QFont::Bold));
    m_column->addWidget(title);
    m_column->addSpacing(14);
    // The title colour is reapplied on each theme change. The connection has the title as context,
    // so it ends when the title is destroyed.
    const auto restyle = [title] { setTextColor(title, AppThemeColors(title).headingText()); };
    restyle();
    connect(&AppTheme::instance(), &AppTheme::changed, title, restyle);
    m_rules->setSpacing(0);
    m_column->addLayout(m_rules);
    // 20 px over the buttons, below the last rule's own 12.
    m_column->addSpacing(20 - 12);
    m_buttons->setSpacing(4);
    m_column->addLayout(m_buttons);
}

void BriefingSheet::addRule(Icons::Glyph icon, const QString &text) { m_rules->addWidget(new Rule(icon, text, m_body)); }

void BriefingSheet::setStart(const QString &label, Icons::Glyph icon, const QColor &color, std::function<void()> run) {
    // Pressing runs closeThen with the moved-in action, never the action directly.
    auto *button = new PracticePrimaryButton(label, icon, [this, run = std::move(run)] { closeThen(run); }, m_body);
    button->setObjectName(QStringLiteral("briefingStart"));
    // A skill colour that hardly stands out from the sheet (the writing
    // colour in the dark theme) takes a lighter tone of its hue.
    const auto restyle = [this, button, color] {
        // 3.0 is the contrast ratio the colour must reach against the card surface; it is
        // recomputed on each theme change.
        button->setColor(readableOn(color, AppThemeColors(this).cardSurface(), 3.0));
    };
    restyle();
    connect(&AppTheme::instance(), &AppTheme::changed, button, restyle);
    // Index 0 puts the start button above any secondary buttons, whether they were added before or
    // after it.
    m_buttons->insertWidget(0, button);
}

void BriefingSheet::addSecondary(const QString &label, Icons::Glyph icon, std::function<void()> run) {
    auto *button = new PracticeOutlinedButton(label, icon, [this, run = std::move(run)] { closeThen(run); },
                                              PracticeOutlinedButton::Look::text, m_body);
    // Secondary buttons stretch across the sheet's width but keep their own height.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_buttons->addWidget(button);
}

void BriefingSheet::closeThen(const std::function<void()> &run) {
    // Copied first: the sheet goes once it has closed.
    const std::function<void()> action = run;
    BottomSheet::close(this);
    if (action)
        action();
}

int BriefingSheet::heightForWidth(int width) const {
    // The handle band plus what the content column needs at this width, margins included. The
    // scroll area adds nothing of its own.
    return kHandleTop + kHandleH + m_column->totalHeightForWidth(width);
}

// Hints 560 px wide, with the height that width needs.
QSize BriefingSheet::sizeHint() const { return {560, heightForWidth(560)}; }

void BriefingSheet::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors colors(this);
    // Only the top corners are rounded, at topRadius.
    p.fillPath(topRoundedPath(QRectF(rect()), topRadius), colors.cardSurface());
    p.setPen(Qt::NoPen);
    p.setBrush(colors.neutralFill());
    // The handle is centred: on a 560 px sheet its left edge is at (560 − 40) / 2 = 260, with 2 px
    // corner radii on its 4 px height.
    p.drawRoundedRect(QRectF((width() - kHandleW) / 2.0, kHandleTop, kHandleW, kHandleH), 2, 2);
}

BottomSheet *openBriefingSheet(const QWidget *context, BriefingSheet *briefing) {
    SheetOptions options;
    options.bare = true;
    return openBottomSheet(context, briefing, options);
}
