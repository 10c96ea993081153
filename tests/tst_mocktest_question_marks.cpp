#include "core/mocktest/gap_texts.h"
#include "core/mocktest/question_marks.h"
#include "support/test_main.h"

#include <QTest>

Q_DECLARE_METATYPE(Tone)
Q_DECLARE_METATYPE(OptionMark)
Q_DECLARE_METATYPE(QuestionResult)

namespace {
QuestionResult result(int number, const QString &given, const QStringList &accepted, bool correct) {
    return {number, given, accepted, correct};
}
// 1 right, 2 wrong, 3 blank (wrong), 4 has no result.
QuestionResults someResults() {
    return resultsByNumber({result(1, "C", {"C"}, true), result(2, "B", {"C"}, false), result(3, "", {"metal", "metals"}, false)});
}
const MultiSelectBlock pair{{21, 22}, "Which TWO?", {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"E", "e"}}};
const BoxMatchBlock box{std::nullopt, {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"E", "e"}},
                        {{24, "x"}, {25, "y"}, {26, "z"}}, false};
} // namespace

class TstMocktestQuestionMarks : public QObject {
    Q_OBJECT
private slots:
    // The state colour of a chip, tile or letter: accepted wins, a chosen one
    // is the accent while live and wrong once marked.
    void optionTone_data() {
        QTest::addColumn<OptionMark>("mark");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("idle") << OptionMark{false, false, true} << Tone::neutral;
        QTest::newRow("chosen while live") << OptionMark{true, false, true} << Tone::chosen;
        QTest::newRow("chosen, marked") << OptionMark{true, false, false} << Tone::wrong;
        QTest::newRow("key, chosen") << OptionMark{true, true, false} << Tone::right;
        QTest::newRow("key, not chosen") << OptionMark{false, true, false} << Tone::right;
        QTest::newRow("review, nothing") << OptionMark{false, false, false} << Tone::neutral;
    }
    void optionTone() {
        QFETCH(OptionMark, mark);
        QFETCH(Tone, tone);
        QCOMPARE(mark.tone(), tone);
    }

    // Badges and gaps in the three modes; an unanswered gap is wrong.
    void modes_data() {
        QTest::addColumn<int>("mode"); // 0 test, 1 marked, 2 answers only
        QTest::addColumn<int>("number");
        QTest::addColumn<Tone>("badge");
        QTest::addColumn<Tone>("gap");
        QTest::addColumn<QString>("under");
        QTest::newRow("test") << 0 << 2 << Tone::unmarked << Tone::chosen << QString();
        QTest::newRow("marked right") << 1 << 1 << Tone::right << Tone::right << QString();
        QTest::newRow("marked wrong") << 1 << 2 << Tone::wrong << Tone::wrong << QString("C");
        QTest::newRow("marked blank") << 1 << 3 << Tone::wrong << Tone::wrong << QString("metal / metals");
        QTest::newRow("marked, no result") << 1 << 4 << Tone::unmarked << Tone::chosen << QString();
        QTest::newRow("answers only") << 2 << 3 << Tone::unmarked << Tone::chosen << QString();
    }
    void modes() {
        QFETCH(int, mode);
        QFETCH(int, number);
        const QuestionMarks marks = mode == 0 ? QuestionMarks() : QuestionMarks(someResults(), mode == 1);
        QCOMPARE(int(marks.mode()), mode);
        QCOMPARE(marks.enabled(), mode == 0);
        QTEST(marks.badgeTone(number), "badge");
        QTEST(marks.gapTone(number), "gap");
        QTEST(marks.acceptedUnderGap(number).value_or(QString()), "under");
    }

    // A verdict matches whatever its case; the key marks the accepted label,
    // in marked review only.
    void verdicts() {
        TestAnswers answers;
        answers.setAnswer(17, "not given");
        const QuestionMarks live;
        QCOMPARE(live.verdict(answers, 17, "NOT GIVEN"), (OptionMark{true, false, true}));
        QCOMPARE(live.verdict(answers, 17, "NO"), (OptionMark{false, false, true}));
        const QuestionResults results = resultsByNumber({result(17, "not given", {"NO"}, false)});
        const QuestionMarks marked(results, true);
        QCOMPARE(marked.verdict(answers, 17, "NOT GIVEN").tone(), Tone::wrong);
        QCOMPARE(marked.verdict(answers, 17, "NO").tone(), Tone::right);
        const QuestionMarks plain(results, false);
        QCOMPARE(plain.verdict(answers, 17, "NO"), (OptionMark{false, false, false}));
    }

    // A choice answered B whose key is C: B wrong, C right; a grid letter the same way.
    void letters() {
        TestAnswers answers;
        answers.setAnswer(2, "B");
        const QuestionMarks marked(someResults(), true);
        QCOMPARE(marked.letter(answers, 2, "B").tone(), Tone::wrong);
        QCOMPARE(marked.letter(answers, 2, "C").tone(), Tone::right);
        QCOMPARE(marked.letter(answers, 2, "A").tone(), Tone::neutral);
        QCOMPARE(QuestionMarks().letter(answers, 2, "B").tone(), Tone::chosen);
    }

    // "Selected N of M" follows the picks; a full group refuses a third; the
    // key letters of every number of the block are marked.
    void multiSelect() {
        TestAnswers answers;
        QCOMPARE(QuestionMarks::selectedCount(answers, pair), QString("Selected 0 of 2"));
        answers.toggleMulti(pair.groupKey(), "B", 2);
        answers.toggleMulti(pair.groupKey(), "D", 2);
        answers.toggleMulti(pair.groupKey(), "C", 2);
        QCOMPARE(QuestionMarks::selectedCount(answers, pair), QString("Selected 2 of 2"));
        answers.toggleMulti(pair.groupKey(), "B", 2);
        QCOMPARE(QuestionMarks::selectedCount(answers, pair), QString("Selected 1 of 2"));
        const QuestionMarks marked(resultsByNumber({result(21, "D", {"B"}, true), result(22, "D", {"E"}, false)}), true);
        QCOMPARE(marked.multi(answers, pair, "B").tone(), Tone::right);
        QCOMPARE(marked.multi(answers, pair, "E").tone(), Tone::right);
        QCOMPARE(marked.multi(answers, pair, "D").tone(), Tone::wrong);
        QCOMPARE(marked.multi(answers, pair, "A").tone(), Tone::neutral);
    }

    // Without reuse a letter held by one item is not offered to the others
    // (its own item keeps it); with reuse every letter stays.
    void boxEntries() {
        TestAnswers answers;
        answers.setAnswer(25, "E");
        QVERIFY(!QuestionMarks::boxEntryEnabled(answers, box, 24, "E"));
        QVERIFY(!QuestionMarks::boxEntryEnabled(answers, box, 26, "E"));
        QVERIFY(QuestionMarks::boxEntryEnabled(answers, box, 25, "E"));
        QVERIFY(QuestionMarks::boxEntryEnabled(answers, box, 24, "A"));
        BoxMatchBlock reuse = box;
        reuse.allowReuse = true;
        QVERIFY(QuestionMarks::boxEntryEnabled(answers, reuse, 24, "E"));
        // Marks after the drop-down: a tick, or the accepted letters joined by "/".
        const QuestionMarks marked(resultsByNumber({result(24, "A", {"A"}, true), result(25, "E", {"B", "C"}, false)}), true);
        QCOMPARE(marked.boxMatch(24), (BoxMatchMark{"✓", Tone::right}));
        QCOMPARE(marked.boxMatch(25), (BoxMatchMark{"B/C", Tone::wrong}));
        QVERIFY(!QuestionMarks(someResults(), false).boxMatch(1));
    }

    // The answer sheet's lines for right, wrong, blank, no result and a
    // multi-select answered "B, E".
    void answerSheetLines_data() {
        QTest::addColumn<bool>("hasResult");
        QTest::addColumn<QuestionResult>("r");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("note");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("right") << true << result(1, "metal", {"metal", "metals"}, true) << "metal / metals"
                               << "You answered correctly." << Tone::right;
        QTest::newRow("wrong") << true << result(2, "wood", {"metal"}, false) << "metal" << "You wrote: wood" << Tone::wrong;
        QTest::newRow("blank") << true << result(3, "", {"metal"}, false) << "metal" << "You left this blank." << Tone::wrong;
        QTest::newRow("no result") << false << QuestionResult{} << "" << "You left this blank." << Tone::wrong;
        QTest::newRow("multi") << true << result(22, "B, E", {"D"}, false) << "D" << "You wrote: B, E" << Tone::wrong;
    }
    void answerSheetLines() {
        QFETCH(bool, hasResult);
        QFETCH(QuestionResult, r);
        const QuestionResult *p = hasResult ? &r : nullptr;
        QTEST(AnswerSheetLines::accepted(p), "accepted");
        QTEST(AnswerSheetLines::note(p), "note");
        QTEST(AnswerSheetLines::badgeTone(p, true), "tone");
        QCOMPARE(AnswerSheetLines::badgeTone(p, false), Tone::unmarked);
    }

    // The gap store keeps the text as typed and the answers get it trimmed;
    // blanking a gap removes its answer.
    void gapTexts() {
        TestAnswers answers;
        GapTexts gaps;
        gaps.edit(8, "  metal ", answers);
        QCOMPARE(gaps.text(8), QString("  metal "));
        QCOMPARE(answers.answerFor(8), QString("metal"));
        gaps.edit(8, "   ", answers);
        QCOMPARE(gaps.text(8), QString("   "));
        QVERIFY(!answers.typed().contains(8));
        QCOMPARE(gaps.text(9), QString());
        const GapTexts given = GapTexts::fromResults({result(1, "wood", {"metal"}, false), result(2, "", {"x"}, false)});
        QCOMPARE(given.text(1), QString("wood"));
        QCOMPARE(given.text(2), QString());
    }
};

QUILLET_GUILESS_TEST_MAIN(TstMocktestQuestionMarks)
#include "tst_mocktest_question_marks.moc"
