#include "ui/shared/icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <cmath>

namespace Icons {
namespace {
const QString kFamily = QStringLiteral("Material Icons");
const QString kFile = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

// The packaged font file, read once and kept apart from the font database:
// asking the database for the family costs a fontconfig match for every icon
// size, and where the package's WOFF2 copy is listed too the database may
// pick that one and unpack it first, which took longer than all the rest of
// the first frame's icons.
//
// Mapped, not read: the font's pages stay the file's, and those no icon
// touches are never loaded. Kept to the end of the process: font engines must
// not outlive FreeType's teardown at exit.
const QRawFont &fileFont() {
    static QFile *file = new QFile(kFile);
    static const QRawFont *font = [] {
        const uchar *bytes = file->open(QIODevice::ReadOnly) ? file->map(0, file->size()) : nullptr;
        if (!bytes)
            return new QRawFont(kFile, 24);
        return new QRawFont(QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(file->size())), 24);
    }();
    return *font;
}

// The file's font at one pixel size; each size made once.
const QRawFont &fileFont(int pixelSize) {
    static auto *sizes = new QHash<int, QRawFont>;
    auto it = sizes->find(pixelSize);
    if (it == sizes->end()) {
        QRawFont sized = fileFont();
        sized.setPixelSize(pixelSize);
        it = sizes->insert(pixelSize, sized);
    }
    return *it;
}

bool ensureLoaded() {
    static const bool loaded = [] {
        if (fileFont().isValid())
            return true;
        if (QFontDatabase::hasFamily(kFamily))
            return true;
        return QFile::exists(kFile) && QFontDatabase::addApplicationFont(kFile) >= 0;
    }();
    return loaded;
}

// Where text drawn at point puts its glyphs: on the 1/64 pixel grid.
QPointF onGlyphGrid(QPointF point) { return {std::trunc(point.x() * 64) / 64, std::trunc(point.y() * 64) / 64}; }
} // namespace

bool available() { return ensureLoaded(); }

void paint(QPainter &p, const QRectF &rect, Glyph glyph, const QColor &color, bool outlined) {
    ensureLoaded();
    const double size = std::min(rect.width(), rect.height());
    const int pixelSize = std::max(1, int(std::round(size)));
    if (fileFont().isValid()) {
        const QRawFont &font = fileFont(pixelSize);
        const QList<quint32> index = font.glyphIndexesForString(QString{QChar(char16_t(glyph))});
        if (index.size() != 1)
            return;
        const double advance = font.advancesForGlyphIndexes(index).value(0).x();
        const QPointF baseline = onGlyphGrid(QPointF(rect.center().x() - advance / 2.0,
                                                     rect.center().y() + (font.ascent() - font.descent()) / 2.0));
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        if (!outlined) {
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes(index);
            run.setPositions({QPointF(0, 0)});
            p.setPen(color);
            p.drawGlyphRun(baseline, run);
        } else {
            QPen pen(color, std::max(1.2, size / 14.0));
            pen.setJoinStyle(Qt::RoundJoin);
            p.strokePath(font.pathForGlyph(index.front()).translated(baseline), pen);
        }
        p.restore();
        return;
    }
    QFont font(kFamily);
    font.setPixelSize(pixelSize);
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
