/*
 * Builds the top app bar. It is a fixed-height strip in the practice theme's app-bar colour,
 * holding an optional round back button at the start, a stretch, and a row of round icon actions
 * at the end. The title is not a widget: paintEvent draws it in the gap between those buttons,
 * reading their geometry from the layout so the title follows wherever the layout placed them. The
 * back button pops the navigator for this bar, and each action runs the callback handed to
 * addAction.
 */
#include "ui/shared/app_bar.h"

#include "ui/overlay/overlay_host.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// A 40 px round button for the dark bar that draws a white glyph. It shows a faint white wash
// under the mouse, an ink ripple from the press point, and a focus ring only when showsFocusRing
// allows it.
class BarIconButton : public QAbstractButton {
public:
    BarIconButton(Icons::Glyph glyph, const QString &tooltip, QWidget *parent)
        : QAbstractButton(parent), m_glyph(glyph), m_ripple(new InkRipple(this)) {
        setToolTip(tooltip);
        setAccessibleName(tooltip);
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        trackKeyboardFocus(this);
    }

    // Keeps the tooltip and the accessible name in step with the new glyph, then repaints. The
    // size stays 40 px.
    void setGlyph(Icons::Glyph glyph, const QString &tooltip) {
        m_glyph = glyph;
        setToolTip(tooltip);
        setAccessibleName(tooltip);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        if (underMouse())
            p.fillPath(circle, QColor(255, 255, 255, 24));
        m_ripple->paint(p, circle, QColor(255, 255, 255, 50));
        if (showsFocusRing(this)) {
            p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        // The 24 px glyph at 8,8 sits centred in the 40 px circle.
        Icons::paint(p, QRectF(8, 8, 24, 24), m_glyph, Qt::white);
    }
    // Only a left press starts the ripple, but every press still reaches QAbstractButton, so
    // clicked keeps its usual behaviour.
    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() == Qt::LeftButton)
            m_ripple->press(e->position());
        QAbstractButton::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        m_ripple->release();
        QAbstractButton::mouseReleaseEvent(e);
    }

private:
    Icons::Glyph m_glyph;
    InkRipple *m_ripple;
};
} // namespace

// m_actions is created without a parent and is added to the row further down, at the end after the
// stretch.
AppBar::AppBar(const QString &title, bool showBack, QWidget *parent)
    : QWidget(parent), m_title(title), m_actions(new QHBoxLayout) {
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // Without a back button the left margin is 20 px, the same left edge that paintEvent uses for
    // the title in that case.
    row->setContentsMargins(showBack ? 8 : 20, 0, 8, 0);
    row->setSpacing(4);
    if (showBack) {
        auto *back = new BarIconButton(Icons::ArrowBack, QStringLiteral("Back"), this);
        connect(back, &QAbstractButton::clicked, this, [this] { Navigator::pop(this); });
        row->addWidget(back);
        m_back = back;
    }
    row->addStretch(1);
    m_actions->setSpacing(0);
    row->addLayout(m_actions);
}

QWidget *AppBar::addAction(Icons::Glyph icon, const QString &tooltip, std::function<void()> onTap) {
    auto *button = new BarIconButton(icon, tooltip, this);
    // The callback is moved into the lambda, and an empty std::function makes the click do
    // nothing.
    connect(button, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    m_actions->addWidget(button);
    return button;
}

void AppBar::setActionIcon(QWidget *action, Icons::Glyph icon, const QString &tooltip) {
    // A widget not made by addAction fails the cast, and the call then has no effect.
    if (auto *button = dynamic_cast<BarIconButton *>(action))
        button->setGlyph(icon, tooltip);
}

void AppBar::setTitleCentered(bool centered) {
    m_centered = centered;
    update();
}

QSize AppBar::sizeHint() const { return {360, barHeight}; }

void AppBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), PracticeTheme(this).practiceAppBar());
    const int left = m_back ? m_back->geometry().right() + 12 : 20;
    int right = width() - 8;
    // The right edge is 8 px before the leftmost action, or width − 8 with no actions. For
    // example, width 360 with actions at x 272 and 312 gives right = 264.
    for (int i = 0; i < m_actions->count(); ++i)
        if (QWidget *w = m_actions->itemAt(i)->widget())
            right = std::min(right, w->x() - 8);
    const QFont f = AppTheme::instance().font(20, QFont::DemiBold);
    p.setFont(f);
    p.setPen(Qt::white);
    // The width is clamped at 0, so a crowded bar gives an empty rect instead of a negative one.
    QRect text(left, 0, std::max(0, right - left), height());
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    if (m_centered) {
        // Centred in the bar, as wide as the room on the narrower side allows.
        const int half = std::max(0, std::min(width() / 2 - left, right - width() / 2));
        text = QRect(width() / 2 - half, 0, 2 * half, height());
        align = Qt::AlignCenter;
    }
    p.drawText(text, align, QFontMetrics(f).elidedText(m_title, Qt::ElideRight, text.width()));
}
