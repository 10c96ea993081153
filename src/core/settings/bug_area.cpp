/*
 * Maps each bug area to its stored name and its shown label through one table, and lists every
 * area for pickers.
 */
#include "core/settings/bug_area.h"

namespace {
// Rows must stay in the order of BugArea::Value, because name() and label() index the table with
// the value directly. A new area needs a row here, an entry in values() and a larger array size.
struct AreaRow {
    const char *name;
    const char *label;
};

// Indexed by BugArea::Value.
constexpr AreaRow kAreas[] = {
    {"sentences", "Sentences list"},
    {"playback", "Playback / shadowing"},
    {"sentencePractice", "Sentence practice"},
    {"vocabulary", "Vocabulary"},
    {"idioms", "Idioms"},
    {"mockListening", "Mock test — Listening"},
    {"mockReading", "Mock test — Reading"},
    {"mockWriting", "Mock test — Writing"},
    {"mockSpeaking", "Mock test — Speaking"},
    {"notebook", "Notebook"},
    {"dictionary", "Dictionary"},
    {"notifications", "Reminders / notifications"},
    {"settings", "Settings"},
    {"other", "Something else"},
};
} // namespace

QString BugArea::name() const { return QString::fromUtf8(kAreas[m_value].name); }
QString BugArea::label() const { return QString::fromUtf8(kAreas[m_value].label); }

// The same fourteen areas in enum order, built once on the first call.
const std::array<BugArea, 14> &BugArea::values() {
    static const std::array<BugArea, 14> all = {sentences,   playback,    sentencePractice, vocabulary,   idioms,
                                                mockListening, mockReading, mockWriting,      mockSpeaking, notebook,
                                                dictionary,  notifications, settings,       other};
    return all;
}
