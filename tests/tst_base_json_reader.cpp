#include "core/base/json_reader.h"
#include "core/content/vocab_files.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// Equal values of the same types all the way down (QVariant's own == lets a
// whole number equal a real).
bool same(const QVariant &a, const QVariant &b) {
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::QVariantList) {
        const QVariantList x = a.toList(), y = b.toList();
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), same);
    }
    if (a.typeId() == QMetaType::QVariantMap) {
        const QVariantMap x = a.toMap(), y = b.toMap();
        return x.keys() == y.keys() && std::equal(x.begin(), x.end(), y.begin(), same);
    }
    return a == b;
}

std::optional<QVariant> qtReading(const QByteArray &text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return doc.toVariant();
}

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
        QTest::newRow("key given twice") << QByteArray("{\"k\":1,\"k\":2,\"a\":{\"x\":\"1\",\"x\":\"2\"}}");
        QTest::newRow("whole numbers as reals")
            << QByteArray("[1.0,-0.0,-0,1e2,1e15,9007199254740992.0,1e17,-1e17,9.2e18,1e19]");
        QTest::newRow("64-bit edges")
            << QByteArray("[9007199254740993,9223372036854775807,-9223372036854775808,9223372036854775808,18446744073709551615,-9223372036854775809]");
        QTest::newRow("reals") << QByteArray("[0.1,1.5e300,-2.5e-300,5e-324,1e400]");
        QTest::newRow("bad numbers") << QByteArray("[01]");
        QTest::newRow("half a number") << QByteArray("[1.]");
        QTest::newRow("plus sign") << QByteArray("[+1]");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[1]");
        QTest::newRow("NUL after") << QByteArray("[1]\0", 4);
        QTest::newRow("deep") << QByteArray(2000, '[') + QByteArray(2000, ']');
    }
    void readsAsQtDoes() {
        QFETCH(QByteArray, text);
        const auto expected = qtReading(text);
        const auto got = ours(text);
        QCOMPARE(got.has_value(), expected.has_value());
        if (expected)
            QVERIFY2(same(*got, *expected), qPrintable(QString::fromUtf8(text)));
    }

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
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("texts") << QByteArray("[\"a\",\"b \\\"c\\\"\"]") << QStringList{"a", "b \"c\""};
        QTest::newRow("empty") << QByteArray("[]") << QStringList{};
        QTest::newRow("other kinds") << QByteArray("[\"a\",1,null,[\"x\"]]") << QStringList{"a", "", "", ""};
        QTest::newRow("an object") << QByteArray("{\"a\":\"b\"}") << QStringList{};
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
        QTest::newRow("bad UTF-8") << QByteArray("[\"a\xff\"]") << QStringList{};
        QTest::newRow("escaped unicode") << QByteArray("[\"\\u00e9\"]") << QStringList{QString::fromUtf8("\xc3\xa9")};
    }
    void textArrays() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        QCOMPARE(jsonReader::textArray(text.constData(), std::size_t(text.size())), expected);
    }

    // Stored embedded records: every element starts a record, members of an
    // element that is not an object are none, and text that is not a list
    // gives no records.
    void objectArrays() {
        const QByteArray text = "[{\"k\":\"v\",\"n\":2,\"l\":[\"a\",3]},7,{}]";
        QStringList calls;
        const bool ok = jsonReader::objectArray(
            text.constData(), std::size_t(text.size()), [&calls] { calls << "start"; },
            [&calls](std::string_view key, const jsonReader::Value &value) {
                const QString k = QString::fromUtf8(key.data(), qsizetype(key.size()));
                calls << k + "=" + value.text().value_or("(none)") + "|" + value.texts().join(',');
            });
        QVERIFY(ok);
        QCOMPARE(calls, (QStringList{"start", "k=v|", "n=(none)|", "l=(none)|a,", "start", "start"}));

        for (const QByteArray &bad : {QByteArray("{\"k\":\"v\"}"), QByteArray("[{"), QByteArray("")}) {
            const bool read = jsonReader::objectArray(
                bad.constData(), std::size_t(bad.size()), [] {}, [](std::string_view, const jsonReader::Value &) {});
            QVERIFY2(!read, bad.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_base_json_reader.moc"
