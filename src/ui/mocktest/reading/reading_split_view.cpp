/*
 * Places the reading test's passage and question panes either side by side with a handle between
 * them, or one at a time under a Passage / Questions toggle. The view only shows state: the ratio,
 * the hidden flag, split mode and the chosen pane come from the owner through setState, setSplit
 * and setPane. Gestures (dragging the handle, clicking the chevron, picking a pane) go out through
 * the Callbacks and change nothing here until the owner sets the new state. Every setter and
 * resize ends in place(), which computes all geometry. The handle holds the chevron button and
 * reads the view's hidden flag for its cursor, icon and layout.
 */
#include "ui/mocktest/reading/reading_split_view.h"

#include "core/mocktest/reading/reading_sitting.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/segmented_button.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The chevron that hides and shows the questions, on a tinted rounded box.
class ToggleButton : public QAbstractButton {
public:
    // trackKeyboardFocus pairs with showsFocusRing in paintEvent, which decides whether the focus
    // ring is drawn.
    explicit ToggleButton(QWidget *parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("toggleQuestions"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(28, 44);
        trackKeyboardFocus(this);
    }
    // This shadows QWidget::setHidden without overriding it: through a ToggleButton pointer it
    // sets the chevron and tooltip, but through a QWidget pointer the button itself would be
    // hidden.
    void setHidden(bool hidden) {
        m_hidden = hidden;
        const QString tip = hidden ? QStringLiteral("Show questions") : QStringLiteral("Hide questions");
        setToolTip(tip);
        setAccessibleName(tip);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor blue = MockTestColors::reading();
        p.setPen(Qt::NoPen);
        // A stronger tint while pressed (alpha 90 against 56).
        p.setBrush(withAlpha(blue, isDown() ? 90 : 56));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        // The 28 px icon sits 8 px down in the 44 px box, which centres it: (44 − 28) / 2 = 8.
        Icons::paint(p, QRectF(0, 8, 28, 28), m_hidden ? Icons::ChevronLeft : Icons::ChevronRight, blue);
        if (showsFocusRing(this)) {
            p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        }
    }
    // Keys that clickOnEnter does not take go to the base button.
    void keyPressEvent(QKeyEvent *e) override {
        if (!clickOnEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }

private:
    bool m_hidden = false;
};

// The 30 px strip between the panes; it takes the drags while the questions show.
class Handle : public QWidget {
public:
    // The toggle is reparented to the handle so it moves with it when place() repositions the
    // handle.
    Handle(ReadingSplitView *split, QAbstractButton *toggle)
        : QWidget(split), m_split(split), m_toggle(toggle) {
        setObjectName(QStringLiteral("splitHandle"));
        toggle->setParent(this);
    }
    std::function<void(double)> onDrag;

    // While the questions are hidden the arrow cursor shows, because presses and drags are ignored
    // then.
    void refresh() {
        setCursor(m_split->questionsHidden() ? Qt::ArrowCursor : Qt::SplitHCursor);
        placeToggle();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const bool dark = AppThemeColors(this).isDark();
        const QColor blue = MockTestColors::reading();
        p.fillRect(rect(), withAlpha(blue, dark ? 77 : 41));
        p.fillRect(QRect(0, 0, 1, height()), withAlpha(blue, 140));
        p.fillRect(QRect(width() - 1, 0, 1, height()), withAlpha(blue, 140));
        // The drag indicator is drawn only while the questions show; when they are hidden the
        // chevron alone is centred.
        if (!m_split->questionsHidden())
            Icons::paint(p, QRectF((width() - 26) / 2.0, dragIconTop(), 26, 26), Icons::DragIndicator, blue);
    }
    void resizeEvent(QResizeEvent *) override { placeToggle(); }
    // Global coordinates are used because the handle itself moves once the owner applies a new
    // ratio, so a local position would shift under the pointer; -1 means no drag.
    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() == Qt::LeftButton && !m_split->questionsHidden())
            m_lastX = e->globalPosition().x();
    }
    // A move without a press on this handle, or while hidden, is not a drag.
    void mouseMoveEvent(QMouseEvent *e) override {
        if (m_lastX < 0 || m_split->questionsHidden())
            return;
        // dx is measured from the previous move, not from the press: pointer at 500, then 510,
        // then 515 gives onDrag(10), then onDrag(5).
        const double dx = e->globalPosition().x() - m_lastX;
        m_lastX = e->globalPosition().x();
        if (onDrag)
            onDrag(dx);
    }
    // Any release ends the drag.
    void mouseReleaseEvent(QMouseEvent *) override { m_lastX = -1; }

private:
    // The icon (26) and a gap of 12 over the toggle, centred as a group.
    double groupHeight() const { return m_split->questionsHidden() ? m_toggle->height() : 26 + 12 + m_toggle->height(); }
    // With a height of 600 and the 44 px toggle, the group is 26 + 12 + 44 = 82, so the icon's top
    // is (600 − 82) / 2 = 259.
    double dragIconTop() const { return (height() - groupHeight()) / 2.0; }
    void placeToggle() {
        // The toggle sits 38 (icon 26 plus gap 12) below the group's top: 259 + 38 = 297 in that
        // example; when hidden, the group is the toggle alone, at (600 − 44) / 2 = 278.
        const int top = int((height() - groupHeight()) / 2.0 + (m_split->questionsHidden() ? 0 : 38));
        m_toggle->move((width() - m_toggle->width()) / 2, top);
    }

    ReadingSplitView *m_split;
    QAbstractButton *m_toggle;
    double m_lastX = -1;
};
} // namespace

ReadingSplitView::ReadingSplitView(Callbacks callbacks, QWidget *parent)
    : QWidget(parent), m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("readingSplitView"));
    m_toggleRow = new QWidget(this);
    auto *row = new QVBoxLayout(m_toggleRow);
    row->setContentsMargins(16, 10, 16, 4);
    // Starts on the Passage pane (0); a click only reports through paneChosen, and setPane stores
    // the choice and reselects the toggle.
    m_paneToggle = new SegmentedButton({QStringLiteral("Passage"), QStringLiteral("Questions")}, 0,
                                       [this](int pane) {
                                           if (m_callbacks.paneChosen)
                                               m_callbacks.paneChosen(pane);
                                       },
                                       m_toggleRow);
    m_paneToggle->setObjectName(QStringLiteral("paneToggle"));
    m_paneToggle->setIcons({Icons::Article, Icons::Checklist});
    row->addWidget(m_paneToggle);

    auto *toggle = new ToggleButton(this);
    m_toggle = toggle;
    auto *handle = new Handle(this, toggle);
    // The new ratio comes from ReadingSitting::draggedRatio, applied to the current ratio and
    // shared width; it takes effect only when the owner passes it back through setState.
    handle->onDrag = [this](double dx) {
        if (m_callbacks.ratioChanged)
            m_callbacks.ratioChanged(ReadingSitting::draggedRatio(m_ratio, dx, available()));
    };
    m_handle = handle;
    connect(m_toggle, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.toggleQuestions)
            m_callbacks.toggleQuestions();
    });
    // Sets the first tooltip and accessible name.
    toggle->setHidden(false);
}

// place() does nothing to the panes until both are set.
void ReadingSplitView::setPanes(QWidget *passage, QWidget *questions) {
    m_passage = passage;
    m_questions = questions;
    place();
}

void ReadingSplitView::setSplit(bool split) {
    m_split = split;
    place();
}

void ReadingSplitView::setState(double ratio, bool questionsHidden) {
    m_ratio = ratio;
    m_hidden = questionsHidden;
    // The casts hold because the constructor creates m_toggle as a ToggleButton and m_handle as a
    // Handle.
    static_cast<ToggleButton *>(m_toggle)->setHidden(questionsHidden);
    static_cast<Handle *>(m_handle)->refresh();
    place();
}

void ReadingSplitView::setPane(int pane) {
    m_pane = pane;
    m_paneToggle->setSelected(pane);
    place();
}

void ReadingSplitView::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    place();
}

// The toggle row and the handle get their visibility first, even before any panes are set.
void ReadingSplitView::place() {
    m_toggleRow->setVisible(!m_split);
    m_handle->setVisible(m_split);
    if (!m_passage || !m_questions)
        return;
    if (!m_split) {
        // One pane is at most 1080 wide and centred: in a 1400 px view, w = 1080 and x = 160.
        const int w = std::min(width(), onePaneMaxWidth);
        const int x = (width() - w) / 2;
        const int top = m_toggleRow->sizeHint().height();
        m_toggleRow->setGeometry(x, 0, w, top);
        QWidget *shown = m_pane == 0 ? m_passage : m_questions;
        QWidget *other = m_pane == 0 ? m_questions : m_passage;
        other->hide();
        shown->setGeometry(x, top, w, std::max(0, height() - top));
        shown->show();
        return;
    }
    const int a = available();
    // Width 1030 gives 1000 to share; ratio 0.4 puts the handle at 400–430 and the questions in
    // the remaining 600. Hidden: left = 1000, so the handle is at the right edge and the questions
    // get 0 width.
    const int left = m_hidden ? a : int(std::lround(m_ratio * a));
    m_passage->setGeometry(0, 0, left, height());
    m_passage->show();
    m_handle->setGeometry(left, 0, handleWidth, height());
    m_questions->setGeometry(left + handleWidth, 0, std::max(0, width() - left - handleWidth), height());
    // Hidden questions keep their geometry and are only hidden, so showing them again needs no new
    // layout beyond place().
    m_questions->setVisible(!m_hidden);
}
