#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QPainter;
class QPainterPath;
class QVariantAnimation;
class QWidget;

// Linear blend of two colours, t in [0, 1].
QColor lerpColor(const QColor &a, const QColor &b, double t);

// The tap ripple of custom-painted controls: a circle that grows from the
// press point and fades after release, painted inside the control's shape.
class InkRipple : public QObject {
    Q_OBJECT
public:
    explicit InkRipple(QWidget *host);
    void press(QPointF pos);
    void release();
    void paint(QPainter &p, const QPainterPath &shape, const QColor &color) const;

private:
    QPointer<QWidget> m_host;
    QPointF m_center;
    double m_grow = 0;
    double m_opacity = 0;
    bool m_down = false;
    QVariantAnimation *m_growAnim;
    QVariantAnimation *m_fadeAnim;
};

// Drop shadow of an opaque rounded rectangle, blurred once and cached; the
// part the shape itself covers may be left unpainted.
void paintSoftShadow(QPainter &p, const QRectF &rect, double radius, const QColor &color, double dy, double blur);

// Focus rings show only when focus came from the keyboard, not from a click.
void trackKeyboardFocus(QWidget *w);
bool showsFocusRing(const QWidget *w);
// Whether the user's last press was a key (not a click or a touch): focus the
// app moves by itself then shows its ring, as if Tab had moved it.
bool keyboardInUse();
// The Tab reason while the keyboard is in use, else the plain one.
Qt::FocusReason keyboardAwareReason();
// Gives w the focus back (after a sheet or dialog over it closed), with its
// focus ring when it had the focus from the keyboard before.
void restoreFocus(QWidget *w);

// Space presses every button; desktop buttons take Enter and Return as well.
// Returns true when it took the key (a key held down presses only once).
bool clickOnEnter(QAbstractButton *button, const QKeyEvent *e);
