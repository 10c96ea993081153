#include "core/net/download.h"

#include "core/base/files.h"
#include "core/net/http.h"

QCoro::Task<bool> downloadFile(QUrl url, QString path) {
    const HttpResponse res = co_await Http::get(url, {}, std::chrono::seconds(30));
    if (res.status != 200)
        co_return false;
    writeFileAtomically(path, res.body);
    co_return true;
}
