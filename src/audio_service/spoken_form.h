#pragma once

#include <QString>

// Numbers as a British examiner reads them aloud, so a voice never falls
// back on its own (American, digit-by-digit or "one thousand nine hundred
// ninety") reading. Covers what the built-in texts hold: years ("1990",
// "2005", "2010"), decades ("the 1990s", "the mid-2000s"), ranges
// ("1990-2020", "8–10"), currencies ("£5", "$2.50", "€10 million"),
// percentages, ordinals ("21st"), thousands separators and decimals.
// Everything else is left as it is.
class SpokenForm {
public:
    // `text` with every number written out in words.
    static QString of(const QString &text);

    // 0 .. 999,999,999,999,999,999 in words ("two thousand and five", "forty-five").
    static QString cardinal(qint64 n);
    static QString ordinal(qint64 n);
    // A year as said: "nineteen ninety", "two thousand and five", "twenty ten".
    static QString year(int year);
};
