// Texts made in one shared block read exactly as QString::fromUtf8 reads the
// same bytes, outlive the block's maker, and change without touching each
// other.
#include "core/base/text_arena.h"
#include "support/test_main.h"

#include <QtTest>

namespace {
// Stored texts, good and bad: what a row can hold.
const QList<QByteArray> &samples() {
    static const QList<QByteArray> all = {
        QByteArray("plain ASCII"),
        QByteArray("A longer ASCII text that runs over several sixteen-byte pieces."),
        QByteArray("Sixteen bytes...caf\xc3\xa9 after them"),
        QByteArray("Sixteen bytes...\xef\xbb\xbf then a mark"),
        QByteArray("a\0b", 3),
        QByteArray("\xda\xa9\xd8\xa7\xd9\x87\xd8\xb4 \xd8\xaf\xd8\xa7\xd8\xaf\xd9\x86"), // Persian
        QByteArray("Task 2 \xe2\x80\x94 \xe2\x80\x9cquoted\xe2\x80\x9d"),
        QByteArray("emoji \xf0\x9f\x98\x80 end"),
        QByteArray("\xef\xbb\xbf" "after a byte order mark"),
        QByteArray("a mark \xef\xbb\xbf inside"),
        QByteArray("bad \xff byte"),
        QByteArray("cut \xe4\xb8"),
        QByteArray("overlong \xc0\xaf"),
        QByteArray("surrogate \xed\xa0\x80 half"),
        QByteArray("beyond \xf5\x80\x80\x80 range"),
        QByteArray("\x80\x80\x80"),
        QByteArray("x"),
    };
    return all;
}
} // namespace

class TestTextArena : public QObject {
    Q_OBJECT

private slots:
    void readsAsQtDoes() {
        qsizetype room = 0;
        for (const QByteArray &bytes : samples())
            room += bytes.size() + 2;
        std::optional<TextArena> block(std::in_place, room);
        QList<QString> texts;
        for (const QByteArray &bytes : samples())
            texts << block->fromUtf8(bytes.constData(), bytes.size());
        // The texts outlive the block's maker.
        block.reset();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString expected = QString::fromUtf8(samples()[i]);
            QCOMPARE(texts[i], expected);
            QCOMPARE(texts[i].size(), expected.size());
            // Terminated, for callers that read the text as a C string.
            QCOMPARE(texts[i].utf16()[texts[i].size()], u'\0');
        }
        // They were made in the one block.
        QVERIFY(texts.first().data_ptr().isSharedWith(texts.last().data_ptr()));
    }

    // An empty text, and texts that no longer fit, read as Qt reads them.
    void emptyAndFull() {
        TextArena block(8);
        QVERIFY(block.fromUtf8("", 0).isEmpty());
        QVERIFY(!block.fromUtf8("", 0).isNull());
        QVERIFY(block.fromUtf8(nullptr, 0).isNull());
        const QString first = block.fromUtf8("abcd", 4);
        const QString second = block.fromUtf8("efgh", 4);
        QCOMPARE(first, QStringLiteral("abcd"));
        QCOMPARE(second, QStringLiteral("efgh"));
        QVERIFY(!first.data_ptr().isSharedWith(second.data_ptr()));
        TextArena none(0);
        QCOMPARE(none.fromUtf8("\xc3\xa9", 2), QString::fromUtf8("\xc3\xa9"));
    }

    // A changed text gets its own copy; the others stay as they were, also
    // when the changed one is the last left in the block.
    void changesStayApart() {
        std::optional<TextArena> block(std::in_place, 64);
        QString a = block->fromUtf8("first", 5);
        QString b = block->fromUtf8("second", 6);
        QString c = block->fromUtf8("third", 5);
        block.reset();
        a += QStringLiteral(" and more text than the block had room for");
        a[0] = QLatin1Char('F');
        b.truncate(3);
        QCOMPARE(a, QStringLiteral("First and more text than the block had room for"));
        QCOMPARE(b, QStringLiteral("sec"));
        QCOMPARE(c, QStringLiteral("third"));
        // Alone in the block now, c may grow in place over what b and a left.
        a.clear();
        b.clear();
        c += QStringLiteral("!");
        c.append(QString(100, QLatin1Char('x')));
        QCOMPARE(c, QStringLiteral("third!") + QString(100, QLatin1Char('x')));
        c.squeeze();
        QCOMPARE(c.size(), 106);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestTextArena)
#include "tst_base_text_arena.moc"
