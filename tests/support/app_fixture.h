#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh app root per test: documents, downloads and Qt's test-mode folders
// point into a temporary directory; the service lookup and database start empty,
// the app clock and the clocks' seconds run free and every server address is
// the built-in one.
class AppFixture {
public:
    AppFixture();
    ~AppFixture();
    AppFixture(const AppFixture &) = delete;
    AppFixture &operator=(const AppFixture &) = delete;

    QString root() const { return m_dir.path(); }
    QString documents() const;
    // Opens the app's database in the fixture's documents folder.
    static class Database &openDatabase();
    // Registers what start-up leaves in the lookup before the window opens:
    // the key-value store, the settings and the idiom, vocabulary and
    // notebook controllers (their first loads started).
    static void registerServices();
    // Closes the database and empties the lookup, as a new process would find them.
    void restart();

private:
    QTemporaryDir m_dir;
};
