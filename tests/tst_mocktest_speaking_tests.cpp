// Shape of the five built-in speaking tests: an edit of their texts must not break the
// parts, the topics, the cue cards, the order of the model answers or their spoken length
// unnoticed. Every check runs over every test.

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/speaking/speaking_debrief.h"
#include "core/mocktest/speaking/speaking_samples.h"
#include "core/mocktest/speaking/speaking_tests.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

struct TestShape {
    QString id;
    QString title;
    QString topics;
    QString interviewTopic;
    QString discussionTopic; // empty: none for the part, the two below for its questions
    QString firstHalfTopic;  // questions 1-3
    QString secondHalfTopic; // questions 4-6
};

QString dotted(const char *a, const char *b, const char *c) {
    return QStringLiteral("%1 \u00b7 %2 \u00b7 %3").arg(QLatin1String(a), QLatin1String(b), QLatin1String(c));
}

const std::vector<TestShape> &shapes() {
    static const std::vector<TestShape> list = {
        {"speaking-1", "Speaking Test 1", dotted("Hair", "Tourist information", "Holidays and attractions"), "Hair",
         "Holidays and tourist attractions", {}, {}},
        {"speaking-2", "Speaking Test 2",
         dotted("History", "Childhood neighbourhood", "Neighbours and city facilities"), "History", {}, "Neighbours",
         "Facilities in cities"},
        {"speaking-3", "Speaking Test 3",
         dotted("Reading", "A big city you would like to visit", "City holidays and urban growth"), "Reading", {},
         "Visiting cities on holiday", "The growth of cities"},
        {"speaking-4", "Speaking Test 4", dotted("Drinks", "A monument you like", "Public monuments and architecture"),
         "Drinks", {}, "Public monuments", "Architecture"},
        {"speaking-5", "Speaking Test 5",
         dotted("Maps", "Doing something in a hurry", "Arriving late and managing study time"), "Maps", {},
         "Arriving late", "Managing study time"},
    };
    return list;
}

// Words an answer may hold in its moment: at most what fits at a brisk 150 words a minute,
// at least enough to fill most of the time at a slower candidate's pace.
struct Length {
    int min;
    int max;
};
const Length kInterviewAnswer{30, 100}; // 40 s
const Length kDiscussionAnswer{55, 150}; // 60 s
const Length kLongTurn{180, 300};        // 120 s

// A note names at least two of the four marking criteria.
int criteriaNamed(const QString &note) {
    static const QList<QRegularExpression> criteria = {
        QRegularExpression("fluen|coheren", QRegularExpression::CaseInsensitiveOption),
        QRegularExpression("lexical|vocabulary|collocation|idiom", QRegularExpression::CaseInsensitiveOption),
        QRegularExpression("gramma|structure|tense", QRegularExpression::CaseInsensitiveOption),
        QRegularExpression("pronunciation|stress|intonation|chunk|rhythm", QRegularExpression::CaseInsensitiveOption),
    };
    int n = 0;
    for (const auto &re : criteria)
        n += note.contains(re) ? 1 : 0;
    return n;
}

// Plain printable ASCII, trimmed, no doubled blanks; line breaks only as the paragraph
// joins that the caller allows.
QString plainTextFault(const QString &s, bool paragraphs) {
    if (s.isEmpty())
        return QStringLiteral("empty");
    if (s != s.trimmed())
        return QStringLiteral("blank at an end");
    QString body = s;
    if (paragraphs)
        body.replace(QStringLiteral("\n\n"), QStringLiteral(" "));
    for (QChar ch : body)
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
            return QStringLiteral("character U+%1").arg(ch.unicode(), 4, 16, QChar('0'));
    if (s.contains(QStringLiteral("  ")) || s.contains(QStringLiteral("\n\n\n")) || s.contains(QStringLiteral(" \n")) ||
        s.contains(QStringLiteral("\n ")))
        return QStringLiteral("doubled blank");
    return {};
}

// Every phrase that a note quotes comes from its answer ("..." stands for words left out).
QString quoteNotInAnswer(const QString &note, const QString &answer) {
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    const QString said = QString(answer).replace(QStringLiteral("\n\n"), QStringLiteral(" ")).toLower();
    for (const auto &match : quoted.globalMatch(note))
        for (const QString &piece : match.captured(1).split(QStringLiteral("...")))
            if (!said.contains(piece.trimmed().toLower()))
                return match.captured(1);
    return {};
}

QString where(const SpeakingTest &test, const QString &prompt, int sample = -1) {
    return test.id + QStringLiteral(": ") + prompt.left(60) +
           (sample >= 0 ? QStringLiteral(" [band %1]").arg(6 + sample) : QString());
}

// The three model answers of one prompt; counts what it checked.
void checkSamples(const SpeakingTest &test, const QString &prompt, const std::vector<SpeakingSample> &samples,
                  Length length, bool longTurn, int &answers, int &notes) {
    QCOMPARE(int(samples.size()), 3);
    for (int i = 0; i < 3; ++i) {
        const auto &s = samples[size_t(i)];
        const QString at = where(test, prompt, i);
        QVERIFY2(qFuzzyCompare(s.band, 6.0 + i), qPrintable(at));
        QVERIFY2(plainTextFault(s.text, longTurn).isEmpty(), qPrintable(at + ": " + plainTextFault(s.text, longTurn)));
        QVERIFY2(plainTextFault(s.note, false).isEmpty(), qPrintable(at + " note: " + plainTextFault(s.note, false)));
        if (longTurn) {
            const QStringList paragraphs = s.text.split(QStringLiteral("\n\n"));
            QVERIFY2(paragraphs.size() >= 2, qPrintable(at + ": a long turn has paragraphs"));
            for (const QString &p : paragraphs)
                QVERIFY2(!p.contains('\n'), qPrintable(at + ": paragraphs are joined by one blank line"));
        } else {
            QVERIFY2(!s.text.contains('\n'), qPrintable(at + ": one paragraph"));
        }
        const int words = countWords(s.text);
        QVERIFY2(words >= length.min && words <= length.max,
                 qPrintable(at + QStringLiteral(": %1 words, %2-%3 fit the time")
                                     .arg(words)
                                     .arg(length.min)
                                     .arg(length.max)));
        const QString missing = quoteNotInAnswer(s.note, s.text);
        QVERIFY2(missing.isEmpty(), qPrintable(at + ": the note quotes words the answer does not say: " + missing));
        QVERIFY2(criteriaNamed(s.note) >= 2, qPrintable(at + ": the note names the criteria an examiner would"));
        QVERIFY2(countWords(s.note) >= 20 && countWords(s.note) <= 90, qPrintable(at + ": note length"));
        ++answers;
        if (!s.note.isEmpty())
            ++notes;
    }
    // Three different answers and three different notes.
    QCOMPARE(QSet<QString>({samples[0].text, samples[1].text, samples[2].text}).size(), 3);
    QCOMPARE(QSet<QString>({samples[0].note, samples[1].note, samples[2].note}).size(), 3);
}

void checkQuestions(const SpeakingTest &test, const SpeakingPart &part, Length length, int &answers, int &notes) {
    for (const auto &q : part.questions) {
        QVERIFY2(plainTextFault(q.text, false).isEmpty(), qPrintable(where(test, q.text)));
        QVERIFY2(q.text.endsWith('?'), qPrintable(where(test, q.text) + ": a question"));
        checkSamples(test, q.text, q.samples, length, false, answers, notes);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

class TestSpeakingTests : public QObject {
    Q_OBJECT

private slots:
    void listAndParts();
    void cueCards();
    void modelAnswers();
    void modelAnswersFillTheirMoments();
};

// The five tests of the table, each with the same three parts and the same 700 s interview.
void TestSpeakingTests::listAndParts() {
    const auto &tests = speakingTests();
    QCOMPARE(int(tests.size()), int(shapes().size()));
    QCOMPARE(&speakingTests(), &tests); // built once
    for (size_t t = 0; t < tests.size(); ++t) {
        const SpeakingTest &test = tests[t];
        const TestShape &shape = shapes()[t];
        QCOMPARE(test.id, shape.id);
        QCOMPARE(test.title, shape.title);
        QCOMPARE(test.topics, shape.topics);
        QCOMPARE(int(test.parts.size()), 3);

        const SpeakingPart &p1 = test.parts[0];
        const SpeakingPart &p2 = test.parts[1];
        const SpeakingPart &p3 = test.parts[2];
        QCOMPARE(p1.number, 1);
        QCOMPARE(p1.title, QStringLiteral("Introduction and interview"));
        QCOMPARE(p1.topic, std::optional<QString>(shape.interviewTopic));
        QCOMPARE(int(p1.questions.size()), 4);
        QVERIFY(!p1.cueCard);
        QCOMPARE(p1.answerTime, Seconds(40));
        for (const auto &q : p1.questions)
            QVERIFY2(!q.topic, qPrintable(where(test, q.text)));

        QCOMPARE(p2.number, 2);
        QCOMPARE(p2.title, QStringLiteral("Long turn"));
        QVERIFY(!p2.topic);
        QVERIFY(p2.questions.empty());
        QVERIFY(p2.cueCard);
        QCOMPARE(p2.answerTime, Seconds(40));

        QCOMPARE(p3.number, 3);
        QCOMPARE(p3.title, QStringLiteral("Discussion"));
        QCOMPARE(int(p3.questions.size()), 6);
        QVERIFY(!p3.cueCard);
        QCOMPARE(p3.answerTime, Seconds(60));
        if (shape.discussionTopic.isEmpty()) {
            QVERIFY(!p3.topic);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(p3.questions[size_t(i)].topic,
                         std::optional<QString>(i < 3 ? shape.firstHalfTopic : shape.secondHalfTopic));
        } else {
            QCOMPARE(p3.topic, std::optional<QString>(shape.discussionTopic));
            for (const auto &q : p3.questions)
                QVERIFY2(!q.topic, qPrintable(where(test, q.text)));
        }

        // 4 questions, preparation, long turn, 6 questions.
        const auto moments = test.moments();
        QCOMPARE(int(moments.size()), 12);
        int questions = 0;
        for (const auto &m : moments)
            questions += m.kind == SpeakingMomentKind::question ? 1 : 0;
        QCOMPARE(questions, 10);
        QCOMPARE(moments[4].kind, SpeakingMomentKind::prepare);
        QCOMPARE(moments[5].kind, SpeakingMomentKind::longTurn);
        QCOMPARE(moments[5].part, &p2);
        QCOMPARE(test.totalTime(), Seconds(700));

        // No question asked twice in one test.
        QSet<QString> asked;
        for (const auto &part : test.parts)
            for (const auto &q : part.questions)
                asked.insert(q.text);
        QCOMPARE(asked.size(), 10);
    }
}

// A one-sentence task, exactly three points under "You should say:", a closing line that
// finishes the list, and the standard one minute to prepare and two to talk.
void TestSpeakingTests::cueCards() {
    static const QRegularExpression sentenceEnd(QStringLiteral("[.?!]"));
    for (const auto &test : speakingTests()) {
        const SpeakingCueCard &card = *test.parts[1].cueCard;
        const QString at = where(test, card.title);
        QVERIFY2(plainTextFault(card.title, false).isEmpty(), qPrintable(at));
        QVERIFY2(card.title.endsWith('.') && card.title.count(sentenceEnd) == 1, qPrintable(at + ": one sentence"));
        QVERIFY2(card.title.startsWith(QStringLiteral("Describe ")), qPrintable(at));
        QCOMPARE(card.bullets.size(), 3);
        for (const QString &b : card.bullets) {
            QVERIFY2(plainTextFault(b, false).isEmpty(), qPrintable(at + ": " + b));
            QVERIFY2(b.at(0).isLower() && !b.contains(sentenceEnd), qPrintable(at + ": a point of the list: " + b));
        }
        QVERIFY2(plainTextFault(card.closing, false).isEmpty(), qPrintable(at));
        QVERIFY2(card.closing.startsWith(QStringLiteral("and explain ")) && card.closing.endsWith('.') &&
                     card.closing.count(sentenceEnd) == 1,
                 qPrintable(at + ": " + card.closing));
        QCOMPARE(card.prepTime, Seconds(60));
        QCOMPARE(card.talkTime, Seconds(120));
    }
}

// Every prompt has its three answers at bands 6, 7 and 8, each with a note, each short
// enough to say in its moment: 50 questions, 5 cards, 165 answers and 165 notes.
void TestSpeakingTests::modelAnswers() {
    int questions = 0, cards = 0, answers = 0, notes = 0;
    for (const auto &test : speakingTests()) {
        checkQuestions(test, test.parts[0], kInterviewAnswer, answers, notes);
        if (QTest::currentTestFailed())
            return;
        const SpeakingCueCard &card = *test.parts[1].cueCard;
        checkSamples(test, card.title, card.samples, kLongTurn, true, answers, notes);
        if (QTest::currentTestFailed())
            return;
        checkQuestions(test, test.parts[2], kDiscussionAnswer, answers, notes);
        if (QTest::currentTestFailed())
            return;
        questions += int(test.parts[0].questions.size() + test.parts[2].questions.size());
        ++cards;
    }
    QCOMPARE(questions, 50);
    QCOMPARE(cards, 5);
    QCOMPARE(answers, 165);
    QCOMPARE(notes, 165);
}

// Said at its band's usual pace, every model answer fits its moment, and the debrief would not
// tell a learner who says it a little faster than that pace to develop it: its own under-length
// rule, not a copy of it, decides.
void TestSpeakingTests::modelAnswersFillTheirMoments() {
    // Words a second: band 6 speaks with more hesitation than band 8.
    const auto pace = [](double band) { return band < 6.5 ? 2.0 : band < 7.5 ? 2.5 : 2.75; };
    // A learner may well say a model two seconds faster than its band's pace.
    const int slack = 2;
    int checked = 0;
    for (const auto &test : speakingTests())
        for (const SpeakingMoment &moment : test.moments()) {
            // The shortest answer the debrief does not flag.
            int threshold = 0;
            while (SpeakingDebrief::underLength(moment, threshold))
                ++threshold;
            for (const SpeakingSample &s : SpeakingSamples::of(moment)) {
                const double seconds = countWords(s.text) / pace(s.band);
                const QString at = where(test, SpeakingSamples::promptOf(moment), int(s.band) - 6) +
                                   QStringLiteral(": %1 s at its pace").arg(seconds, 0, 'f', 1);
                QVERIFY2(!SpeakingDebrief::underLength(moment, int(seconds) - slack),
                         qPrintable(at + QStringLiteral(", under length below %1 s").arg(threshold + slack)));
                QVERIFY2(seconds <= double(moment.duration.count()),
                         qPrintable(at + QStringLiteral(", longer than its %1 s").arg(moment.duration.count())));
                ++checked;
            }
        }
    QCOMPARE(checked, 165);
}

QUILLET_GUILESS_TEST_MAIN(TestSpeakingTests)
#include "tst_mocktest_speaking_tests.moc"
