/*
 * Pure lookups on a moment's part. of and promptOf choose between the question at questionIndex
 * and the part's cue card according to the moment kind, and bandsLine words the samples from of
 * through bandText. A moment without a part, or with an out-of-range question index, yields empty
 * results.
 */
#include "core/mocktest/speaking/speaking_samples.h"

#include <QStringList>
#include <cmath>

namespace SpeakingSamples {
std::vector<SpeakingSample> of(const SpeakingMoment &moment) {
    if (!moment.part)
        return {};
    switch (moment.kind) {
    case SpeakingMomentKind::question:
        // An out-of-range index, negative included, gives no samples rather than reading past the
        // vector.
        if (moment.questionIndex >= 0 && moment.questionIndex < int(moment.part->questions.size()))
            return moment.part->questions[size_t(moment.questionIndex)].samples;
        return {};
    case SpeakingMomentKind::longTurn:
        return moment.part->cueCard ? moment.part->cueCard->samples : std::vector<SpeakingSample>{};
    case SpeakingMomentKind::prepare:
        return {};
    }
    return {};
}

QString promptOf(const SpeakingMoment &moment) {
    if (!moment.part)
        return {};
    if (moment.kind == SpeakingMomentKind::question) {
        if (moment.questionIndex >= 0 && moment.questionIndex < int(moment.part->questions.size()))
            return moment.part->questions[size_t(moment.questionIndex)].text;
        return {};
    }
    return moment.part->cueCard ? moment.part->cueCard->title : QString();
}

// std::llround rounds halves away from zero, so 6.5 gives "7" and 6.4 gives "6".
QString bandText(double band) { return QString::number(qint64(std::llround(band))); }

QString bandsLine(const SpeakingMoment &moment) {
    QStringList bands;
    for (const auto &sample : of(moment))
        bands << bandText(sample.band);
    const QString joined = bands.join(QStringLiteral(", "));
    // A moment with no samples still gets the prefix, as "Bands " with nothing after it.
    return moment.kind == SpeakingMomentKind::longTurn ? QStringLiteral("Long turn · bands ") + joined
                                                       : QStringLiteral("Bands ") + joined;
}

QString partHeading(const SpeakingPart &part) {
    QString heading = QStringLiteral("Part ") + QString::number(part.number) + QStringLiteral(" · ") + part.title;
    if (part.topic)
        heading += QStringLiteral(" · ") + *part.topic;
    return heading;
}
} // namespace SpeakingSamples
