/*
 * A fixed-height bar whose row holds an optional back button, a stretch, and a nested layout of
 * action buttons on the right. The title is not a child widget. paintEvent draws it into whatever
 * space the buttons leave, either after the back arrow or centred. The back button sends a back
 * request through Navigator::maybePop, so the page it belongs to may refuse to close.
 */
#include "ui/page/app_bar.h"

#include "ui/overlay/overlay_host.h"
#include "ui/shared/icon_button.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
IconButton *barButton(Icons::Glyph glyph, const QString &tooltip, QWidget *parent) {
    auto *button = new IconButton(glyph, tooltip, parent);
    button->setSizes(24, 40);
    // White icons and a white focus ring, drawn against the bar colour that paintEvent fills.
    button->setColor(Qt::white);
    button->setFocusRingColor(Qt::white);
    return button;
}
} // namespace

AppBar::AppBar(const QString &title, bool showBack, QWidget *parent)
    : QWidget(parent), m_title(title), m_actions(new QHBoxLayout) {
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // Without a back arrow the 20 px left margin matches the 20 px where paintEvent starts the
    // title.
    row->setContentsMargins(showBack ? 8 : 20, 0, 8, 0);
    row->setSpacing(4);
    if (showBack) {
        auto *back = barButton(Icons::ArrowBack, QStringLiteral("Back"), this);
        // maybePop rather than pop, so a page with a BackHandler can refuse or ask first.
        connect(back, &QAbstractButton::clicked, this, [this] { Navigator::maybePop(this); });
        row->addWidget(back);
        m_back = back;
    }
    row->addStretch(1);
    m_actions->setSpacing(0);
    row->addLayout(m_actions);
}

QWidget *AppBar::addAction(Icons::Glyph icon, const QString &tooltip, std::function<void()> onTap) {
    auto *button = barButton(icon, tooltip, this);
    connect(button, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // An empty onTap is accepted; the click then does nothing.
        if (onTap)
            onTap();
    });
    m_actions->addWidget(button);
    return button;
}

QSize AppBar::sizeHint() const { return {360, barHeight}; }

void AppBar::setTitleCentered(bool centered) {
    m_centered = centered;
    update();
}

void AppBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), PracticeTheme(this).practiceAppBar());
    // The title starts 12 px right of the back button, else at 20 px.
    const int left = m_back ? m_back->geometry().right() + 12 : 20;
    int right = width() - 8;
    // The right limit is 8 px before the leftmost action; with no actions it is 8 px from the
    // edge.
    for (int i = 0; i < m_actions->count(); ++i)
        if (QWidget *w = m_actions->itemAt(i)->widget())
            right = std::min(right, w->x() - 8);
    const QFont f = AppTheme::instance().font(20, QFont::DemiBold);
    p.setFont(f);
    p.setPen(Qt::white);
    QRect text(left, 0, std::max(0, right - left), height());
    if (m_centered) {
        // As wide as the room on the narrower side allows, so it stays centred.
        const int half = std::max(0, std::min(width() / 2 - left, right - width() / 2));
        text = QRect(width() / 2 - half, 0, 2 * half, height());
    }
    // Eliding keeps the title inside the computed rectangle, clear of the buttons.
    p.drawText(text, (m_centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
               QFontMetrics(f).elidedText(m_title, Qt::ElideRight, text.width()));
}
