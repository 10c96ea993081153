/*
 * Checks the jsonReader functions against Qt's QJsonDocument: for every input, whether the reader
 * accepts the text and the value it builds must match Qt's, with types compared as well as values.
 * ArrayReader must hand out an array's elements two per call and end with the same list. textArray
 * and objectArray, which read stored lists of texts and arrays of records, are each run both
 * without and with a TextArena block. The order of objectArray's callbacks is checked too: one
 * reserve call, then a start for every element, then one call per member.
 */
#include "core/base/json_reader.h"
#include "core/base/text_arena.h"
#include "core/content/vocab_files.h"
#include "support/test_main.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// Equal values of the same types all the way down (QVariant's own == lets a
// whole number equal a real).
bool same(const QVariant &a, const QVariant &b) {
    // An integer and a real of the same value have different type ids, so a reader that gives 1.0
    // where Qt gives 1 fails here.
    if (a.typeId() != b.typeId())
        return false;
    // Lists are compared element by element through same itself, so the type check reaches nested
    // values too.
    if (a.typeId() == QMetaType::QVariantList) {
        const QVariantList x = a.toList(), y = b.toList();
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), same);
    }
    if (a.typeId() == QMetaType::QVariantMap) {
        const QVariantMap x = a.toMap(), y = b.toMap();
        // A QVariantMap iterates in key order, so once the key lists are equal the two iterations
        // line up value for value.
        return x.keys() == y.keys() && std::equal(x.begin(), x.end(), y.begin(), same);
    }
    return a == b;
}

// The reference every reading is measured against: Qt's value, or none as soon as Qt reports any
// parse error.
std::optional<QVariant> qtReading(const QByteArray &text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return doc.toVariant();
}

// An array of objects as objectArray hands it out, each object's members
// sorted by key (Qt's reader sorts them), or none when it turns the text down.
std::optional<QStringList> objectsRead(const QByteArray &text, TextArena *texts) {
    QStringList objects;
    QStringList members;
    // The members of one object are sorted and joined with ';' into one string, so member order
    // drops out, as it does in objectsByQt.
    auto flush = [&] {
        members.sort();
        objects << members.join(QLatin1Char(';'));
        members.clear();
    };
    // The start callback fires before each element, so the previous element is flushed only when
    // the next one starts, and the last one after objectArray returns; an empty array leaves
    // started false and gives no objects.
    bool started = false;
    const bool ok = jsonReader::objectArray(
        text.constData(), std::size_t(text.size()), [](std::size_t) {},
        [&] {
            if (started)
                flush();
            started = true;
        },
        [&](std::string_view key, const jsonReader::Value &value) {
            // Each member is written as key=text|texts; "(none)" marks a value with no text, so
            // the member "l":["a",3] becomes "l=(none)|a,", because the number in the list reads
            // as "".
            members << QString::fromUtf8(key.data(), qsizetype(key.size())) + "=" + value.text().value_or("(none)") + "|"
                           + value.texts().join(',');
        },
        texts);
    // A rejected text gives none, whatever the callbacks collected before the rejection.
    if (!ok)
        return std::nullopt;
    if (started)
        flush();
    return objects;
}

// The same as Qt's reader gives it: a text member's text, a list's texts.
std::optional<QStringList> objectsByQt(const QByteArray &text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    // Any text Qt rejects, and any top-level value other than an array, counts as turned down,
    // which objectsRead must match.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QStringList objects;
    for (const QJsonValue &item : doc.array()) {
        QStringList members;
        // toObject gives an empty object for an element that is not an object, so such an element
        // becomes an empty string, like {}.
        const QJsonObject object = item.toObject();
        for (auto m = object.begin(); m != object.end(); ++m) {
            QStringList texts;
            // toArray of a value that is not an array is empty, so a text member gets no texts,
            // and toString turns each non-text element into "".
            for (const QJsonValue &t : m.value().toArray())
                texts << t.toString();
            // A member counts as having text only when its value is a string; numbers, null, lists
            // and objects all become "(none)".
            members << m.key() + "=" + (m.value().isString() ? m.value().toString() : QStringLiteral("(none)")) + "|"
                           + texts.join(',');
        }
        members.sort();
        objects << members.join(QLatin1Char(';'));
    }
    return objects;
}

// The reader under test, on the same bytes; none when it rejects them.
std::optional<QVariant> ours(const QByteArray &text) { return jsonReader::toVariant(text.constData(), std::size_t(text.size())); }
} // namespace

class TestJsonReader : public QObject {
    Q_OBJECT

private slots:
    // Whatever the text, the reader gives what Qt's own reader gives.
    void readsAsQtDoes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("object of every kind")
            << QByteArray("{\"n\":1,\"r\":2.5,\"e\":1e3,\"neg\":-7,\"t\":true,\"f\":false,\"z\":null,\"s\":\"x\",\"l\":[1,\"a\",[]],\"o\":{}}");
        QTest::newRow("escapes") << QByteArray("[\"quote \\\" back \\\\ slash \\/ \\b\\f\\n\\r\\t\", \"\\u00e9\\u4e2d\", \"\\ud83d\\ude00\"]");
        QTest::newRow("raw UTF-8") << QByteArray("[\"کاهش دادن\", \"\xc3\xa9t\xc3\xa9\"]");
        // A whole number too big for 64 bits: Qt's reader decides its type, and same requires the
        // reader to choose the same one.
        QTest::newRow("whole number beyond 64 bits") << QByteArray("[123456789012345678901234567890]");
        QTest::newRow("empty containers") << QByteArray("{\"a\":[],\"b\":{}}");
        QTest::newRow("white space") << QByteArray(" \n[ 1 ,\t\"a\" ]\n ");
        QTest::newRow("a text alone") << QByteArray("\"alone\"");
        QTest::newRow("cut short") << QByteArray("[{\"a\":\"b\"");
        QTest::newRow("trailing comma") << QByteArray("[1,]");
        QTest::newRow("something after") << QByteArray("[1] x");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("not UTF-8") << QByteArray("[\"\xff\xfe\"]");
        QTest::newRow("lone high surrogate") << QByteArray("[\"a\\ud800\"]");
        QTest::newRow("lone low surrogate") << QByteArray("[\"a\\udc00b\"]");
        QTest::newRow("high surrogate then a letter") << QByteArray("[\"\\ud800\\u0041\"]");
        QTest::newRow("escaped NUL") << QByteArray("[\"a\\u0000b\"]");
        QTest::newRow("raw control character") << QByteArray("[\"a\x01\"]");
        QTest::newRow("raw tab") << QByteArray("[\"a\tb\"]");
        // With a key given twice, the value kept at both levels must be the one Qt keeps.
        QTest::newRow("key given twice") << QByteArray("{\"k\":1,\"k\":2,\"a\":{\"x\":\"1\",\"x\":\"2\"}}");
        // Whole numbers written as reals and values near 2^53 and 2^63 test where the reader
        // switches between integer and real types.
        QTest::newRow("whole numbers as reals")
            << QByteArray("[1.0,-0.0,-0,1e2,1e15,9007199254740992.0,1e17,-1e17,9.2e18,1e19]");
        QTest::newRow("64-bit edges")
            << QByteArray("[9007199254740993,9223372036854775807,-9223372036854775808,9223372036854775808,18446744073709551615,-9223372036854775809]");
        QTest::newRow("reals") << QByteArray("[0.1,1.5e300,-2.5e-300,5e-324,1e400]");
        QTest::newRow("bad numbers") << QByteArray("[01]");
        QTest::newRow("half a number") << QByteArray("[1.]");
        QTest::newRow("plus sign") << QByteArray("[+1]");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[1]");
        // The explicit length keeps the NUL byte after the array in the input, where a plain C
        // string would end before it.
        QTest::newRow("NUL after") << QByteArray("[1]\0", 4);
        // 2000 levels of nesting: acceptance and value must agree with Qt's, whichever way Qt
        // decides.
        QTest::newRow("deep") << QByteArray(2000, '[') + QByteArray(2000, ']');
    }
    void readsAsQtDoes() {
        QFETCH(QByteArray, text);
        const auto expected = qtReading(text);
        const auto got = ours(text);
        // Acceptance must agree first; values are compared only when Qt accepted the text.
        QCOMPARE(got.has_value(), expected.has_value());
        if (expected)
            QVERIFY2(same(*got, *expected), qPrintable(QString::fromUtf8(text)));
        // An array read two elements at a time gives the same elements.
        jsonReader::ArrayReader parts(text.constData(), std::size_t(text.size()));
        // Only a text Qt reads as an array counts as one: a rejected text or any other top-level
        // value must report isArray false.
        const bool isArray = expected && expected->typeId() == QMetaType::QVariantList;
        QCOMPARE(parts.isArray(), isArray);
        QVariantList elements;
        // calls counts read(2, ...) calls until read reports the end; the cap of 100 makes a
        // reader that never ends fail the comparison instead of hanging.
        int calls = 1;
        while (!parts.read(2, elements) && calls < 100)
            ++calls;
        if (isArray) {
            // read reports the end on the call that takes the last element: 3 elements take
            // (3+1)/2 = 2 calls (2, then 1), 4 take (4+1)/2 = 2, and an empty array still takes
            // max(1, 0) = 1 call.
            QCOMPARE(calls, std::max<int>(1, int(expected->toList().size() + 1) / 2));
            QVERIFY2(same(elements, *expected), qPrintable(QString::fromUtf8(text)));
        } else {
            // Input that is not an array must leave the list untouched.
            QVERIFY(elements.isEmpty());
        }
    }

    // Every built-in vocabulary file must open, be accepted, and read as the same values and types
    // as Qt reads it.
    void builtInVocabularyFilesReadAsQtReadsThem() {
        initVocabResources();
        for (const VocabFile &file : kVocabFiles) {
            QFile f(QLatin1String(file.entries));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll();
            const auto got = ours(text);
            QVERIFY(got);
            QVERIFY2(same(*got, *qtReading(text)), file.entries);
        }
    }

    // Stored lists of texts: an element that is not a text reads as "", and
    // anything that is not a list as no texts.
    void textArrays_data() {
        // Expected texts for textArray, which returns a plain list of texts.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("texts") << QByteArray("[\"a\",\"b \\\"c\\\"\"]") << QStringList{"a", "b \"c\""};
        QTest::newRow("empty") << QByteArray("[]") << QStringList{};
        // Numbers, null and a nested list all become "", so the list keeps one entry per element.
        QTest::newRow("other kinds") << QByteArray("[\"a\",1,null,[\"x\"]]") << QStringList{"a", "", "", ""};
        QTest::newRow("an object") << QByteArray("{\"a\":\"b\"}") << QStringList{};
        // Rejected text also gives an empty list, the same as "[]", so the return value alone does
        // not tell them apart.
        QTest::newRow("not JSON") << QByteArray("[\"a\"") << QStringList{};
        // The app's own lists are compact and mostly need no unescaping.
        QTest::newRow("plain texts") << QByteArray("[\"a b\",\"\",\"caf\xc3\xa9 \xe4\xb8\xad\"]")
                                     << QStringList{"a b", "", QString::fromUtf8("caf\xc3\xa9 \xe4\xb8\xad")};
        QTest::newRow("spaced") << QByteArray(" [ \"a\" , \"b\" ] ") << QStringList{"a", "b"};
        QTest::newRow("trailing comma") << QByteArray("[\"a\",]") << QStringList{};
        QTest::newRow("after the list") << QByteArray("[\"a\"]x") << QStringList{};
        QTest::newRow("two lists") << QByteArray("[\"a\"],[\"b\"]") << QStringList{};
        QTest::newRow("unclosed text") << QByteArray("[\"a]") << QStringList{};
        QTest::newRow("raw tab") << QByteArray("[\"a\tb\"]") << QStringList{"a\tb"};
        // One bad UTF-8 byte rejects the whole list; the text is not kept with a replacement
        // character.
        QTest::newRow("bad UTF-8") << QByteArray("[\"a\xff\"]") << QStringList{};
        QTest::newRow("escaped unicode") << QByteArray("[\"\\u00e9\"]") << QStringList{QString::fromUtf8("\xc3\xa9")};
    }
    void textArrays() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        QCOMPARE(jsonReader::textArray(text.constData(), std::size_t(text.size())), expected);
        // The same texts when they are made in a row's block.
        TextArena block(text.size() + 2);
        QCOMPARE(jsonReader::textArray(text.constData(), std::size_t(text.size()), &block), expected);
    }

    // Stored embedded records, as the app writes them and otherwise: read as
    // Qt's reader reads them, in a row's block or not.
    void storedRecords_data() {
        // Each row is compared against objectsByQt, so the expected result is whatever Qt's reader
        // gives.
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("compact") << QByteArray("[{\"form\":\"optimism\",\"note\":\"A hopeful attitude\",\"partOfSpeech\":\"noun\"},{\"form\":\"x\"}]");
        QTest::newRow("escapes") << QByteArray("[{\"text\":\"She said \\\"fine\\\" \\\\ a\\/b\\b\\f\\n\\r\\t end\"}]");
        QTest::newRow("unicode escapes") << QByteArray("[{\"t\":\"caf\\u00e9 \\u4E2D \\u0041 \\u0000 end\"}]");
        QTest::newRow("surrogate pair") << QByteArray("[{\"t\":\"face \\ud83d\\ude00\"}]");
        QTest::newRow("UTF-8 texts") << QByteArray("[{\"p\":\"\xda\xa9\xd8\xa7\xd9\x87\xd8\xb4 \xe2\x80\x94 long enough to span a chunk\"}]");
        QTest::newRow("byte order marks")
            << QByteArray("[{\"p\":\"\xef\xbb\xbf" "first, then \xef\xbb\xbf inside\",\"q\":\"\xef\xbb\xbf\xef\xbb\xbf" "two\","
                          "\"r\":\"\xef\xbb\xbf" "and\\n an escape\",\"s\":\"\\ufeff" "escaped\",\"t\":\"\xef\xbb\xbf\"}]");
        QTest::newRow("every UTF-8 length") << QByteArray("[{\"p\":\"a \xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf \xef\xbf\xbd end of a long enough text\"}]");
        // Overlong forms, encoded surrogates and code points past U+10FFFF must be treated exactly
        // as Qt treats them, whether that is rejection or replacement.
        QTest::newRow("overlong") << QByteArray("[{\"p\":\"overlong \xc0\xaf in a long enough text\"}]");
        QTest::newRow("surrogate in UTF-8") << QByteArray("[{\"p\":\"half \xed\xa0\x80 a pair in a long enough text\"}]");
        QTest::newRow("beyond U+10FFFF") << QByteArray("[{\"p\":\"beyond \xf4\x90\x80\x80 the range in a long enough text\"}]");
        QTest::newRow("cut at the end") << QByteArray("[{\"p\":\"cut \xe2\x80\"}]");
        QTest::newRow("bad UTF-8") << QByteArray("[{\"p\":\"bad \xff byte in a long enough text\"}]");
        QTest::newRow("bad UTF-8 in a key") << QByteArray("[{\"k\xff\":\"v\"}]");
        QTest::newRow("escaped key") << QByteArray("[{\"k\\\"ey\":\"v\"}]");
        QTest::newRow("lists") << QByteArray("[{\"answers\":[\"one\",\"two \\\"2\\\"\"],\"part\":\"Part 1\"},{\"answers\":[]}]");
        QTest::newRow("empty objects") << QByteArray("[{},{}]");
        QTest::newRow("spaces") << QByteArray("[ {\"k\" : \"v\"} ]");
        QTest::newRow("a number") << QByteArray("[{\"k\":1,\"t\":\"v\"}]");
        QTest::newRow("null") << QByteArray("[{\"k\":null}]");
        QTest::newRow("a list with a number") << QByteArray("[{\"k\":[\"a\",1]}]");
        // One element that is not an object does not reject the array, since Qt reads it too; it
        // only gives an empty record.
        QTest::newRow("not an object") << QByteArray("[{\"k\":\"v\"},\"x\"]");
        QTest::newRow("control character") << QByteArray("[{\"k\":\"a\tb\"}]");
        QTest::newRow("unknown escape") << QByteArray("[{\"k\":\"\\q\"}]");
        QTest::newRow("short unicode escape") << QByteArray("[{\"k\":\"\\u12\"}]");
        QTest::newRow("unclosed") << QByteArray("[{\"k\":\"v\"}");
        QTest::newRow("unclosed text") << QByteArray("[{\"k\":\"v}]");
        QTest::newRow("after the array") << QByteArray("[{\"k\":\"v\"}]x");
        QTest::newRow("trailing comma") << QByteArray("[{\"k\":\"v\"},]");
        QTest::newRow("missing colon") << QByteArray("[{\"k\" \"v\"}]");
        // Qt reads a top-level object, but objectsByQt accepts only arrays, so objectArray must
        // reject it.
        QTest::newRow("an object") << QByteArray("{\"k\":\"v\"}");
    }
    void storedRecords() {
        QFETCH(QByteArray, text);
        const auto expected = objectsByQt(text);
        // Without a block and then in one, both readings must equal Qt's.
        QCOMPARE(objectsRead(text, nullptr), expected);
        TextArena block(text.size() + 2);
        QCOMPARE(objectsRead(text, &block), expected);
    }

    // Stored embedded records: every element starts a record, members of an
    // element that is not an object are none, and text that is not a list
    // gives no records.
    void objectArrays() {
        // The first element mixes a text, a number and a list holding a number; 7 is not an object
        // and {} has no members.
        const QByteArray text = "[{\"k\":\"v\",\"n\":2,\"l\":[\"a\",3]},7,{}]";
        // A number beyond 64 bits sends the same array through Qt's reader,
        // which hands out members in the order of their keys.
        const QByteArray huge = "[{\"k\":\"v\",\"n\":123456789012345678901234567890,\"l\":[\"a\",3]},7,{}]";
        // reserve comes first with the element count, 3 here; start comes for every element, 7
        // included. text hands out members in written order (k, n, l), while huge gives them in
        // key order (k, l, n), the order Qt's reader uses.
        const QList<std::pair<QByteArray, QStringList>> reads = {
            {text, {"reserve 3", "start", "k=v|", "n=(none)|", "l=(none)|a,", "start", "start"}},
            {huge, {"reserve 3", "start", "k=v|", "l=(none)|a,", "n=(none)|", "start", "start"}},
        };
        for (const auto &[read, expected] : reads) {
            for (const bool inBlock : {false, true}) {
                QStringList calls;
                TextArena block(read.size() + 2);
                // inBlock runs each reading once without a TextArena and once with one.
                const bool ok = jsonReader::objectArray(
                    read.constData(), std::size_t(read.size()),
                    [&calls](std::size_t count) { calls << QStringLiteral("reserve %1").arg(count); },
                    [&calls] { calls << "start"; },
                    [&calls](std::string_view key, const jsonReader::Value &value) {
                        const QString k = QString::fromUtf8(key.data(), qsizetype(key.size()));
                        calls << k + "=" + value.text().value_or("(none)") + "|" + value.texts().join(',');
                    },
                    inBlock ? &block : nullptr);
                QVERIFY(ok);
                QCOMPARE(calls, expected);
            }
        }

        // A top-level object, an object cut short and empty input must each be rejected; no block
        // argument is passed here.
        for (const QByteArray &bad : {QByteArray("{\"k\":\"v\"}"), QByteArray("[{"), QByteArray("")}) {
            const bool read = jsonReader::objectArray(
                bad.constData(), std::size_t(bad.size()), [](std::size_t) {}, [] {},
                [](std::string_view, const jsonReader::Value &) {});
            QVERIFY2(!read, bad.constData());
        }
    }
};

QUILLET_GUILESS_TEST_MAIN(TestJsonReader)
#include "tst_base_json_reader.moc"
