#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
TextParagraph block(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(15);
    b.lineHeight = 1.45;
    return b;
}
} // namespace

class TestTextParagraph : public QObject {
    Q_OBJECT
private slots:
    void wrapsAndBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines"); // at 200 px
        QTest::newRow("short") << "A short line." << 1;
        QTest::newRow("line break") << "First\nsecond" << 2;
        // A run without spaces wider than the block wraps anywhere.
        QTest::newRow("unbroken run") << QString(100, QLatin1Char('w')) << -1;
    }
    void wrapsAndBreaks() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        const TextParagraph b = block(text);
        const int got = int(std::round(b.heightForWidth(200) / b.linePitch()));
        if (lines > 0)
            QCOMPARE(got, lines);
        else
            QVERIFY(got > 1 && b.naturalSize().width() > 200);
    }

    // Long paragraphs remember their line counts; whatever was laid out
    // before, each height is the one a fresh layout gives.
    void longTextHeightsMatchAFreshLayout() {
        const QString words = QStringLiteral("word ").repeated(400);
        // The same length, wider letters.
        QString edited = words;
        edited.replace(0, 1000, QStringLiteral("WWWW ").repeated(200));
        TextParagraph bigger = block(words);
        bigger.font = AppTheme::instance().font(22);
        TextParagraph rtl = block(words);
        rtl.direction = Qt::RightToLeft;
        const QList<std::pair<TextParagraph, double>> asked = {
            {block(words), 300}, {block(words), 500}, {block(edited), 300}, {bigger, 300},
            {rtl, 300},          {block(words), 300}, {block(words), 500}, {bigger, 500}};
        for (const auto &[b, width] : asked) {
            TextParagraph fresh = b;
            fresh.formats = {{0, 0, QTextCharFormat()}}; // never remembered
            QCOMPARE(b.heightForWidth(width), fresh.heightForWidth(width));
        }
        QVERIFY(block(words).heightForWidth(300) > block(words).heightForWidth(500));
        QVERIFY(bigger.heightForWidth(300) > block(words).heightForWidth(300));
        QVERIFY(block(edited).heightForWidth(300) > block(words).heightForWidth(300));
    }

    void longTextIsCutWithAnEllipsis_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one word") << QString(1 << 20, QLatin1Char('w'));
        // A surrogate pair at the cut stays whole.
        QTest::newRow("pair at the cut") << QString(TextParagraph::maxChars - 2, QLatin1Char('a')) + QString::fromUtf8("\xf0\x9f\x98\x80") + "tail";
    }
    void longTextIsCutWithAnEllipsis() {
        QFETCH(QString, text);
        const TextParagraph b = block(text);
        const QString shown = b.shownText();
        QVERIFY(shown.size() <= TextParagraph::maxChars);
        QCOMPARE(shown.back(), QChar(0x2026));
        QVERIFY(!shown.at(shown.size() - 2).isHighSurrogate());
        QVERIFY(text.startsWith(shown.chopped(1)));
        // Laid out and painted as cut, formats reaching past the cut included.
        TextParagraph painted = b;
        painted.formats = {{0, int(text.size()), QTextCharFormat()}};
        const double h = painted.heightForWidth(300);
        QVERIFY(h > painted.linePitch());
        QImage img(300, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        painted.color = Qt::black;
        painted.paint(p, QRectF(0, 0, 300, h));
    }
};

QTEST_MAIN(TestTextParagraph)
#include "tst_shared_text_paragraph.moc"
