/*
 * Awaits the PDF bytes from ReadingPdfService::build, then writes them under AppPaths::downloads()
 * with the service's file name and returns that joined path.
 */
#include "core/mocktest/reading/printable_paper.h"

#include "core/base/app_paths.h"
#include "core/base/files.h"
#include "core/mocktest/reading/reading_pdf_service.h"

#include <QDir>

QCoro::Task<QString> PrintablePaper::save(ReadingTest test, bool includeKey) {
    const QByteArray bytes = co_await ReadingPdfService::build(test, includeKey);
    const QString path = QDir(AppPaths::downloads()).filePath(ReadingPdfService::fileNameFor(test));
    writeFileAtomically(path, bytes);
    co_return path;
}
