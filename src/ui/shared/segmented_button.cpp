/*
 * Builds a row of equal-width segments that act as one single-choice control. The parent holds the
 * selected index and draws the shared outline and dividers. Each SegmentButton asks through a
 * callback whether it is selected, and paints only its own fill, icon, label and focus ring. A
 * click selects its segment, repaints every segment and then calls onSelect.
 */
#include "ui/shared/segmented_button.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>
#include <optional>

namespace {
constexpr double kRadius = 20;

class SegmentButton : public QAbstractButton {
public:
    // The index and count decide which ends of the row get rounded. Selection is read through the
    // callback at each paint, so the button keeps no selection state of its own.
    SegmentButton(const QString &label, int index, int count, std::function<bool()> selected, QWidget *parent)
        : QAbstractButton(parent), m_index(index), m_count(count), m_selected(std::move(selected)) {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        trackKeyboardFocus(this);
    }
    void setIcon(Icons::Glyph glyph) {
        m_icon = glyph;
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        const QFontMetricsF fm(AppTheme::instance().font(14, QFont::Bold));
        // Width is the label in the bold 14-point font plus 32 pixels of padding and any icon
        // room. Height is at least 40.
        return {int(std::ceil(fm.horizontalAdvance(text()) + 32 + iconRoom())), int(std::ceil(std::max(40.0, fm.height() + 18)))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        const bool on = m_selected();
        // The segment's share of the outline: rounded only at the row's ends.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        // Inner sides extend the rounded rect kRadius beyond the segment, and the clip below cuts
        // that part off, so only the row's outer corners look rounded. A single segment is rounded
        // at both ends.
        const double left = m_index == 0 ? kRadius : 0, right = m_index == m_count - 1 ? kRadius : 0;
        shape.addRoundedRect(r.adjusted(m_index == 0 ? 0 : -kRadius, 0, m_index == m_count - 1 ? 0 : kRadius, 0),
                             std::max(left, right), std::max(left, right));
        p.save();
        p.setClipRect(rect());
        p.setPen(Qt::NoPen);
        if (on) {
            // The selected tint is stronger in the dark theme.
            p.setBrush(withAlpha(t.practiceAccent(), t.isDark() ? 60 : 40));
            p.drawPath(shape);
        } else if (underMouse()) {
            p.setBrush(withAlpha(t.practiceAccent(), 16));
            p.drawPath(shape);
        }
        p.restore();
        const QColor ink = on ? t.headingText() : t.bodyText();
        const QFont font = AppTheme::instance().font(14, on ? QFont::Bold : QFont::DemiBold);
        QRectF textRect = r;
        if (m_icon) {
            // The icon and the label centred together.
            const double w = iconRoom() + QFontMetricsF(font).horizontalAdvance(text());
            const double x = r.center().x() - w / 2;
            Icons::paint(p, QRectF(x, r.center().y() - kIcon / 2, kIcon, kIcon), *m_icon, on ? t.practiceAccent() : ink);
            // The text box covers only the label's width, so AlignCenter puts the label right
            // after the icon.
            textRect = QRectF(x + iconRoom(), r.top(), w - iconRoom() + 1, r.height());
        }
        p.setPen(ink);
        p.setFont(font);
        p.drawText(textRect, Qt::AlignCenter, text());
        if (showsFocusRing(this)) {
            p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 8, 8);
        }
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (!clickOnEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }
    void changeEvent(QEvent *e) override {
        // A theme change can change fonts, and with them sizeHint.
        if (isThemeEvent(e))
            updateGeometry();
        QAbstractButton::changeEvent(e);
    }

private:
    static constexpr double kIcon = 18;
    double iconRoom() const { return m_icon ? kIcon + 8 : 0; }

    int m_index;
    int m_count;
    std::function<bool()> m_selected;
    std::optional<Icons::Glyph> m_icon;
};
} // namespace

SegmentedButton::SegmentedButton(QStringList labels, int selected, std::function<void(int)> onSelect, QWidget *parent)
    : QWidget(parent), m_selected(selected), m_onSelect(std::move(onSelect)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        // Each segment reads m_selected through this lambda, so setSelected only needs to repaint
        // the segments.
        auto *segment = new SegmentButton(labels[i], i, int(labels.size()), [this, i] { return m_selected == i; }, this);
        segment->setObjectName(QStringLiteral("segment"));
        connect(segment, &QAbstractButton::clicked, this, [this, i] {
            // The selection changes before the callback runs, so the callback sees the new state.
            setSelected(i);
            // The copy keeps the callable alive even if the call destroys this widget along with
            // m_onSelect.
            auto f = m_onSelect; // may rebuild the screen
            if (f)
                f(i);
        });
        // Every segment gets stretch 1, so all segments share the width equally.
        row->addWidget(segment, 1);
        m_segments << segment;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SegmentedButton::setIcons(const QList<Icons::Glyph> &icons) {
    // Icons or segments beyond the shorter list are ignored. The cast holds because the
    // constructor fills m_segments only with SegmentButtons.
    for (int i = 0; i < std::min(icons.size(), m_segments.size()); ++i)
        static_cast<SegmentButton *>(m_segments[i])->setIcon(icons[i]);
}

void SegmentedButton::setSelected(int index) {
    // This does not call onSelect, it only repaints. An index that matches no segment leaves every
    // segment unselected.
    if (m_selected == index)
        return;
    m_selected = index;
    for (auto *s : m_segments)
        s->update();
}

void SegmentedButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(t.mutedText(), 1));
    // The outline is drawn once here around all segments, since they paint no border of their own.
    p.drawRoundedRect(r, kRadius, kRadius);
    for (int i = 1; i < m_segments.size(); ++i) {
        // Each divider sits at the left edge of a segment after the first, in this widget's
        // coordinates.
        const double x = m_segments[i]->geometry().left() + 0.5;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
}
