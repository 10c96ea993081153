#pragma once

#include <QString>

// The app's folders. The documents folder holds the database and audio files.
class AppPaths {
public:
    static QString documents();
    // The documents folder when the platform names no downloads folder or
    // it neither exists nor can be made.
    static QString downloads();
    // Where the settings store lives (the platform's app config folder).
    static QString config();
    // App state that is not a document or a setting (pending reminders).
    static QString data();
    // Files that may go at any time (a recording while it streams).
    static QString cache();
    // Tests point the folders at a temporary root; empty restores the platform's.
    static void overrideRoot(const QString &root);
};
