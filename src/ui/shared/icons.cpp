#include "ui/shared/icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Icons {
namespace {
const QString kFamily = QStringLiteral("Material Icons");

bool ensureLoaded() {
    static const bool loaded = [] {
        if (QFontDatabase::hasFamily(kFamily))
            return true;
        const QString path =
            QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
        return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
    }();
    return loaded;
}
} // namespace

bool available() { return ensureLoaded(); }

void paint(QPainter &p, const QRectF &rect, Glyph glyph, const QColor &color, bool outlined) {
    ensureLoaded();
    const double size = std::min(rect.width(), rect.height());
    QFont font(kFamily);
    font.setPixelSize(std::max(1, int(std::round(size))));
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetricsF fm(font);
    const QString text{QChar(char16_t(glyph))};
    const double advance = fm.horizontalAdvance(text);
    const QPointF baseline(rect.center().x() - advance / 2.0, rect.center().y() + (fm.ascent() - fm.descent()) / 2.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (!outlined) {
        p.setPen(color);
        p.setFont(font);
        p.drawText(baseline, text);
    } else {
        QPainterPath path;
        path.addText(baseline, font, text);
        QPen pen(color, std::max(1.2, size / 14.0));
        pen.setJoinStyle(Qt::RoundJoin);
        p.strokePath(path, pen);
    }
    p.restore();
}

QIcon icon(Glyph glyph, const QColor &color, int size, bool outlined) {
    // Lists ask for the same few icons over and over; draw each once.
    static QHash<QString, QIcon> cache;
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(int(glyph)).arg(color.rgba()).arg(size).arg(outlined);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QIcon result;
    for (int scale : {1, 2}) {
        QPixmap pm(size * scale, size * scale);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            paint(p, QRectF(0, 0, size * scale, size * scale), glyph, color, outlined);
        }
        pm.setDevicePixelRatio(scale);
        result.addPixmap(pm);
    }
    cache.insert(key, result);
    return result;
}
} // namespace Icons
