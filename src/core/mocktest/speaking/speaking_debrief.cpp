/*
 * Supplies the debrief's wording for each speaking moment, the check for an answer well under its
 * suggested length, and a fixed self-marking checklist grouped by criterion. rowLabel and
 * underLength work from one moment alone; criteria builds its list once and returns the same
 * instance on every call.
 */
#include "core/mocktest/speaking/speaking_debrief.h"

namespace SpeakingDebrief {
QString rowLabel(const SpeakingMoment &moment) {
    // A moment without a part shows as Part 0.
    const int number = moment.part ? moment.part->number : 0;
    switch (moment.kind) {
    case SpeakingMomentKind::question: {
        QString text;
        // A missing part or an index past the part's questions leaves the text empty instead of
        // reading out of range, giving "Part 1 · ".
        if (moment.part && moment.questionIndex < int(moment.part->questions.size()))
            text = moment.part->questions[size_t(moment.questionIndex)].text;
        return QStringLiteral("Part ") + QString::number(number) + QStringLiteral(" · ") + text;
    }
    case SpeakingMomentKind::prepare:
        // Preparation and long turn are labelled Part 2 whatever the moment's part number.
        return QStringLiteral("Part 2 · preparation");
    case SpeakingMomentKind::longTurn:
        return QStringLiteral("Part 2 · long turn");
    }
    return {};
}

// With a duration of 45, 22 spent gives 44 < 45, under; 23 gives 46, not under.
bool underLength(const SpeakingMoment &moment, int spentSeconds) {
    // Compared in half seconds, so an odd duration halves exactly.
    return moment.kind != SpeakingMomentKind::prepare && 2 * spentSeconds < moment.duration.count();
}

const std::vector<Criterion> &criteria() {
    // A function-local static is built once on the first call, with initialisation that the
    // language makes thread-safe, and the returned reference stays valid for the rest of the run.
    static const std::vector<Criterion> list{
        {QStringLiteral("Fluency and Coherence"),
         {QStringLiteral("I spoke at a natural pace without long pauses to search for words."),
          QStringLiteral("I extended my answers instead of stopping after one sentence."),
          QStringLiteral("In Part 2 I kept going for the full two minutes."),
          QStringLiteral("My ideas followed on from each other in a logical order.")}},
        {QStringLiteral("Lexical Resource"),
         {QStringLiteral("I used topic-specific vocabulary rather than only general words."),
          QStringLiteral("I paraphrased when I could not recall the exact word, instead of stopping."),
          QStringLiteral("I avoided repeating the same words throughout my answers.")}},
        {QStringLiteral("Grammatical Range and Accuracy"),
         {QStringLiteral("I used a range of tenses, not only the present."),
          QStringLiteral("I produced complex sentences, not just short simple ones."),
          QStringLiteral("I noticed and corrected my own slips as I spoke.")}},
        {QStringLiteral("Pronunciation"),
         {QStringLiteral("I spoke clearly enough to be understood throughout."),
          QStringLiteral("I used stress and intonation rather than a flat delivery."),
          QStringLiteral("I did not rush or trail off at the ends of sentences.")}},
    };
    return list;
}
} // namespace SpeakingDebrief
