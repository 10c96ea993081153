#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

// Fetches a file from the audio storage server (or any plain GET source)
// into a local path. Only status 200 counts; the body replaces the file in
// one rename, so an interrupted download never leaves a partial file behind.
// Other statuses store nothing and return false. A transport failure throws
// NetworkError, a failed write AppError; neither touches an existing file.
// No retries; the transfer gives up after 30 s without data.
QCoro::Task<bool> downloadFile(QUrl url, QString path);
