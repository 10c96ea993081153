#pragma once

#include <QList>
#include <QRandomGenerator>
#include <utility>

// A uniform (Fisher-Yates) shuffle of a copy of list. rng is the random source;
// null takes the global generator. Tests pass a seeded one.
template <typename List>
List shuffled(List list, QRandomGenerator *rng = nullptr) {
    QRandomGenerator &gen = rng ? *rng : *QRandomGenerator::global();
    for (qsizetype i = qsizetype(list.size()) - 1; i > 0; --i) {
        const auto j = static_cast<qsizetype>(gen.bounded(static_cast<quint64>(i) + 1));
        if (j != i)
            std::swap(list[i], list[j]);
    }
    return list;
}
