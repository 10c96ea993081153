/*
 * Implements the shared painting and focus helpers of custom controls. InkRipple runs two
 * animations: a grow that starts on press, and a fade that waits for both the release and the end
 * of the grow; each step repaints the host. Soft shadows are blurred once into an alpha mask,
 * tinted and cached, then drawn as nine stretched slices or whole. Two event filters keep focus
 * state: one marks each tracked widget at focus in, and one on the application notes whether the
 * last press was a key.
 */
#include "ui/shared/ink.h"

#include <QAbstractButton>
#include <QCache>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWidget>
#include <cmath>

QColor lerpColor(const QColor &a, const QColor &b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto mix = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}

InkRipple::InkRipple(QWidget *host)
    : QObject(host), m_host(host), m_growAnim(new QVariantAnimation(this)), m_fadeAnim(new QVariantAnimation(this)) {
    m_growAnim->setStartValue(0.0);
    m_growAnim->setEndValue(1.0);
    // The grow eases out over 260 ms; the fade below runs linearly over 220 ms.
    m_growAnim->setDuration(260);
    m_growAnim->setEasingCurve(QEasingCurve::OutCubic);
    m_fadeAnim->setStartValue(1.0);
    m_fadeAnim->setEndValue(0.0);
    m_fadeAnim->setDuration(220);
    connect(m_growAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_grow = v.toDouble();
        if (m_host)
            m_host->update();
    });
    connect(m_fadeAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toDouble();
        if (m_host)
            m_host->update();
    });
    connect(m_growAnim, &QVariantAnimation::finished, this, [this] {
        // A fade waits for the release; if the release came first, release() left the fade to this
        // handler, so the circle always reaches full size before fading.
        if (!m_down)
            m_fadeAnim->start();
    });
}

void InkRipple::press(QPointF pos) {
    m_center = pos;
    m_down = true;
    // Full opacity again and the grow restarted from zero, so a press during an earlier fade
    // starts a fresh ripple.
    m_opacity = 1.0;
    m_fadeAnim->stop();
    m_growAnim->stop();
    m_growAnim->start();
}

void InkRipple::release() {
    m_down = false;
    if (m_growAnim->state() != QAbstractAnimation::Running)
        m_fadeAnim->start();
}


void InkRipple::paint(QPainter &p, const QPainterPath &shape, const QColor &color) const {
    if (m_opacity <= 0.0 || !m_host)
        return;
    const QRectF r = shape.boundingRect();
    // Measures to the bounding box corner farthest from the press point, so a fully grown circle
    // covers the whole shape wherever it was pressed.
    const double far = std::max({QLineF(m_center, r.topLeft()).length(), QLineF(m_center, r.topRight()).length(),
                                 QLineF(m_center, r.bottomLeft()).length(), QLineF(m_center, r.bottomRight()).length()});
    QColor c = color;
    c.setAlphaF(float(c.alphaF() * m_opacity));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(shape, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The circle starts at 15% of that reach; a 40 by 40 shape pressed at its centre reaches about
    // 28.3, so the radius grows from about 4.2 to 28.3.
    const double radius = far * (0.15 + 0.85 * m_grow);
    p.drawEllipse(m_center, radius, radius);
    p.restore();
}

namespace {
// Three box blurs approximate a gaussian; only the alpha channel matters.
// Rows are found from the image's bits once: scanLine() checks for a detach
// on every call, which cost more than the blur itself.
void boxBlurAlpha(QImage &img, int radius) {
    if (radius < 1)
        return;
    const int w = img.width(), h = img.height();
    uchar *bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    auto at = [bits, stride](int y) { return bits + y * stride; };
    std::vector<int> line(std::max(w, h));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uchar *row = at(y);
            int sum = 0;
            // Sums the window around the first pixel, repeating the edge pixel for positions
            // outside the image.
            for (int x = -radius; x <= radius; ++x)
                sum += row[std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                // Results go to line first because the sliding sum still needs the row's unblurred
                // values; each step adds the pixel entering on the right and drops the one leaving
                // on the left.
                line[x] = sum / (2 * radius + 1);
                sum += row[std::min(x + radius + 1, w - 1)] - row[std::max(x - radius, 0)];
            }
            for (int x = 0; x < w; ++x)
                row[x] = uchar(line[x]);
        }
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += at(std::clamp(y, 0, h - 1))[x];
            for (int y = 0; y < h; ++y) {
                line[y] = sum / (2 * radius + 1);
                sum += at(std::min(y + radius + 1, h - 1))[x] - at(std::max(y - radius, 0))[x];
            }
            for (int y = 0; y < h; ++y)
                at(y)[x] = uchar(line[y]);
        }
    }
}
} // namespace

namespace {
// The blurred shadow of a rounded rectangle of the given size, tinted.
QImage shadowImage(QSizeF size, double radius, double blur, const QColor &color) {
    // The mask is padded by the blur on every side so the blurred edge has room.
    const int pad = int(std::ceil(blur));
    QImage mask(QSize(int(std::ceil(size.width())) + 2 * pad, int(std::ceil(size.height())) + 2 * pad),
                QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.setPen(Qt::NoPen);
        mp.setBrush(Qt::black);
        mp.drawRoundedRect(QRectF(pad, pad, size.width(), size.height()), radius, radius);
    }
    // A blur of b spreads roughly b / 2 each way.
    boxBlurAlpha(mask, std::max(1, int(blur / 3.0)));
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    QPainter tp(&tinted);
    tp.drawImage(0, 0, mask);
    // SourceIn keeps the mask's alpha and takes the colour, so the result is the shape's blurred
    // outline in that tint.
    tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tp.fillRect(tinted.rect(), color);
    return tinted;
}
} // namespace

void paintSoftShadow(QPainter &p, const QRectF &rect, double radius, const QColor &color, double dy, double blur) {
    if (rect.isEmpty() || color.alpha() == 0)
        return;
    const int pad = int(std::ceil(blur));
    // Away from the corners a shadow is the same all along each edge, so one
    // small shadow, cut in nine and its middle stretched, serves every size.
    const int corner = int(std::ceil(radius)) + 2 * pad;
    const double smallSide = 2 * corner + 1;
    static QCache<QString, QImage> cache(32);
    // Only rects at least as large as the small shape in both directions use the slices; the key
    // leaves out the rect's size, so one image serves all of them.
    if (rect.width() >= smallSide && rect.height() >= smallSide) {
        const QString key = QStringLiteral("n%1r%2b%3c%4").arg(smallSide).arg(radius).arg(blur).arg(color.rgba());
        QImage *img = cache.object(key);
        if (!img) {
            img = new QImage(shadowImage(QSizeF(smallSide, smallSide), radius, blur, color));
            cache.insert(key, img);
        }
        const double edge = corner + pad; // the part of each side that holds a corner
        const double mid = 1;             // the stretched middle of the small shadow
        const QRectF target = rect.adjusted(-pad, -pad + dy, pad, pad + dy);
        const double xs[] = {0, edge, edge + mid, edge + mid + edge};
        const double ys[] = {0, edge, edge + mid, edge + mid + edge};
        const double xt[] = {target.left(), target.left() + edge, target.right() - edge, target.right()};
        const double yt[] = {target.top(), target.top() + edge, target.bottom() - edge, target.bottom()};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                if (row != 1 || col != 1) // the middle lies under the opaque shape
                    p.drawImage(QRectF(QPointF(xt[col], yt[row]), QPointF(xt[col + 1], yt[row + 1])), *img,
                            QRectF(QPointF(xs[col], ys[row]), QPointF(xs[col + 1], ys[row + 1])));
        return;
    }
    const QString key = QStringLiteral("%1x%2r%3b%4c%5").arg(rect.width()).arg(rect.height()).arg(radius).arg(blur).arg(color.rgba());
    QImage *img = cache.object(key);
    if (!img) {
        img = new QImage(shadowImage(rect.size(), radius, blur, color));
        cache.insert(key, img);
    }
    p.drawImage(QPointF(rect.left() - pad, rect.top() - pad + dy), *img);
}

namespace {
class FocusReasonFilter : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            // Tab, Backtab and shortcut focus count as keyboard; a click or any other reason
            // clears the mark, and returning false lets the event through.
            o->setProperty("keyboardFocus", r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
                                                r == Qt::ShortcutFocusReason);
        }
        return false;
    }
};

// Notes whether the user's last press came from the keyboard or a pointer.
class InputKindFilter : public QObject {
public:
    bool keyboard = false;
    bool eventFilter(QObject *, QEvent *e) override {
        switch (e->type()) {
        case QEvent::KeyPress: keyboard = true; break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin: keyboard = false; break;
        default: break;
        }
        return false;
    }
};

InputKindFilter *inputKind() {
    static InputKindFilter *filter = [] {
        auto *f = new InputKindFilter;
        // Installed on the application, it sees every key and mouse press in the process; it is
        // created on first use and never deleted.
        qApp->installEventFilter(f);
        return f;
    }();
    return filter;
}
} // namespace

void trackKeyboardFocus(QWidget *w) {
    static FocusReasonFilter *filter = new FocusReasonFilter;
    // One shared filter serves every tracked widget; calling inputKind here puts the application
    // filter in place before keyboardInUse is asked.
    w->installEventFilter(filter);
    inputKind();
}

bool keyboardInUse() { return inputKind()->keyboard; }

Qt::FocusReason keyboardAwareReason() { return keyboardInUse() ? Qt::TabFocusReason : Qt::OtherFocusReason; }

bool showsFocusRing(const QWidget *w) { return w->hasFocus() && w->property("keyboardFocus").toBool(); }

void restoreFocus(QWidget *w) {
    // Read before setFocus, because a focus in with OtherFocusReason makes the filter clear the
    // mark.
    const bool keyboard = w->property("keyboardFocus").toBool();
    w->setFocus(Qt::OtherFocusReason);
    if (keyboard) {
        w->setProperty("keyboardFocus", true);
        w->update();
    }
}

bool clickOnEnter(QAbstractButton *button, const QKeyEvent *e) {
    // Only plain Return or Enter count; the keypad modifier is allowed because the keypad Enter
    // carries it.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || e->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (!button->isEnabled())
        return false;
    // Held down, it presses once, as Space does.
    if (!e->isAutoRepeat())
        button->animateClick();
    return true;
}
