#include "ui/settings/flag_icon.h"

#include "ui/shared/icons.h"
#include "ui/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <cmath>

static void initFlagAssets() { Q_INIT_RESOURCE(quillet_ui_assets); }

FlagIcon::FlagIcon(VocabLanguage language, double size, QWidget *parent)
    : QWidget(parent), m_language(language), m_size(size) {
    // A function-local static is initialised on the first construction only, so the resource
    // bundle is registered once; the comma operator runs the call and yields true.
    static const bool assetsReady = (initFlagAssets(), true);
    Q_UNUSED(assetsReady);
    // Fractional sizes round up, so a 30.5 side gives a 31×31 widget, while painting still uses
    // the exact m_size.
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
    // Clicks pass through to the parent, so a chip that holds the flag receives them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (language != VocabLanguage::none)
        setAccessibleName(language.englishName() + QStringLiteral(" flag"));
}

QString FlagIcon::assetFor(VocabLanguage language) {
    if (language == VocabLanguage::none)
        return {};
    return QStringLiteral(":/Assets/flags/") + language.code() + QStringLiteral(".svg");
}

QSize FlagIcon::sizeHint() const { return {int(std::ceil(m_size)), int(std::ceil(m_size))}; }

void FlagIcon::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = m_size;
    const QString asset = assetFor(m_language);
    if (!asset.isEmpty()) {
        QSvgRenderer svg(asset);
        QSizeF size = svg.defaultSize();
        // An SVG with no declared size falls back to a 3:2 shape; at s = 30 that scales to 30×20,
        // placed at y = 5.
        if (size.isEmpty())
            size = QSizeF(3, 2);
        // Scaled to fit inside and centred, with slightly rounded corners.
        size.scale(s, s, Qt::KeepAspectRatio);
        const QRectF target((s - size.width()) / 2, (s - size.height()) / 2, size.width(), size.height());
        QPainterPath clip;
        clip.addRoundedRect(target, s * 0.08, s * 0.08);
        p.setClipPath(clip);
        svg.render(&p, target);
        p.setClipping(false);
        // The faint outline is stroked after clipping is turned off, so the clip path does not cut
        // it in half.
        p.setPen(QPen(QColor(0, 0, 0, 40), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(clip);
        return;
    }
    const ColorScheme &scheme = AppTheme::instance().scheme(isDarkContext(this));
    // The card is 0.72 s tall and centred vertically; at s = 30 it is 21.6 high, starting at y =
    // 4.2.
    const QRectF card(0, (s - 0.72 * s) / 2, s, 0.72 * s);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(scheme.surface);
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 0.13 * s, 0.13 * s);
    const double eye = 0.44 * s;
    Icons::paint(p, QRectF((s - eye) / 2, (s - eye) / 2, eye, eye), Icons::VisibilityOff, scheme.outline);
}
