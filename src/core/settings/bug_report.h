#pragma once

#include "core/settings/bug_area.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// What the report says about the app and the computer. No personal data.
struct DeviceDetails {
    QString appVersion;  // empty while unknown
    QString buildNumber; // empty while unknown
    QString platform;    // the operating system's name in lower case
    QString osVersion;
    QString locale;
    bool darkTheme = false;
    int textScalePercent = 100;
};

// A bug report as the user fills it in, and the texts and links made from it.
// The app sends nothing itself: the user's mail or messenger app does, or the
// user pastes the report somewhere.
class BugReport {
public:
    // A placeholder of the project until it has a real bug mailbox.
    static inline const QString mailAddress = QStringLiteral("bugs@quillet.example");
    static inline const QString messengerHandle = QStringLiteral("Tarnwick");
    // The messenger's web address; the handle and the text follow it.
    static inline const QString messengerWeb = QStringLiteral("https://t.me");
    // Messenger links longer than this (UTF-16 units of the report) are cut.
    static constexpr int messengerLimit = 2500;
    static inline const QString trimmedNote = QStringLiteral("… (trimmed — ask me for the rest)");

    BugArea area = BugArea::other;
    QString description;
    QString steps;
    bool attachDetails = true;
    DeviceDetails device;

    // A description that is more than white space.
    bool canSend() const;
    // Empty version values go in as they are.
    QString subject() const;
    // Five lines, no line break after the last.
    static QString diagnostics(const DeviceDetails &device);
    QString diagnostics() const { return diagnostics(device); }
    // Every line ends with a line break.
    QString report() const;

    // The report cut for a messenger link: at most messengerLimit units, never
    // inside a surrogate pair, followed by the trimming note.
    static QString cutForMessenger(const QString &report);

    QUrl mailLink() const;
    QUrl messengerAppLink() const;
    QUrl messengerWebLink() const;

    // UTF-8, every character but the unreserved ones (letters, digits, - . _ ~)
    // percent-encoded; a blank is %20.
    static QByteArray encodeComponent(const QString &text);
};
