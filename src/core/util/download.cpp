/*
 * Fetches a URL with a 30-second transfer timeout, writes the body to path only on status 200, and
 * returns whether it did.
 */
#include "util/download.h"

#include "util/files.h"
#include "util/http.h"

QCoro::Task<bool> downloadFile(QUrl url, QString path) {
    const HttpResponse res = co_await Http::get(url, {}, std::chrono::seconds(30));
    if (res.status != 200)
        co_return false;
    writeFileAtomically(path, res.body);
    co_return true;
}
