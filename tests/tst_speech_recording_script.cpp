#include "audio_service/recording_script.h"
#include "audio_service/spoken_form.h"
#include "core/mocktest/listening/listening_tests.h"
#include "support/test_files.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QtTest>

// The recording script's format, and the real script of Listening Test 1:
// that it follows the printed transcript, says every answer where the
// candidate expects it, and fits the paper's time.

namespace {

const QString kListeningDir = QStringLiteral(QUILLET_TEST_DATA "/../../src/core/mocktest/listening/");

// The voices the recordings step has.
const QStringList kVoices{"hts-slt", "flite-rms", "flite-awb", "flite-kal16"};
const QString kFemale = QStringLiteral("hts-slt");

RecordingScript realScript() { return readRecordingScript(kListeningDir + "listening_test_1_recording.txt"); }

// The transcript's paragraphs as (section, speaker, text); a paragraph without
// a "NAME: " goes on the last speaker's turn.
struct Printed {
    int section;
    QString speaker;
    QString text;
    bool operator==(const Printed &) const = default;
};

QList<Printed> transcriptParagraphs() {
    const QString text = QString::fromUtf8(readFile(kListeningDir + "listening_test_1_transcript.txt"));
    static const QRegularExpression section(QStringLiteral("^SECTION (\\d)$"));
    static const QRegularExpression turn(QStringLiteral("^([A-Z]+): (.+)$"), QRegularExpression::DotMatchesEverythingOption);
    QList<Printed> out;
    int current = 0;
    QString speaker;
    for (const QString &raw : text.split(QStringLiteral("\n\n"))) {
        const QString paragraph = raw.trimmed();
        if (const auto m = section.match(paragraph); m.hasMatch()) {
            current = m.captured(1).toInt();
            continue;
        }
        if (!current || paragraph.isEmpty())
            continue; // the title and the note above the first section
        QString body = paragraph;
        if (const auto m = turn.match(paragraph); m.hasMatch()) {
            speaker = m.captured(1);
            body = m.captured(2);
        }
        out.append({current, speaker, body});
    }
    return out;
}

// Where `word` stands as a whole word in `text` at or after `from`; -1 when nowhere.
qsizetype findWord(const QString &text, const QString &word, qsizetype from) {
    const QRegularExpression re(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word)),
                                QRegularExpression::CaseInsensitiveOption);
    return text.indexOf(re, from);
}

// The typed questions of each part, in reading order.
QMap<int, QList<int>> typedQuestionsByPart() {
    QMap<int, QList<int>> out;
    for (const auto &part : listeningTest1().parts)
        for (const auto &group : part.groups)
            for (const auto &block : group.blocks) {
                if (const auto *t = std::get_if<TextBlock>(&block))
                    out[part.number].append(gapNumbersIn(t->text));
                if (const auto *t = std::get_if<TableBlock>(&block))
                    for (const auto &row : t->rows)
                        for (const auto &cell : row)
                            out[part.number].append(gapNumbersIn(cell));
            }
    return out;
}

// The question sets the announcer names, "questions one to six", as numbers.
std::optional<std::pair<int, int>> questionsNamed(const QString &announcement, const QString &lead) {
    for (int first = 1; first <= 40; ++first)
        for (int last = first; last <= 40; ++last)
            if (announcement.contains(
                    QStringLiteral("%1 questions %2 to %3.").arg(lead, SpokenForm::cardinal(first), SpokenForm::cardinal(last))))
                return std::pair{first, last};
    return std::nullopt;
}

} // namespace

class TestRecordingScript : public QObject {
    Q_OBJECT
private slots:
    void parsesTheFormat();
    void errorsNameTheLine_data();
    void errorsNameTheLine();
    void estimatesTheLength();

    void scriptFollowsTheTranscript();
    void everySpeakerHasAVoiceOfItsOwn();
    void spokenTextHasNoNotation();
    void questionSetsHaveTheirTimeAndAnswers();
    void lengthFitsThePaper();
};

void TestRecordingScript::parsesTheFormat() {
    const auto script = parseRecordingScript(QStringLiteral("# a comment\n"
                                                            "voice ANN flite-awb\n"
                                                            "voice TOM flite-rms 0.9\n"
                                                            "= ANN: Part One.\n"
                                                            "pause 1.5\n"
                                                            "section 1\n"
                                                            "\n"
                                                            "TOM: It's £45.\n"
                                                            "  > It's forty-five pounds.  \n"
                                                            "TOM: See you.\n"));
    QCOMPARE(script.voices.size(), std::size_t(2));
    QCOMPARE(script.voiceOf("TOM")->voice, QStringLiteral("flite-rms"));
    QCOMPARE(script.voiceOf("TOM")->speed, 0.9);
    QCOMPARE(script.voiceOf("ANN")->speed, 1.0);
    QVERIFY(!script.voiceOf("SUE"));
    QCOMPARE(script.voiceNames(), (QStringList{"flite-awb", "flite-rms"}));

    QCOMPARE(script.items.size(), std::size_t(4));
    const auto &said = script.items[0];
    QVERIFY(said.kind == ScriptItem::Kind::Speech);
    QCOMPARE(said.line, 4);
    QCOMPARE(said.section, 0);
    QCOMPARE(said.speaker, QStringLiteral("ANN"));
    QVERIFY(said.printed.isEmpty()); // heard, never printed
    QCOMPARE(said.spoken, QStringLiteral("Part One."));

    QVERIFY(script.items[1].kind == ScriptItem::Kind::Pause);
    QCOMPARE(script.items[1].seconds, 1.5);

    const auto &price = script.items[2];
    QCOMPARE(price.line, 8);
    QCOMPARE(price.section, 1);
    QCOMPARE(price.printed, QStringLiteral("It's £45."));
    QCOMPARE(price.spoken, QStringLiteral("It's forty-five pounds."));
    QCOMPARE(script.items[3].printed, QStringLiteral("See you."));
    QCOMPARE(script.items[3].spoken, QStringLiteral("See you.")); // said as printed
}

void TestRecordingScript::errorsNameTheLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");
    const QString voice = QStringLiteral("voice TOM flite-rms\n");
    QTest::newRow("speaker without voice") << voice + "SUE: Hello." << 2 << "SUE has no voice";
    QTest::newRow("voice after its use") << "TOM: Hi.\n" + voice << 1 << "TOM has no voice";
    QTest::newRow("spoken form alone") << voice + "> forty" << 2 << "must follow";
    QTest::newRow("spoken form after pause") << voice + "TOM: 40\npause 2\n> forty" << 4 << "must follow";
    QTest::newRow("two spoken forms") << voice + "TOM: 40\n> forty\n> four zero" << 4 << "must follow";
    QTest::newRow("spoken form of a heard line") << voice + "= TOM: forty\n> forty" << 3 << "must follow";
    QTest::newRow("empty spoken form") << voice + "TOM: 40\n>   " << 3 << "empty";
    QTest::newRow("pause not a number") << voice + "pause soon" << 2 << "pause \"soon\"";
    QTest::newRow("pause of nothing") << "pause 0" << 1 << "pause \"0\"";
    QTest::newRow("pause with a unit") << "pause 30 s" << 1 << "pause SECONDS";
    QTest::newRow("voice twice") << voice + "voice TOM hts-slt" << 2 << "already has";
    QTest::newRow("voice without name") << "voice TOM" << 1 << "voice SPEAKER";
    QTest::newRow("speed out of range") << "voice TOM flite-rms 3" << 1 << "speed";
    QTest::newRow("lower-case speaker") << "voice tom flite-rms" << 1 << "capital letters";
    QTest::newRow("sections go back") << "section 2\nsection 1" << 2 << "rising order";
    QTest::newRow("section not whole") << "section 1.5" << 1 << "rising order";
    QTest::newRow("heard line without speaker") << "= Part One." << 1 << "SPEAKER: text";
    QTest::newRow("speaker line without text") << voice + "TOM:" << 2 << "not a voice";
    QTest::newRow("anything else") << "\n\nHello there" << 3 << "not a voice";
}

void TestRecordingScript::errorsNameTheLine() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, says);
    try {
        parseRecordingScript(text);
        QFAIL("no error");
    } catch (const ScriptError &e) {
        QCOMPARE(e.line(), line);
        const QString message = QString::fromUtf8(e.what());
        QVERIFY2(message.startsWith(QStringLiteral("line %1: ").arg(line)), qPrintable(message));
        QVERIFY2(message.contains(says), qPrintable(message));
    }

    try {
        readRecordingScript(QStringLiteral("/nonexistent/script.txt"));
        QFAIL("no error");
    } catch (const ScriptError &e) {
        QCOMPARE(e.line(), 0);
        QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("/nonexistent/script.txt")));
    }
}

void TestRecordingScript::estimatesTheLength() {
    // 12 words at 2.6 a second, whatever speed brings a voice to it; a 30 s
    // pause; one gap between the two turns that meet.
    const auto script = parseRecordingScript(QStringLiteral("voice A flite-rms\nvoice B hts-slt 0.5\n"
                                                            "A: One, two - three.\n"
                                                            "pause 30\n"
                                                            "B: a b c d e\n"
                                                            "B: forty-five pounds ... ok\n"));
    QCOMPARE(spokenWordCount(QStringLiteral("  forty-five pounds ... ok ")), 4);
    QCOMPARE(estimatedSeconds(script, 2.6, 0.5), 3 / 2.6 + 30 + 5 / 2.6 + 0.5 + 4 / 2.6);
}

void TestRecordingScript::scriptFollowsTheTranscript() {
    QList<Printed> printed;
    for (const auto &item : realScript().items)
        if (item.kind == ScriptItem::Kind::Speech && !item.printed.isEmpty())
            printed.append({item.section, item.speaker, item.printed});
    const auto expected = transcriptParagraphs();
    QCOMPARE(expected.size(), 98); // the reader found the transcript's turns
    for (qsizetype i = 0; i < std::min(printed.size(), expected.size()); ++i)
        QVERIFY2(printed[i] == expected[i],
                 qPrintable(QStringLiteral("paragraph %1: script has %2 «%3», transcript %4 «%5»")
                                .arg(i + 1)
                                .arg(printed[i].speaker, printed[i].text.left(60), expected[i].speaker,
                                     expected[i].text.left(60))));
    QCOMPARE(printed.size(), expected.size());
}

void TestRecordingScript::everySpeakerHasAVoiceOfItsOwn() {
    const auto script = realScript();
    for (const auto &v : script.voices)
        QVERIFY2(kVoices.contains(v.voice), qPrintable(v.speaker + ": " + v.voice));
    QVERIFY(script.voiceNames().contains(kFemale));
    QVERIFY(script.voiceNames().size() >= 2);

    // Within a part no two speakers share a voice; the announcer only
    // introduces them.
    QMap<int, QMap<QString, QString>> speakerOfVoice;
    for (const auto &item : script.items) {
        if (item.kind != ScriptItem::Kind::Speech || item.speaker == QLatin1String("ANNOUNCER"))
            continue;
        QVERIFY(!item.printed.isEmpty()); // only the announcer says what is not printed
        const QString voice = script.voiceOf(item.speaker)->voice;
        const QString other = speakerOfVoice[item.section].value(voice, item.speaker);
        QVERIFY2(other == item.speaker, qPrintable(QStringLiteral("%1 and %2 in section %3")
                                                       .arg(other, item.speaker)
                                                       .arg(item.section)));
        speakerOfVoice[item.section][voice] = item.speaker;
    }
    // The announcer's voice is no speaker's, so the start of a dialogue is
    // heard as a new voice.
    const QString announcer = script.voiceOf(QStringLiteral("ANNOUNCER"))->voice;
    for (const auto &v : script.voices)
        QVERIFY2(v.speaker == QLatin1String("ANNOUNCER") || v.voice != announcer,
                 qPrintable(v.speaker + " shares the announcer's voice " + announcer));
    // The women of the paper speak with the female voice.
    for (const QString woman : {"HANNAH", "LUCY", "AMIRA"})
        QCOMPARE(script.voiceOf(woman)->voice, kFemale);
}

void TestRecordingScript::spokenTextHasNoNotation() {
    // What the voices misread: digits, currency and per cent signs, times,
    // letters run together as words, and what lies outside plain ASCII.
    static const QRegularExpression notation(
        QStringLiteral("[0-9£$%:&/]|[^\\x{20}-\\x{7e}]|\\b[A-Z]{2,}\\b|\\b[A-Z]-[A-Z]\\b"));
    for (const auto &item : realScript().items) {
        if (item.kind != ScriptItem::Kind::Speech)
            continue;
        const auto m = notation.match(item.spoken);
        QVERIFY2(!m.hasMatch(),
                 qPrintable(QStringLiteral("line %1: «%2» in «%3»").arg(item.line).arg(m.captured(), item.spoken.left(80))));
    }
}

void TestRecordingScript::questionSetsHaveTheirTimeAndAnswers() {
    // Walk the recording as a candidate hears it: each set of questions is
    // announced, has its reading time, then its answers are heard in order;
    // each part ends with time to check.
    const auto script = realScript();
    const auto typed = typedQuestionsByPart();
    const auto &key = listeningTest1().answerKey;
    QList<int> announced;            // first questions of the sets, as heard
    std::pair<int, int> current{0, 0}; // the set being answered
    int readingSet = 0;              // a set named for reading, waiting for its pause
    int lastPart = 0;
    QMap<int, QString> heard;        // per part, what the speakers said so far
    QMap<int, int> answersHeard;     // per part, typed answers found
    bool checkPause = false;
    const auto &items = script.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto &item = items[i];
        const auto next = i + 1 < items.size() ? &items[i + 1] : nullptr;
        if (item.kind == ScriptItem::Kind::Pause) {
            if (readingSet) {
                QVERIFY2(item.seconds >= 25 && item.seconds <= 45, qPrintable(QString::number(item.line)));
                readingSet = 0;
            }
            continue;
        }
        QVERIFY2(!readingSet, qPrintable(QStringLiteral("line %1: no reading time before it").arg(item.line)));
        if (item.speaker == QLatin1String("ANNOUNCER")) {
            if (const auto set = questionsNamed(item.spoken, QStringLiteral("look at"))) {
                QCOMPARE(set->first, current.second + 1); // sets follow one another
                readingSet = set->first;
                announced << set->first;
                current = {0, 0};
            } else if (const auto set = questionsNamed(item.spoken, QStringLiteral("answer"))) {
                QCOMPARE(set->first, announced.last());
                current = *set;
            } else if (item.spoken.startsWith(QStringLiteral("That is the end of Part"))) {
                QVERIFY2(next && next->kind == ScriptItem::Kind::Pause && next->seconds >= 25,
                         qPrintable(QString::number(item.line)));
                QCOMPARE(current.second, item.section * 10); // the part's sets are done
                checkPause = true;
            }
            continue;
        }
        QVERIFY2(current.first, qPrintable(QStringLiteral("line %1: spoken before its questions were named")
                                               .arg(item.line)));
        QVERIFY(item.section >= lastPart);
        lastPart = item.section;
        // The typed answers this turn gives, in question order and within the
        // set the candidate is answering.
        QString &sofar = heard[item.section];
        const qsizetype from = sofar.size();
        sofar += item.spoken + u'\n';
        const QList<int> &questions = typed[item.section];
        qsizetype at = from;
        for (int &found = answersHeard[item.section]; found < questions.size(); ++found) {
            const int number = questions[found];
            qsizetype where = -1;
            for (const auto &form : key.at(number)) {
                bool isNumber = false;
                const int value = form.toInt(&isNumber);
                const qsizetype w = findWord(sofar, isNumber ? SpokenForm::cardinal(value) : form, at);
                if (w >= 0 && (where < 0 || w < where))
                    where = w;
            }
            if (where < 0)
                break; // heard in a later turn
            QVERIFY2(number >= current.first && number <= current.second,
                     qPrintable(QStringLiteral("question %1 answered in line %2, while %3-%4 are asked")
                                    .arg(number)
                                    .arg(item.line)
                                    .arg(current.first)
                                    .arg(current.second)));
            at = where + 1;
        }
    }
    QVERIFY(checkPause);
    QCOMPARE(announced, (QList<int>{1, 7, 11, 17, 21, 25, 31}));
    // Each set starts where a group of the paper starts.
    QList<int> groupStarts;
    for (const auto &part : listeningTest1().parts)
        for (const auto &group : part.groups) {
            const QList<int> numbers = group.questionNumbers();
            groupStarts << *std::min_element(numbers.begin(), numbers.end());
        }
    for (int first : announced)
        QVERIFY2(groupStarts.contains(first), qPrintable(QString::number(first)));
    for (int part = 1; part <= 4; ++part)
        QVERIFY2(answersHeard[part] == typed[part].size(),
                 qPrintable(QStringLiteral("part %1: question %2 is never heard in order")
                                .arg(part)
                                .arg(typed[part].value(answersHeard[part]))));
}

void TestRecordingScript::lengthFitsThePaper() {
    // As long as the real recording: 30 to 32 minutes at 2.6 words a second,
    // well inside the paper's 40 minutes.
    const double seconds = estimatedSeconds(realScript());
    QVERIFY2(seconds >= 30 * 60 && seconds <= 32 * 60, qPrintable(QString::number(seconds / 60)));
    QVERIFY(seconds < listeningTest1().duration.count() - 5 * 60);
}

QUILLET_GUILESS_TEST_MAIN(TestRecordingScript)
#include "tst_speech_recording_script.moc"
