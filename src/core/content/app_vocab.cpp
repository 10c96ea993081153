#include "core/content/app_vocab.h"

#include "core/base/json_reader.h"
#include "core/base/log.h"
#include "core/content/vocab_files.h"

#include <QFile>
#include <QJsonDocument>
#include <iterator>

namespace {
// A few milliseconds of making values, on a quiet machine.
constexpr std::size_t kEntriesPerPart = 20;

// A file that is missing or unreadable contributes no entries: the list stays usable, and
// the data test reports the file.
std::unique_ptr<jsonReader::ArrayReader> openEntries(const VocabFile &file) {
    QFile f(QLatin1String(file.entries));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = f.readAll();
    auto reader = std::make_unique<jsonReader::ArrayReader>(bytes.constData(), std::size_t(bytes.size()));
    if (reader->isArray())
        return reader;
    // Qt's reader says what is wrong and where.
    QJsonParseError error;
    QJsonDocument::fromJson(bytes, &error);
    logError(QStringLiteral("Built-in vocabulary file %1 is not a JSON list: %2")
                 .arg(QLatin1String(file.entries),
                      error.error == QJsonParseError::NoError ? QStringLiteral("not a list") : error.errorString()));
    return nullptr;
}
} // namespace

int appVocabFileCount() { return int(std::size(kVocabFiles)); }

AppVocabFileReader::AppVocabFileReader(int index) : m_index(index) {}

AppVocabFileReader::~AppVocabFileReader() = default;

bool AppVocabFileReader::readPart(QList<BuiltInEntry> &into) {
    // Unpacking and parsing the file is a part of its own.
    if (!m_opened) {
        m_opened = true;
        initVocabResources();
        if (m_index >= 0 && m_index < appVocabFileCount())
            m_reader = openEntries(kVocabFiles[m_index]);
        return !m_reader;
    }
    if (!m_reader)
        return true;
    QVariantList part;
    const bool done = m_reader->read(kEntriesPerPart, part);
    for (const QVariant &v : part)
        if (v.typeId() == QMetaType::QVariantMap)
            into.append(v.toMap());
    if (done)
        m_reader.reset();
    return done;
}

QList<BuiltInEntry> readAppVocab() {
    initVocabResources();
    QList<BuiltInEntry> list;
    list.reserve(kVocabFiles[std::size(kVocabFiles) - 1].lastId);
    for (int file = 0; file < appVocabFileCount(); ++file) {
        AppVocabFileReader reader(file);
        while (!reader.readPart(list)) {
        }
    }
    return list;
}

const QList<BuiltInEntry> &appVocab() {
    static const QList<BuiltInEntry> list = readAppVocab();
    return list;
}
