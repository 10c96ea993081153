#include "support/text_font_recorder.h"

#include <QDebug>
#include <QMultiHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

class TextFontEngine : public QPaintEngine {
public:
    TextFontEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<TextFontRecorder::Item> items;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override {
        const QString text = item.text().trimmed();
        if (!text.isEmpty())
            items.append({text, item.font()});
    }
    Type type() const override { return QPaintEngine::User; }
};

TextFontRecorder::TextFontRecorder(QSize size) : m_size(size), m_engine(std::make_unique<TextFontEngine>()) {}
TextFontRecorder::~TextFontRecorder() = default;

QPaintEngine *TextFontRecorder::paintEngine() const { return m_engine.get(); }
const QList<TextFontRecorder::Item> &TextFontRecorder::items() const { return m_engine->items; }

int TextFontRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmWidthMM: return m_size.width() * 254 / 960;
    case PdmHeightMM: return m_size.height() * 254 / 960;
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

QList<TextFontRecorder::Item> TextFontRecorder::record(QWidget *widget) {
    TextFontRecorder device(widget->size().expandedTo(QSize(1, 1)));
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    QList<Item> out;
    for (const Item &item : device.items())
        if (item.font.family() != QLatin1String("Material Icons"))
            out.append(item);
    return out;
}

int TextFontRecorder::compareLiveChange(const QList<Item> &before, const QList<Item> &after, const QString &oldFamily,
                                        const QString &newFamily, double scale) {
    QMultiHash<QString, QFont> now;
    for (const Item &item : after)
        now.insert(item.text, item.font);
    int compared = 0;
    for (const Item &was : before) {
        const QList<QFont> fonts = now.values(was.text);
        if (fonts.isEmpty())
            continue;
        const QString family = was.font.family() == oldFamily ? newFamily : was.font.family();
        bool followed = false;
        for (const QFont &f : fonts)
            followed = followed || (f.family() == family && qAbs(f.pointSizeF() - was.font.pointSizeF() * scale) < 0.01);
        if (!followed) {
            qWarning() << "text" << was.text << "was" << was.font << "now" << fonts;
            return -1;
        }
        ++compared;
    }
    return compared;
}
