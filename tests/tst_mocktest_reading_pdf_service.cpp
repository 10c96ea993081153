/*
 * Builds reading papers to PDF and checks the output with command-line PDF tools. printed() runs
 * ReadingPdfService::build to completion and writes the bytes into the temporary directory the
 * class owns. The PdfTools checks then read page counts, page text, document information and font
 * tables from that file. paperOf, verdictGroup and boxGroup make small one-passage papers, so that
 * page breaks can be moved by adding filler lines. The Helvetica test runs this same executable
 * again as a child process with its own fontconfig file, and an environment variable stops the
 * child from starting yet another copy of itself.
 */
#include "core/base/errors.h"
#include "core/mocktest/reading/reading_mock_tests.h"
#include "core/mocktest/reading/reading_pdf_service.h"
#include "core/mocktest/reading/reading_practice_papers.h"
#include "support/mock_fixtures.h"
#include "support/pdf_tools.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One passage with the given paragraphs and groups, and a key for its questions.
ReadingTest paperOf(std::vector<ReadingParagraph> paragraphs, std::vector<QuestionGroup> groups) {
    // The members left as {} start empty, and the time limit is 1200 seconds.
    ReadingTest test{"reading-99", "Layout Paper", "A test of the layout", Seconds(1200), {}, {}, {}};
    // The paragraphs and groups are moved in from the by-value parameters, so the caller's vectors
    // are not touched.
    ReadingPassage passage{1, "A passage", std::nullopt, std::move(paragraphs), {}, std::move(groups)};
    // The key is filled from the numbers the passage itself reports, so every question gets an
    // entry. For example, verdictGroup(3) gives entries 1, 2 and 3, each holding "TRUE".
    for (int n : passage.questionNumbers())
        test.answerKey[n] = {QStringLiteral("TRUE")};
    // The passage is pushed only after the loop has read it, because moving it first would leave
    // the loop reading a moved-from object.
    test.passages.push_back(std::move(passage));
    return test;
}

// With count 3 the heading is "Questions 1-3", which the page-break tests search for with a
// trailing newline. tooTallPieceFails passes 80 to get a block taller than a page.
QuestionGroup verdictGroup(int count) {
    std::vector<MatchItem> statements;
    for (int n = 1; n <= count; ++n)
        statements.push_back({n, QStringLiteral("Statement number %1 agrees with the passage.").arg(n)});
    return QuestionGroup{QStringLiteral("Questions 1-%1").arg(count),
                         {QStringLiteral("Write TRUE, FALSE or NOT GIVEN.")},
                         {VerdictBlock{{"TRUE", "FALSE", "NOT GIVEN"}, statements}}};
}
// A summary to complete from a box of words: a title, the box, then the questions.
QuestionGroup boxGroup() {
    // The six options are lettered A to F and read "word A" to "word F", so "word A" marks the
    // page that holds the box.
    std::vector<ChoiceOption> words;
    for (const char *letter : {"A", "B", "C", "D", "E", "F"})
        words.push_back({QString::fromLatin1(letter), QStringLiteral("word %1").arg(QString::fromLatin1(letter))});
    // Four questions, numbered 1 to 4, each with a run of underscores where the gap is.
    std::vector<MatchItem> items;
    for (int n = 1; n <= 4; ++n)
        items.push_back({n, QStringLiteral("Summary sentence %1 has a ______ in it.").arg(n)});
    return QuestionGroup{QStringLiteral("Questions 1-4"),
                         {QStringLiteral("Complete the summary using the list of words, A-F, below.")},
                         {TextBlock{QStringLiteral("The summary title"), TextStyleKind::heading},
                          BoxMatchBlock{std::nullopt, words, items, false}}};
}
} // namespace

// Every slot shares the one temporary directory for the object's lifetime. Files in it are told
// apart only by the names passed to printed().
class TstMocktestReadingPdfService : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Writes the PDF of a paper and gives its path.
    QString printed(const ReadingTest &test, bool includeKey, const QString &name = QStringLiteral("paper.pdf")) {
        // waitTask blocks until the build finishes. A build error comes out of it as an exception,
        // which tooTallPieceFails relies on.
        const QByteArray bytes = waitTask(ReadingPdfService::build(test, includeKey));
        const QString path = dir.filePath(name);
        QFile file(path);
        // If the file cannot be opened, or the write is short, an empty path is returned. The
        // checks that follow then never read an older file left under the same name.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }
private slots:
    void pdfSafe_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QList<std::pair<char16_t, QString>> table{
            {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x201C, "\""}, {0x201D, "\""},
            {0x201E, "\""}, {0x201F, "\""}, {0x2032, "'"}, {0x2033, "\""}, {0x2013, "-"}, {0x2014, "-"},
            {0x2012, "-"}, {0x2212, "-"}, {0x2022, "-"}, {0x00B7, "-"}, {0x2026, "..."}, {0x00A0, " "},
            {0x2009, " "}, {0x200B, ""}};
        // Each character is wrapped as "a", then the character, then "b", so a row also checks
        // that its neighbours survive. For example, U+2026 must give "a...b" and U+200B must give
        // "ab". Row names take the form "U+2018".
        for (const auto &[c, plain] : table)
            QTest::addRow("U+%04X", unsigned(c)) << (QStringLiteral("a") + QChar(c) + QStringLiteral("b"))
                                                << (QStringLiteral("a") + plain + QStringLiteral("b"));
        // Latin-1 letters and signs pass through unchanged.
        QTest::newRow("latin-1 stays") << QStringLiteral("café £5 ±½ naïve") << QStringLiteral("café £5 ±½ naïve");
        // Only the two characters are removed, not the spaces around them. "tea", space,
        // ideograph, space, emoji, space, "time" therefore leaves "tea" followed by three spaces
        // and "time"; both UTF-16 halves of the emoji are dropped.
        QTest::newRow("ideograph and emoji vanish") << QStringLiteral("tea 茶 🙂 time") << QStringLiteral("tea   time");
        QTest::newRow("quoted speech") << QStringLiteral("“It’s fine — really…”") << QStringLiteral("\"It's fine - really...\"");
    }
    void pdfSafe() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ReadingPdfService::pdfSafe(text), expected);
    }

    // The expected names are lower case, with each run of other characters becoming one hyphen,
    // hyphens trimmed from the ends, and ".pdf" added. A title made only of symbols leaves the
    // bare ".pdf". In "Café Crème" the accented letters count as separators, giving "caf-cr-me".
    void fileNameFor_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full test") << "Reading Test 1" << "reading-test-1.pdf";
        QTest::newRow("practice") << "Reading Practice: What Are Dreams?" << "reading-practice-what-are-dreams.pdf";
        QTest::newRow("only symbols") << "?! — … ***" << ".pdf";
        QTest::newRow("ends trimmed") << "  --Sleep & Memory!!  " << "sleep-memory.pdf";
        QTest::newRow("accents are cut") << "Café Crème" << "caf-cr-me.pdf";
        QTest::newRow("digits kept") << "IELTS 2024: Part 3" << "ielts-2024-part-3.pdf";
    }
    void fileNameFor() {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        // Every field except the title keeps its default, so the name can depend only on the
        // title.
        ReadingTest test;
        test.title = title;
        QCOMPARE(ReadingPdfService::fileNameFor(test), expected);
    }

    // A title of thousands of characters still gives a name the file system
    // takes, cut at a word and ending in ".pdf".
    void veryLongTitleGivesAUsableName() {
        ReadingTest test;
        // The phrase is 19 characters long, so the title runs to 7600 characters.
        test.title = QStringLiteral("A very long title, ").repeated(400);
        const QString name = ReadingPdfService::fileNameFor(test);
        QVERIFY(name.size() <= ReadingPdfService::maxFileNameLength);
        QVERIFY(name.startsWith(QStringLiteral("a-very-long-title-a-very-long-title")));
        // No hyphen is left just before the extension, so the cut does not end on a separator.
        QVERIFY2(!name.contains(QStringLiteral("-.pdf")), qPrintable(name));
        QVERIFY(name.endsWith(QStringLiteral(".pdf")));
        // Opening the file in the real directory shows the name's length is accepted by this file
        // system.
        QFile file(dir.filePath(name));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    }

    // The full paper: three passage sections headed "Reading Passage N", page
    // numbers over the whole document, the document information, embedded
    // fonts; with the key one page more that starts with "Answer key" and has
    // a footer but no header.
    void fullPaperWithAndWithoutKey() {
        const ReadingTest &test = readingMockTests().front();
        // Two names are used so that both files exist side by side while the checks run.
        const QString plain = printed(test, false, QStringLiteral("plain.pdf"));
        const QString keyed = printed(test, true, QStringLiteral("keyed.pdf"));
        const int count = PdfTools::pages(plain);
        QVERIFY2(count >= 3, qPrintable(PdfTools::info(plain)));
        // The answer key adds exactly one page.
        QCOMPARE(PdfTools::pages(keyed), count + 1);

        const QString info = PdfTools::info(plain);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Reading Test 1\\n"))), qPrintable(info));
        // A4 is 595 by 842 points; 841 and fractional sizes are also accepted.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("CreationDate:\\s+\\S"))), qPrintable(info));
        // The -meta output is the XMP packet, which must list "Quillet" as the creator.
        const QString meta = PdfTools::run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), plain});
        QVERIFY2(meta.contains(QRegularExpression(QStringLiteral("<dc:creator>\\s*<rdf:Seq>\\s*<rdf:li>Quillet</rdf:li>"))),
                 qPrintable(meta));

        // Every font embedded, and each a face of Liberation Sans, whatever
        // Helvetica is on this machine.
        const QStringList fonts = PdfTools::run(QStringLiteral("pdffonts"), {plain}).split(QLatin1Char('\n')).mid(2);
        QSet<QString> faces;
        // mid(2) dropped the two header lines of the pdffonts table, and this skip drops blank
        // lines such as the one left by the final newline.
        for (const QString &line : fonts) {
            if (line.trimmed().isEmpty())
                continue;
            // The columns emb, sub and uni, then the object id.
            QVERIFY2(line.contains(QRegularExpression(QStringLiteral("\\syes\\s+(yes|no)\\s+yes\\s+\\d+\\s+\\d+\\s*$"))),
                     qPrintable(line));
            // "ABCDEF+LiberationSans-Bold": the subset's tag, then the face.
            const QString face = line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1);
            QVERIFY2(face.startsWith(QStringLiteral("LiberationSans")), qPrintable(line));
            faces << face;
        }
        // Both the regular face and the bold face must be present; other Liberation Sans faces are
        // also allowed.
        QVERIFY2(faces.contains(QStringLiteral("LiberationSans")) && faces.contains(QStringLiteral("LiberationSans-Bold")),
                 qPrintable(fonts.join(QLatin1Char('\n'))));

        // Starting at 0 means passage 1 only has to be found on some page. Each later passage must
        // then start on a strictly later page: pages 1, 3, 6 pass, while 1, 1 fails.
        int previous = 0;
        for (int n = 1; n <= 3; ++n) {
            const int first = PdfTools::pageHolding(plain, QStringLiteral("Reading Passage %1").arg(n));
            QVERIFY2(first > previous, qPrintable(QStringLiteral("passage %1 on page %2").arg(n).arg(first)));
            const QString text = PdfTools::pageText(plain, first);
            QVERIFY(text.contains(QStringLiteral("Reading Test 1")));
            // The footer on every passage's first page counts over the whole document, for example
            // "Page 4 of 9".
            QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(first).arg(count)), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("You should spend about 20 minutes on Questions")));
            previous = first;
        }
        QVERIFY(PdfTools::pageText(plain, count).contains(QStringLiteral("40")));
        // The plain paper's last page carries no key.
        QVERIFY(!PdfTools::pageText(plain, count).contains(QStringLiteral("Answer key")));

        // The key is the extra final page of the keyed file.
        const QString key = PdfTools::pageText(keyed, count + 1);
        QVERIFY2(key.trimmed().startsWith(QStringLiteral("Answer key")), qPrintable(key));
        QVERIFY(key.contains(QStringLiteral("Detach this page before sitting the paper.")));
        // Because the key page is last, its footer repeats the total: with 9 plain pages it reads
        // "Page 10 of 10".
        QVERIFY(key.contains(QStringLiteral("Page %1 of %1").arg(count + 1)));
        QVERIFY(!key.contains(QStringLiteral("Reading Passage")));
        QVERIFY(!key.contains(QStringLiteral("Reading Test 1")));
        // Every entry: its number and its answers joined by " / ".
        const QString flat = key.simplified();
        for (const auto &[number, answers] : test.answerKey) {
            // Each entry is rebuilt as the PDF would print it. For example, question 7 with
            // answers "TRUE" and "T" becomes "7 TRUE / T".
            const QString entry = QString::number(number) + QLatin1Char(' ') +
                                  ReadingPdfService::pdfSafe(answers.join(QStringLiteral(" / "))).simplified();
            QVERIFY2(flat.contains(entry), qPrintable(entry));
        }
    }

    // A practice paper is one section headed "Reading practice".
    void practicePaperHasOneSection() {
        const ReadingTest &test = readingPracticePapers()[1];
        const QString path = printed(test, false);
        const int count = PdfTools::pages(path);
        QVERIFY(count >= 1);
        for (int p = 1; p <= count; ++p) {
            const QString text = PdfTools::pageText(path, p);
            // The header is taken to be the first non-blank line of the page text.
            const QString header = text.trimmed().section(QLatin1Char('\n'), 0, 0);
            QVERIFY2(header.contains(QStringLiteral("Reading practice")), qPrintable(text));
            QVERIFY(!header.contains(QStringLiteral("Reading Passage")));
            QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(p).arg(count)));
        }
        QVERIFY(PdfTools::pageText(path, 1).contains(QStringLiteral("How Do We Find Our Way?")));
    }

    // Gaps in text blocks and table cells print as the number and a blank;
    // typographic marks print plain; every kind of block is there.
    void blanksAndPlainMarks() {
        ReadingTest test = MockFixtures::readingTest();
        // Typographic marks, a zero-width space and a character outside Latin-1 are placed into
        // the first paragraph.
        test.passages[0].paragraphs[0].text = QStringLiteral("“Trams” — the city’s pride… • still\u200Bhere 茶 café");
        const QString path = printed(test, true);
        QString all;
        for (int p = 1, n = PdfTools::pages(path); p <= n; ++p)
            all += PdfTools::pageText(path, p);
        // Pages are joined and whitespace collapsed, so neither line breaks nor page breaks split
        // an expected string.
        all = all.simplified();
        // The first string traces pdfSafe on the paragraph. The quotes become straight, the dash
        // becomes "-", the ellipsis becomes "...", the bullet becomes "-", and the zero-width
        // space vanishes, joining "stillhere". The ideograph is dropped, and the two spaces it
        // leaves collapse to one before "café".
        QStringList expected{QStringLiteral("\"Trams\" - the city's pride... - stillhere café"),
                             QStringLiteral("Figures are for Western Europe."),
                             QStringLiteral("1 Buses replaced trams partly because they cost less to operate."),
                             QStringLiteral("4 What do planners say riders like about trams?"),
                             QStringLiteral("B Their routes are easy to follow."),
                             QStringLiteral("A Paragraph A"),
                             QStringLiteral("9-10 Which TWO claims about sleep does the writer make?"),
                             QStringLiteral("C neither"),
                             QStringLiteral("The first pencils"),
                             QStringLiteral("Date Who Development"),
                             QStringLiteral("Conté / Conte /"), QStringLiteral("16 Nicolas-Jacques")};
        // Gaps 13 to 17 must each print as the number, a space and a run of underscores.
        for (int n : {13, 14, 15, 16, 17})
            expected << QString::number(n) + QStringLiteral(" ______________");
        for (const QString &s : expected)
            QVERIFY2(all.contains(s), qPrintable(s + QStringLiteral("\n in \n") + all));
    }

    // Wherever the passage ends, a group's heading stays on the page of its
    // first block.
    void groupHeadingKeepsWithItsFirstBlock() {
        QSet<int> headPages;
        // Adding one filler line at a time moves the end of the passage across the foot of the
        // first page.
        for (int lines = 16; lines <= 40; ++lines) {
            std::vector<ReadingParagraph> paragraphs;
            for (int i = 0; i < lines; ++i)
                paragraphs.push_back({std::nullopt, QStringLiteral("Filler line %1 of the passage.").arg(i)});
            const QString path = printed(paperOf(paragraphs, {verdictGroup(3)}), false);
            // The heading, not the rubric ("... on Questions 1-3.").
            const int head = PdfTools::pageHolding(path, QStringLiteral("Questions 1-3\n"));
            const int first = PdfTools::pageHolding(path, QStringLiteral("Statement number 1 agrees"));
            // head > 0 also requires that the heading was found at all.
            QVERIFY2(head > 0 && head == first,
                     qPrintable(QStringLiteral("%1 lines: %2, %3").arg(lines).arg(head).arg(first)));
            headPages << head;
        }
        // The passage's end crossed the foot of the first page.
        QCOMPARE(headPages, (QSet<int>{1, 2}));
    }

    // A group's heading, instructions, title and box of words stay on the
    // page of its first question, wherever the passage ends; so do those of
    // Reading Test 1's summary (Questions 31-36).
    void groupLeadInKeepsWithTheFirstQuestion() {
        QSet<int> headPages;
        for (int lines = 16; lines <= 40; ++lines) {
            std::vector<ReadingParagraph> paragraphs;
            for (int i = 0; i < lines; ++i)
                paragraphs.push_back({std::nullopt, QStringLiteral("Filler line %1 of the passage.").arg(i)});
            const QString path = printed(paperOf(paragraphs, {boxGroup()}), false);
            const int head = PdfTools::pageHolding(path, QStringLiteral("Questions 1-4\n"));
            const int title = PdfTools::pageHolding(path, QStringLiteral("The summary title"));
            const int box = PdfTools::pageHolding(path, QStringLiteral("word A"));
            const int first = PdfTools::pageHolding(path, QStringLiteral("Summary sentence 1 "));
            // The heading, the summary title, the box of words and question 1 must all fall on one
            // page, for every passage length.
            QVERIFY2(head > 0 && head == title && head == box && head == first,
                     qPrintable(QStringLiteral("%1 lines: %2, %3, %4, %5").arg(lines).arg(head).arg(title).arg(box).arg(first)));
            headPages << head;
        }
        QCOMPARE(headPages, (QSet<int>{1, 2}));

        // The real paper's group for Questions 31-36 is checked the same way on the bundled full
        // test.
        const QString path = printed(readingMockTests().front(), false);
        const int head = PdfTools::pageHolding(path, QStringLiteral("Questions 31-36\n"));
        QVERIFY(head > 0);
        QCOMPARE(PdfTools::pageHolding(path, QStringLiteral("In a kind learning environment")), head);
    }

    // Where fontconfig makes Helvetica another face (Nimbus Sans comes with
    // the URW fonts), the paper keeps its font, and so its page breaks: the
    // full paper's checks run again in a process that sees such a machine.
    void paperIgnoresWhatHelveticaIsHere() {
        // The child process has this variable set, so its copy of this test skips instead of
        // starting yet another process.
        if (qEnvironmentVariableIsSet("QUILLET_TEST_HELVETICA_ELSEWHERE"))
            QSKIP("already the process with the other Helvetica");
        const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
        QFile file(conf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The config prepends DejaVu Sans as a strong match for the Helvetica family, then
        // includes the system configuration for everything else.
        file.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>Helvetica</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <include>/etc/fonts/fonts.conf</include>
</fontconfig>
)");
        // Closing flushes the file before the child's fontconfig reads it.
        file.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
        env.insert(QStringLiteral("QUILLET_TEST_HELVETICA_ELSEWHERE"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // Merging the channels means a failure message includes the child's error output as well.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Only fullPaperWithAndWithoutKey runs in the child, so the font, page-count and
        // page-number checks are made under the changed Helvetica.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("fullPaperWithAndWithoutKey")});
        // The wait allows up to 240000 ms, four minutes. A timeout makes waitForFinished return
        // false.
        QVERIFY(child.waitForFinished(240000));
        const QString out = QString::fromUtf8(child.readAll());
        // The test passes only if the child exited normally with code 0; its output is printed
        // otherwise.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out));
    }

    // A long paragraph runs over pages line by line; a table's header row
    // comes again on the page it runs on to.
    void longPiecesFlow() {
        std::vector<ReadingParagraph> paragraphs{
            {QString("A"), QStringLiteral("Words upon words in one paragraph. ").repeated(500)}};
        std::vector<QStringList> rows;
        for (int i = 1; i <= 60; ++i)
            rows.push_back({QStringLiteral("Row %1").arg(i), QStringLiteral("cell"), i == 60 ? "{1}" : "x"});
        const ReadingTest test = paperOf(paragraphs, {QuestionGroup{QStringLiteral("Questions 1"),
                                                                     {QStringLiteral("Complete the table.")},
                                                                     {TextBlock{"Kinds of things", TextStyleKind::caption},
                                                                      TableBlock{{"Name", "Kind", "Answer"}, rows}}}});
        const QString path = printed(test, false);
        const int count = PdfTools::pages(path);
        // At least five pages show that the paragraph and the table were split rather than kept
        // whole.
        QVERIFY2(count >= 5, qPrintable(QString::number(count)));
        const int last = PdfTools::pageHolding(path, QStringLiteral("Row 60"));
        // The trailing space keeps this from matching "Row 10" through "Row 19".
        const int first = PdfTools::pageHolding(path, QStringLiteral("Row 1 "));
        QVERIFY(last > first);
        // Every page after the one holding row 1, up to the page holding row 60, must repeat the
        // header row.
        for (int p = first + 1; p <= last; ++p)
            QVERIFY2(PdfTools::pageText(path, p).contains(QRegularExpression(QStringLiteral("Name\\s+Kind\\s+Answer"))),
                     qPrintable(PdfTools::pageText(path, p)));
    }

    // A piece that cannot be split and is taller than a page makes the build
    // fail with a clear error: here a group's heading with its first block.
    void tooTallPieceFails() {
        // Eighty statements in a single verdict block, kept with their heading, are taller than
        // one page.
        const ReadingTest test = paperOf({{std::nullopt, QStringLiteral("Short.")}}, {verdictGroup(80)});
        try {
            waitTask(ReadingPdfService::build(test, false));
            // Reaching this line means the build returned normally, which counts as a failure.
            QFAIL("built");
        } catch (const AppError &e) {
            // The message must name the group's heading and its passage number.
            QVERIFY2(e.message().contains(QStringLiteral("\"Questions 1-80\" of passage 1")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("taller than a page")), qPrintable(e.message()));
        }
    }
};

QUILLET_TEST_MAIN(TstMocktestReadingPdfService)
#include "tst_mocktest_reading_pdf_service.moc"
