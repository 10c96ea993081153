#pragma once

#include "ui/shared/icons.h"
#include "ui/shared/segment.h"

#include <QFont>
#include <QMargins>
#include <QWidget>
#include <functional>

class QScrollArea;

// The end of a practice session, the same for every kind of practice: a
// trophy, "Session complete", the ring of the session's classes with their
// legend, the items worth another look, "Done" and "Practice again"; or,
// when the session had nothing to practise, an empty state with another lap
// and the way back. The page gives the texts, the classes and their colours,
// the actions and the few sizes in which the kinds differ.
class PracticeSummaryView : public QWidget {
    Q_OBJECT
public:
    // One row of "Worth another look".
    struct Item {
        QString text;
        QString reason;
    };
    struct Session {
        QString reviewed;       // "3 words reviewed"
        QList<Segment> classes; // the ring's classes, in the ring's order
        QString unit, units;    // under the ring's total
        QList<Item> needsWork;
        QString itemName; // object name of an item's text
        std::function<void()> onDone, onAgain;
    };
    struct NothingToPractise {
        Icons::Glyph icon;
        QString title, message, messageName;
        QString lap, lapName;
        std::function<void()> onLap;
        QString back, backName;
        std::function<void()> onBack;
    };
    // Sizes and spacing; the defaults are the vocabulary summary's.
    struct Look {
        int trophySize = 56;
        int trophyTop = 0;
        int titleGap = 4;
        double legendPx = 12.5;
        double headingPx = 15;
        int headingAbove = 22;
        int headingBelow = 10;
        int actionsAbove = 20;
        QMargins padding{16, 24, 16, 24};
        // A row of "Worth another look".
        double rowRadius = 12;
        int rowPadding = 12;
        int rowSpacing = 12;
        int rowIcon = 18;
        bool rowIconTop = false;
        double itemPx = 15;
        int itemWeight = QFont::Bold;
        double reasonPx = 11.5;
        // The empty state.
        int emptyIconGap = 14;
        int lapGap = 10;
        QMargins emptyPadding{32, 32, 32, 32};
    };

    PracticeSummaryView(const Session &session, const Look &look, QWidget *parent = nullptr);
    PracticeSummaryView(const NothingToPractise &empty, const Look &look, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }

private:
    QWidget *needsWorkRow(const Item &item, const QString &name, const Look &look);
    QWidget *legendEntry(const Segment &segment, const Look &look);

    QScrollArea *m_scroll = nullptr;
};
