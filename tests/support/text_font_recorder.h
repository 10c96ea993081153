#pragma once

#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;
class TextFontEngine;

// A paint device that keeps the text and font of every text item drawn on it.
// Rendering a widget tree onto it shows which font each visible text is
// really painted in, whether a label draws it or a control paints it itself.
class TextFontRecorder : public QPaintDevice {
public:
    struct Item {
        QString text;
        QFont font;
    };

    explicit TextFontRecorder(QSize size = {1400, 2400});
    ~TextFontRecorder() override;

    QPaintEngine *paintEngine() const override;
    const QList<Item> &items() const;
    // Renders the widget and its children (the visible ones) and returns the
    // texts, icon glyphs left out.
    static QList<Item> record(QWidget *widget);

    // Texts recorded before and after a live change of family and text scale:
    // every text drawn both times is now in the new family (one that was set
    // in another family keeps it) and `scale` times as large. Returns how
    // many texts were compared, or -1 after a warning naming the first text
    // that did not follow.
    static int compareLiveChange(const QList<Item> &before, const QList<Item> &after, const QString &oldFamily,
                                 const QString &newFamily, double scale);

    // Renders the widget, switches the app theme live from the family and
    // text scale it has now to `family` at `scale`, lets queued work run,
    // renders again and compares. Returns the texts that were compared, or
    // an empty list after a warning naming the first text that did not
    // follow. The theme is left changed.
    static QStringList followLiveChange(QWidget *widget, const QString &family = QStringLiteral("Lato"),
                                        double scale = 1.5);
    // The same over several widgets, such as a scrolled body and the bar above it.
    static QStringList followLiveChange(const QList<QWidget *> &widgets, const QString &family = QStringLiteral("Lato"),
                                        double scale = 1.5);

    // The texts the widgets draw in an italic font.
    static QStringList italicTexts(const QList<QWidget *> &widgets);

    // Follows a live change (as above) and says what went wrong, for a test's
    // failure message: one of `texts` that was not compared, or one of
    // `italic` no longer drawn in italics. Empty when all is well.
    static QString liveChangeFault(const QList<QWidget *> &widgets, const QStringList &texts,
                                   const QStringList &italic = {});

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<TextFontEngine> m_engine;
};
