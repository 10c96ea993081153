/*
 * Tests BugReport: the plain-text report, the diagnostics and subject built from DeviceDetails,
 * the mail and messenger links made from them, and the percent-encoding and messenger cut those
 * links use. Also covers padBuildNumber, and loadAppInfo with the version and build number it
 * stores and reads back through appVersion and appBuildNumber. example gives a report with details
 * attached. reportOfLength gives one without details whose text is exactly the asked length, for
 * the length limits.
 */
#include "core/settings/app_info.h"
#include "core/settings/bug_report.h"
#include "support/log_capture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QTest>

namespace {
// The build number is given already padded, as the report shows it unchanged.
DeviceDetails device() {
    DeviceDetails d;
    d.appVersion = QStringLiteral("1.2.0");
    d.buildNumber = QStringLiteral("0007");
    d.platform = QStringLiteral("windows");
    d.osVersion = QStringLiteral("10.0.19045");
    d.locale = QStringLiteral("en_GB");
    d.textScalePercent = 125;
    return d;
}

BugReport example() {
    BugReport r;
    r.area = BugArea::playback;
    r.description = QStringLiteral("Audio stops");
    r.device = device();
    return r;
}

// A report of exactly n UTF-16 units, with its own description.
BugReport reportOfLength(int n, const QString &tail = {}) {
    BugReport r;
    r.attachDetails = false;
    r.description = QStringLiteral("x");
    const int base = int(r.report().size());
    r.description = QString(n - base - tail.size() + 1, QLatin1Char('a')) + tail;
    return r;
}
} // namespace

class TstBugReport : public QObject {
    Q_OBJECT
private slots:
    void reportOfTheExample() {
        const BugReport r = example();
        QCOMPARE(r.report(), QStringLiteral("Bug report — Quillet\n"
                                            "\n"
                                            "Where: Playback / shadowing\n"
                                            "\n"
                                            "What happened:\n"
                                            "Audio stops\n"
                                            "\n"
                                            "— Device details —\n"
                                            "App version: 1.2.0 (build 0007)\n"
                                            "Platform: windows 10.0.19045\n"
                                            "Locale: en_GB\n"
                                            "Theme: light\n"
                                            "Text scale: 125%\n"));
        // The subject joins the app name, version and build with the area's label.
        QCOMPARE(r.subject(), QStringLiteral("Bug report — Quillet 1.2.0 (build 0007) — Playback / shadowing"));
    }

    void optionalBlocks() {
        BugReport r = example();
        // The description is trimmed at both ends, but the blank line inside it is kept. Blank
        // lines around the steps are dropped too. Without details the report ends after the last
        // block.
        r.description = QStringLiteral("  First line\nsecond line \n\n");
        r.steps = QStringLiteral("\n1. Open a sentence\n2. Set a range\n");
        r.attachDetails = false;
        QCOMPARE(r.report(), QStringLiteral("Bug report — Quillet\n\nWhere: Playback / shadowing\n\nWhat happened:\n"
                                            "First line\nsecond line\n\nSteps to reproduce:\n"
                                            "1. Open a sentence\n2. Set a range\n"));
        // Blank steps leave out the whole block; no description says so.
        r.steps = QStringLiteral("   \n ");
        r.description = QString();
        QVERIFY(r.report().endsWith(QStringLiteral("What happened:\n(not described)\n")));
    }

    void unknownVersion() {
        BugReport r = example();
        r.device.appVersion.clear();
        r.device.buildNumber.clear();
        r.device.darkTheme = true;
        // Empty version and build both show as "unknown" in the diagnostics.
        QVERIFY(r.diagnostics().startsWith(QStringLiteral("App version: unknown (build unknown)\n")));
        QVERIFY(r.diagnostics().contains(QStringLiteral("\nTheme: dark\n")));
        // Unlike report, diagnostics has no closing line feed.
        QVERIFY(!r.diagnostics().endsWith(QLatin1Char('\n')));
        // The subject takes the empty values as they are.
        QCOMPARE(r.subject(), QStringLiteral("Bug report — Quillet  (build ) — Playback / shadowing"));
    }

    // A report can be sent only if its description still has a character once blanks, tabs and
    // line breaks are trimmed.
    void canSend_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("canSend");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("    ") << false;
        QTest::newRow("line breaks and tabs") << QStringLiteral("\n\t \r\n") << false;
        QTest::newRow("one letter") << QStringLiteral(" a ") << true;
    }
    void canSend() {
        QFETCH(QString, description);
        BugReport r;
        r.description = description;
        QFETCH(bool, canSend);
        QCOMPARE(r.canSend(), canSend);
    }

    // Only letters, digits and - . _ ~ pass through. Every other character becomes the
    // percent-encoded bytes of its UTF-8 form in upper-case hex, including + and the
    // sub-delimiters.
    void encodeComponent_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("blank") << QStringLiteral("a b") << QByteArray("a%20b");
        QTest::newRow("line break") << QStringLiteral("a\nb") << QByteArray("a%0Ab");
        QTest::newRow("query delimiters") << QStringLiteral("a&b=c?d#e+f") << QByteArray("a%26b%3Dc%3Fd%23e%2Bf");
        QTest::newRow("unreserved kept") << QStringLiteral("Az09-._~") << QByteArray("Az09-._~");
        QTest::newRow("sub-delimiters") << QStringLiteral("!*'()") << QByteArray("%21%2A%27%28%29");
        QTest::newRow("dash and arabic") << QStringLiteral("— ع") << QByteArray("%E2%80%94%20%D8%B9");
        QTest::newRow("emoji") << QStringLiteral("😄") << QByteArray("%F0%9F%98%84");
    }
    void encodeComponent() {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(BugReport::encodeComponent(text), encoded);
    }

    void mailLinkCarriesTheWholeReport() {
        // A 3000-unit report is longer than the messenger limit of 2500, so this shows the mail
        // link carries the report uncut.
        const BugReport r = reportOfLength(3000);
        const QUrl link = r.mailLink();
        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        QCOMPARE(link.path(), BugReport::mailAddress);
        // The encoded link is built by hand from encodeComponent, so the link's query uses exactly
        // that encoding.
        QCOMPARE(link.toEncoded(), "mailto:" + BugReport::mailAddress.toUtf8() + "?subject=" +
                                       BugReport::encodeComponent(r.subject()) + "&body=" +
                                       BugReport::encodeComponent(r.report()));
        // What the mail app decodes is the report, to the last character.
        const QUrlQuery query(link);
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), r.report());
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), r.subject());
    }

    void messengerLinks() {
        const BugReport r = example();
        const QByteArray text = BugReport::encodeComponent(r.report());
        // Both messenger links carry the same encoded report, one for the app and one for the web.
        QCOMPARE(r.messengerAppLink().toEncoded(), "tg://resolve?domain=Tarnwick&text=" + text);
        QCOMPARE(r.messengerWebLink().toEncoded(), "https://t.me/Tarnwick?text=" + text);
    }

    // The messenger text keeps at most 2500 UTF-16 units. If unit 2,500 is the first half of a
    // surrogate pair, it is left out so the pair is never split. A cut report gets a fixed trimmed
    // note.
    void messengerCut_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<int>("kept");
        QTest::newRow("2,500 whole") << 2500 << QString() << 2500;
        QTest::newRow("2,501 cut") << 2501 << QString() << 2500;
        // An emoji whose first half is unit 2,500: the pair goes as a whole.
        QTest::newRow("pair across the cut") << 2502 << QStringLiteral("😄") << 2499;
        QTest::newRow("pair just before the cut") << 2502 << QStringLiteral("😄a") << 2500;
    }
    void messengerCut() {
        QFETCH(int, length);
        QFETCH(QString, tail);
        QFETCH(int, kept);
        const BugReport r = reportOfLength(length, tail);
        const QString full = r.report();
        // reportOfLength must hit the length exactly, or the cut points checked below would not
        // hold.
        QCOMPARE(full.size(), length);
        const QString cut = BugReport::cutForMessenger(full);
        if (kept == length) {
            QCOMPARE(cut, full);
            return;
        }
        QCOMPARE(cut, full.left(kept) + QStringLiteral("\n… (trimmed — ask me for the rest)"));
        // The kept text never ends on a high surrogate.
        QVERIFY(!cut.at(kept - 1).isHighSurrogate());
        // Only the messenger link is cut.
        const QUrlQuery query(r.messengerAppLink());
        QCOMPARE(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), cut);
        // After encoding and decoding, the cut text is still valid UTF-16.
        QVERIFY(QString::fromUtf8(QByteArray::fromPercentEncoding(BugReport::encodeComponent(cut))).isValidUtf16());
    }

    // Build numbers shorter than four digits get leading zeros. Longer ones are shown as they are.
    void buildNumberPadding_data() {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("shown");
        QTest::newRow("7") << "7" << "0007";
        QTest::newRow("42") << "42" << "0042";
        QTest::newRow("1234") << "1234" << "1234";
        QTest::newRow("12345") << "12345" << "12345";
    }
    void buildNumberPadding() {
        QFETCH(QString, build);
        QFETCH(QString, shown);
        QCOMPARE(padBuildNumber(build), shown);
    }

    void loadAppInfo() {
        // loadAppInfo takes a reader for the package info. It pads the build number before storing
        // it.
        waitTask(::loadAppInfo([] { return PackageInfo{QStringLiteral("1.2.0"), QStringLiteral("7")}; }));
        QCOMPARE(appVersion().get(), QStringLiteral("1.2.0"));
        QCOMPARE(appBuildNumber().get(), QStringLiteral("0007"));

        // A failure is logged and the values stay.
        LogCapture log;
        // A reader that throws AppError is logged in red, and the values from the previous call
        // are kept. The steps of this test depend on running in this order.
        waitTask(::loadAppInfo([]() -> PackageInfo { throw AppError(QStringLiteral("no package")); }));
        QVERIFY(log.contains(LogCapture::red(QStringLiteral("Failed to read package info: no package"))));
        QCOMPARE(appVersion().get(), QStringLiteral("1.2.0"));
        QCOMPARE(appBuildNumber().get(), QStringLiteral("0007"));

        // The build's own values.
        waitTask(::loadAppInfo());
        QCOMPARE(appVersion().get(), QStringLiteral(QUILLET_VERSION));
        QCOMPARE(appBuildNumber().get(), padBuildNumber(QString::number(QUILLET_BUILD_NUMBER)));
    }
};

QUILLET_GUILESS_TEST_MAIN(TstBugReport)
#include "tst_settings_bug_report.moc"
