#include "util/download.h"

#include "util/http.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QCoro::Task<bool> downloadFile(QUrl url, QString path) {
    const HttpResponse res = co_await Http::get(url, {}, std::chrono::seconds(30));
    if (res.status != 200)
        co_return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(res.body) != res.body.size() || !file.commit())
        throw AppError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    co_return true;
}
