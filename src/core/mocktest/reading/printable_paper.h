#pragma once

#include "core/mocktest/mock_test_models.h"

#include <QCoroTask>
#include <QString>

// A reading paper saved as a printable PDF in the downloads folder (the
// documents folder when there is none), under ReadingPdfService::fileNameFor.
class PrintablePaper {
public:
    // Builds the PDF and writes it in one step, replacing a file of that
    // name; returns the file's path. Throws AppError and leaves no partial
    // file when building or writing fails.
    static QCoro::Task<QString> save(ReadingTest test, bool includeKey);
};
