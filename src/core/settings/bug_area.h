/*
 * Wraps the bug-area enum in a small value class, so areas convert to and from their enumerators
 * and carry a name and a label.
 */
#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The part of the app a bug report is about. Reports show the label.
class BugArea {
public:
    enum Value : std::uint8_t {
        sentences,
        playback,
        sentencePractice,
        vocabulary,
        idioms,
        mockListening,
        mockReading,
        mockWriting,
        mockSpeaking,
        notebook,
        dictionary,
        notifications,
        settings,
        other,
    };

    constexpr BugArea(Value v = other) : m_value(v) {}
    // The implicit conversion lets an area be compared with enumerators and used in a switch.
    constexpr operator Value() const { return m_value; }

    int index() const { return int(m_value); }
    QString name() const;
    QString label() const;
    // "BugArea.playback"
    QString toString() const { return QStringLiteral("BugArea.") + name(); }

    static const std::array<BugArea, 14> &values();

private:
    Value m_value;
};
