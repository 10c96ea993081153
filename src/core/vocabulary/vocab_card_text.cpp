/*
 * Builds a vocabulary card's display strings: it splits a part-of-speech label from a trailing
 * parenthesised note, labels a review date relative to now, and joins a meaning's definition and
 * quoted example for copying.
 */
#include "core/vocabulary/vocab_card_text.h"

#include <QRegularExpression>

namespace VocabCardText {

PosLabel splitPos(const std::optional<QString> &pos) {
    const QString p = pos.value_or(QString()).trimmed();
    if (p.isEmpty())
        return {};
    // The lazy head stops at the first "(" and the greedy note runs to the last ")", so "noun
    // (count (pl.))" gives head "noun" and note "count (pl.)".
    static const QRegularExpression pattern(QStringLiteral("^(.*?)\\s*\\((.*)\\)\\s*$"));
    const QRegularExpressionMatch m = pattern.match(p);
    if (!m.hasMatch())
        return {p, std::nullopt};
    const QString head = m.captured(1).trimmed();
    const QString note = m.captured(2).trimmed();
    // "(plural)" alone has an empty head, so the whole text stays as the label and "plural" is
    // also returned as the note.
    return {head.isEmpty() ? p : head, note.isEmpty() ? std::nullopt : std::optional<QString>(note)};
}

QString formatDate(const QDateTime &date, const QDateTime &now) {
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime local = date.toLocalTime();
    // Calendar days in local time, so 23:50 today to 00:10 tomorrow counts as 1.
    const qint64 days = now.toLocalTime().date().daysTo(local.date());
    // month() runs 1 to 12, so subtracting 1 indexes the table; the result reads like "5 Mar,
    // 09:07".
    const QString label = QStringLiteral("%1 %2, %3:%4")
                              .arg(local.date().day())
                              .arg(QLatin1String(months[local.date().month() - 1]))
                              .arg(local.time().hour(), 2, 10, QLatin1Char('0'))
                              .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
    // A date already past gives a negative count and is also labelled today.
    if (days < 1)
        return QStringLiteral("today (") + label + QLatin1Char(')');
    if (days == 1)
        return QStringLiteral("tomorrow (") + label + QLatin1Char(')');
    return QStringLiteral("in %1 days (").arg(days) + label + QLatin1Char(')');
}

QString meaningCopyText(const VocabMeaning &meaning) {
    QStringList lines;
    const QString definition = meaning.definition.value_or(QString());
    const QString example = meaning.example.value_or(QString());
    if (!definition.isEmpty())
        lines << definition;
    // The example goes in curly quotes. Empty parts are dropped, so no blank line appears, and
    // when both are empty the result is "".
    if (!example.isEmpty())
        lines << QStringLiteral("\u201C") + example + QStringLiteral("\u201D");
    return lines.join(QLatin1Char('\n'));
}

QString reviewText(const std::optional<QDateTime> &date, const QDateTime &now) {
    return date ? QStringLiteral("Review reminder: ") + formatDate(*date, now) : QStringLiteral("No review scheduled");
}

} // namespace VocabCardText
