/*
 * Fetches a word from the free dictionary's JSON API and turns the answer into a DictionaryEntry.
 * fetchDictionaryEntry builds the request URL, refuses non-200 and oversized answers, decodes the
 * body as UTF-8 and parses it with parseJson. It then hands the value to parse, which walks
 * entries, phonetics, meanings and definitions through _mapsIn and textOf. Exceptions raised on
 * the way are logged and end in no entry.
 */
#include "core/dictionary/free_dictionary_service.h"

#include "core/base/log.h"
#include "core/dictionary/pronunciation_chip.h"
#include "core/net/endpoints.h"
#include "core/net/http.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <QUrl>
#include <cmath>

namespace {

// A JSON value as text: strings as they are, other kinds in their written form.
QString textOf(const QJsonValue &v) {
    // Null and missing values give an empty string, and the callers treat an empty string as
    // absent.
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return {};
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers small enough to be held exactly print without a fraction, so 3.0 gives
        // "3". Other numbers, such as 2.5, use the shortest form.
        if (std::trunc(d) == d && std::abs(d) < 9e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array: {
        QStringList parts;
        for (const QJsonValue &e : v.toArray())
            parts << textOf(e);
        return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
    }
    case QJsonValue::Object: {
        QStringList parts;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            parts << it.key() + QLatin1String(": ") + textOf(it.value());
        return QLatin1Char('{') + parts.join(QLatin1String(", ")) + QLatin1Char('}');
    }
    }
    return {};
}

// The region comes from the clip's file name. With no slash, lastIndexOf gives -1 and the whole
// string is used. "-uk" is tested before "-us" and "-au", so ".../hello-uk.mp3" gives "UK", and a
// name with none of the three gives an empty label.
QString regionOf(const QString &audio) {
    const QString file = audio.mid(audio.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    if (file.contains(QLatin1String("-uk")))
        return QStringLiteral("UK");
    if (file.contains(QLatin1String("-us")))
        return QStringLiteral("US");
    if (file.contains(QLatin1String("-au")))
        return QStringLiteral("AU");
    return {};
}

// Older answers give clips without a scheme ("//host/path.mp3"); the service
// serves them over https.
QString absoluteAudioUrl(const QString &audio) {
    if (audio.startsWith(QLatin1String("//")))
        return QStringLiteral("https:") + audio;
    return audio;
}

// JSON of any kind, scalars included, as one value; throws on a syntax error.
QJsonValue parseJson(const QString &text) {
    QJsonParseError error;
    // Wrapping the text in brackets lets scalars parse too: "42" becomes [42], one element. Empty
    // text gives [] and "1, 2" gives two elements, and both are refused.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &error);
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        throw FormatError(QStringLiteral("Invalid JSON: %1")
                              .arg(error.error != QJsonParseError::NoError ? error.errorString()
                                                                           : QStringLiteral("not one value")));
    return doc.array().first();
}

} // namespace

// A non-array gives an empty list and non-object elements are skipped, so a missing or wrongly
// typed field simply yields nothing to walk.
QList<QJsonObject> FreeDictionaryService::_mapsIn(const QJsonValue &value) {
    QList<QJsonObject> out;
    if (!value.isArray())
        return out;
    for (const QJsonValue &e : value.toArray())
        if (e.isObject())
            out.append(e.toObject());
    return out;
}

std::optional<DictionaryEntry> FreeDictionaryService::parse(const QJsonValue &value) {
    const QList<QJsonObject> entries = _mapsIn(value);
    if (entries.isEmpty())
        return std::nullopt;
    DictionaryEntry out;
    // The headword is taken from the first entry only. Later entries add only pronunciations,
    // parts of speech and definitions.
    out.word = textOf(entries.first().value("word"));
    if (out.word.isEmpty())
        return std::nullopt;
    // Both sets span all entries, so a clip or part of speech repeated across entries is kept
    // once.
    QSet<QString> seenAudio;
    QSet<QString> seenPos;
    for (const QJsonObject &entry : entries) {
        for (const QJsonObject &ph : _mapsIn(entry.value("phonetics"))) {
            // Audio URLs come from the answer and go to the media player: web URLs only.
            const QString audio = absoluteAudioUrl(textOf(ph.value("audio")));
            if (audio.isEmpty() || seenAudio.contains(audio) || !isPlayablePronunciationUrl(audio))
                continue;
            seenAudio.insert(audio);
            const QJsonValue text = ph.value("text");
            // The phonetic's own text wins when it is present, even if it is empty. Only a missing
            // or null text falls back to the entry's "phonetic".
            const QString pron = text.isUndefined() || text.isNull() ? textOf(entry.value("phonetic")) : textOf(text);
            out.pronunciation.append({QString(), regionOf(audio), audio, pron});
        }
        for (const QJsonObject &meaning : _mapsIn(entry.value("meanings"))) {
            // An empty part of speech is not listed, but its definitions are still kept, each with
            // an empty pos.
            const QString p = textOf(meaning.value("partOfSpeech"));
            if (!p.isEmpty() && !seenPos.contains(p)) {
                seenPos.insert(p);
                out.pos.append(p);
            }
            for (const QJsonObject &d : _mapsIn(meaning.value("definitions"))) {
                const QString text = textOf(d.value("definition"));
                if (text.isEmpty())
                    continue;
                DictionaryDefinition def;
                // Ids count kept definitions across all entries. Skipped ones take no id, so the
                // ids run 0, 1, 2 without gaps.
                def.id = int(out.definition.size());
                def.pos = p;
                def.source = kSource;
                def.text = text;
                const QString example = textOf(d.value("example"));
                // At most one example is read per definition. It is stored with id "0" and no
                // translation.
                if (!example.isEmpty())
                    def.example.append({QStringLiteral("0"), example, QString()});
                out.definition.append(def);
            }
        }
    }
    // An entry that has a word but no usable definition counts as no entry.
    if (out.definition.isEmpty())
        return std::nullopt;
    return out;
}

QCoro::Task<std::optional<DictionaryEntry>> FreeDictionaryService::fetchDictionaryEntry(QString word) {
    // The trimmed word is percent-encoded with !*'() left as they are, then appended to the
    // endpoint's base URL and path.
    const QByteArray encoded = QUrl::toPercentEncoding(word.trimmed(), "!*'()");
    const QUrl url = QUrl::fromEncoded(Endpoints::url(Endpoint::FreeDictionary).toUtf8() + "/api/v2/entries/en/" + encoded);
    const QString quoted = QLatin1Char('"') + word + QLatin1Char('"');
    try {
        const HttpResponse res = co_await Http::get(url, {}, std::chrono::seconds(30), kMaxBodyBytes);
        // Status is checked before size, so a non-200 answer becomes a logged warning and no entry
        // rather than an error.
        if (res.status != 200) {
            logWarning(QStringLiteral("Free dictionary: no entry for %1 (%2)").arg(quoted, QString::number(res.status)));
            co_return std::nullopt;
        }
        if (res.tooLarge)
            throw FormatError(QStringLiteral("Answer larger than %1 bytes").arg(kMaxBodyBytes));
        // Any exception thrown while decoding or parsing is caught below. When parse itself
        // returns nothing, no log line is written.
        co_return parse(parseJson(decodeText(res.body, "utf-8")));
    } catch (const std::exception &e) {
        logError(QStringLiteral("Free dictionary lookup failed for %1: %2").arg(quoted, errorText(e)));
    }
    co_return std::nullopt;
}
