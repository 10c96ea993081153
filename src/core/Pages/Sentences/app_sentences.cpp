/*
 * Holds the app's built-in sentences. sentence() makes each one as a BuiltInEntry carrying its id,
 * tag, category, English text and an optional question, with every review field empty or zero.
 * appSentences builds the list on its first call and returns the same list after that.
 */
#include "Pages/Sentences/app_sentences.h"

namespace {
BuiltInEntry sentence(int id, const char *tag, const char *category, const char *english,
                      const char *question = nullptr) {
    BuiltInEntry e;
    e.insert(QStringLiteral("_id"), id);
    e.insert(QStringLiteral("Tag"), QString::fromUtf8(tag));
    e.insert(QStringLiteral("English"), QString::fromUtf8(english));
    // With no question, the entry has no "Question" key at all rather than an empty one.
    if (question)
        e.insert(QStringLiteral("Question"), QString::fromUtf8(question));
    e.insert(QStringLiteral("Description"), QString());
    e.insert(QStringLiteral("Example"), QString());
    e.insert(QStringLiteral("translation"), QStringList());
    e.insert(QStringLiteral("NumOfReviews"), 0);
    e.insert(QStringLiteral("NumOfPlaybacks"), 0);
    // A null QVariant, unlike the zero counts above.
    e.insert(QStringLiteral("LastReviewed"), QVariant());
    e.insert(QStringLiteral("Category"), QString::fromUtf8(category));
    return e;
}
} // namespace

const QList<BuiltInEntry> &appSentences() {
    // A function-local static, so the list is built once, even when first called from several
    // threads.
    static const QList<BuiltInEntry> list = {
        sentence(1, "STC.A.0001", "Writing, Speaking",
                 "Public transport is the backbone of any city that hopes to grow without choking on its own traffic."),
        sentence(2, "STC.A.0002", "Speaking",
                 "I have always found that reading before bed helps me switch off after a long day.",
                 "Do you like reading?"),
        sentence(3, "STC.A.0003", "Reading, Listening",
                 "Researchers have long argued that sleep plays a vital role in how memories are stored."),
    };
    return list;
}
