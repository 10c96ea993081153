#pragma once

#include "core/mocktest/mock_test_models.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

// Turns a reading paper into a printable PDF: each passage with its questions
// laid out like an exam booklet, blank answer lines, and on request a final
// answer-key section. A4, Liberation Sans loaded from its files (Latin-1 only,
// hence pdfSafe). Keeps no state and touches no file: the caller saves the
// bytes under fileNameFor.
class ReadingPdfService {
public:
    // Fails with AppError when a piece that cannot be split (a group's
    // heading with its first block, a table row) is taller than a page.
    static QCoro::Task<QByteArray> build(ReadingTest test, bool includeKey);
    // The same, at once.
    static QByteArray buildNow(const ReadingTest &test, bool includeKey);
    // "Reading Test 1" gives "reading-test-1.pdf".
    static QString fileNameFor(const ReadingTest &test);
    // The text with typographic quotes, dashes, bullets and spaces made plain
    // and everything else outside Latin-1 dropped.
    static QString pdfSafe(const QString &text);

    // The longest file name, ".pdf" included: a longer title is cut, as
    // file systems refuse names over 255 bytes.
    static constexpr int maxFileNameLength = 124;
    static constexpr const char *author = "Quillet";
};
