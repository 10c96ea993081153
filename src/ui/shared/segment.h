#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One bar or slice of a chart.
struct Segment {
    QString label;
    int count = 0;
    QColor color;
};

inline int segmentTotal(const QList<Segment> &segments) {
    int total = 0;
    for (const Segment &s : segments)
        total += std::max(0, s.count);
    return total;
}
