/*
 * Records which text is painted in which font. TextFontRecorder is a paint device whose
 * TextFontEngine ignores everything but text items, joining runs that a fallback font broke off.
 * record renders a widget tree onto a fresh device and drops icon glyphs; followLiveChange records
 * before and after applying a new family and scale to the app theme, and compareLiveChange checks
 * that each shared text followed. liveChangeFault turns that check, plus an italics check, into a
 * failure message.
 */
#include "support/text_font_recorder.h"

#include "ui/theme/app_theme.h"

#include <QDebug>
#include <QMultiHash>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QTextItem>
#include <QWidget>

class TextFontEngine : public QPaintEngine {
public:
    TextFontEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<TextFontRecorder::Item> items;
    QList<QString> raw; // the untrimmed text of each item
    QPointF runEnd;     // where the last item ended, in its painter's coordinates
    // The painter transform of the last item; a run continues the previous one only under the same
    // transform.
    QTransform transform;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override {
        // A run that a fallback font broke off (an arrow, a dash) continues
        // the one before it: the two make one text.
        const QTransform t = state ? state->transform() : QTransform();
        // Example: an item at x 10 with width 40 sets runEnd to x 50; a next run in the same font
        // on the same baseline at x 50.4 is within 1.0 and joins it, while one at x 52 starts a
        // new item.
        const bool continues = !items.isEmpty() && items.last().font == item.font() && t == transform &&
                               qAbs(p.y() - runEnd.y()) < 0.5 && qAbs(p.x() - runEnd.x()) < 1.0;
        runEnd = QPointF(p.x() + item.width(), p.y());
        transform = t;
        if (continues) {
            // The joined text is kept untrimmed in raw so spaces between runs survive; only the
            // stored item is trimmed.
            raw.last() += item.text();
            items.last().text = raw.last().trimmed();
            return;
        }
        // A whitespace-only run is dropped but has already moved runEnd, so the next run can still
        // join the item before it, without those spaces.
        const QString text = item.text().trimmed();
        if (!text.isEmpty()) {
            items.append({text, item.font()});
            raw.append(item.text());
        }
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
    // Millimetres from pixels at 96 dpi, as 960 px to 254 mm: a 1400 px width reports 1400 * 254 /
    // 960 = 370 mm after integer division.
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
    // expandedTo keeps the device at least 1 x 1 even for a zero-sized widget.
    TextFontRecorder device(widget->size().expandedTo(QSize(1, 1)));
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    QList<Item> out;
    // Icon glyphs are told apart by their font family alone.
    for (const Item &item : device.items())
        if (item.font.family() != QLatin1String("Material Icons"))
            out.append(item);
    return out;
}

int TextFontRecorder::compareLiveChange(const QList<Item> &before, const QList<Item> &after, const QString &oldFamily,
                                        const QString &newFamily, double scale) {
    // A text may be drawn more than once, so each text maps to every font it had after the change,
    // and a before item passes if any of them matches.
    QMultiHash<QString, QFont> now;
    for (const Item &item : after)
        now.insert(item.text, item.font);
    int compared = 0;
    for (const Item &was : before) {
        const QList<QFont> fonts = now.values(was.text);
        // Texts no longer drawn are skipped: they neither fail nor count.
        if (fonts.isEmpty())
            continue;
        // Only texts in the old family must switch; others keep their own. The size must be the
        // old point size times scale within 0.01, so 10 pt at scale 1.5 must become 15 pt.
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

QStringList TextFontRecorder::followLiveChange(QWidget *widget, const QString &family, double scale) {
    return followLiveChange(QList<QWidget *>{widget}, family, scale);
}

QStringList TextFontRecorder::followLiveChange(const QList<QWidget *> &widgets, const QString &family, double scale) {
    // Waits 30 ms and then processes events, so work queued by the theme change runs before
    // recording.
    const auto settle = [] {
        QTest::qWait(30);
        QCoreApplication::processEvents();
    };
    const auto recordAll = [&widgets] {
        QList<Item> items;
        for (QWidget *w : widgets)
            items += record(w);
        return items;
    };
    settle();
    const ThemeSettings was = AppTheme::instance().settings();
    const QList<Item> before = recordAll();
    ThemeSettings now = was;
    now.fontFamily = family;
    now.textScale = scale;
    AppTheme::instance().apply(now);
    settle();
    const QList<Item> after = recordAll();
    // The expected growth is relative to the current scale: going from 1.2 to 1.5 means each size
    // must grow by 1.25.
    if (compareLiveChange(before, after, was.fontFamily, family, scale / was.textScale) < 0)
        return {};
    QSet<QString> drawn;
    for (const Item &item : after)
        drawn.insert(item.text);
    QStringList compared;
    // The result follows the order of `before` and repeats a text that was drawn more than once.
    for (const Item &item : before)
        if (drawn.contains(item.text))
            compared.append(item.text);
    return compared;
}

QStringList TextFontRecorder::italicTexts(const QList<QWidget *> &widgets) {
    QStringList out;
    for (QWidget *w : widgets)
        for (const Item &item : record(w))
            if (item.font.italic())
                out.append(item.text);
    return out;
}

QString TextFontRecorder::liveChangeFault(const QList<QWidget *> &widgets, const QStringList &texts,
                                          const QStringList &italic) {
    // Uses the default family and scale, which leaves the theme changed for the rest of the test.
    const QStringList compared = followLiveChange(widgets);
    for (const QString &text : texts)
        if (!compared.contains(text))
            return text + QStringLiteral(" not compared; compared: ") + compared.join(QStringLiteral(" | "));
    // Italics are read after the change, so they are checked in the new family and scale.
    const QStringList drawnItalic = italicTexts(widgets);
    for (const QString &text : italic)
        if (!drawnItalic.contains(text))
            return text + QStringLiteral(" is not in italics");
    return {};
}
