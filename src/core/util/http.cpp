/*
 * Sends GET and POST requests through one shared QNetworkAccessManager and turns each reply into
 * an HttpResponse inside a coroutine. makeRequest sets the redirect policy, transfer timeout and
 * headers. finish awaits the reply, throws NetworkError when no HTTP status arrived or the
 * transport broke mid-body, and otherwise copies the status, body and headers.
 */
#include "util/http.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace {
QNetworkRequest makeRequest(const QUrl &url, const HttpHeaders &headers, std::chrono::milliseconds timeout) {
    QNetworkRequest req(url);
    // Redirects are followed, except from https to http.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The timeout aborts the request when no data moves for that many milliseconds; it does not
    // cap the total time.
    req.setTransferTimeout(int(timeout.count()));
    for (const auto &h : headers)
        req.setRawHeader(h.first, h.second);
    return req;
}

QCoro::Task<HttpResponse> finish(QNetworkReply *raw) {
    // The reply is scheduled for deletion through the event loop on every way out of finish,
    // including the throws.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(raw, [](QNetworkReply *r) { r->deleteLater(); });
    // Suspends the coroutine until the reply has finished.
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A missing status attribute means no HTTP answer arrived at all.
    if (!status.isValid())
        throw NetworkError(reply->errorString());
    HttpResponse res;
    res.status = status.toInt();
    res.body = reply->readAll();
    for (const auto &pair : reply->rawHeaderPairs())
        res.headers.append(pair);
    // A connection dropped mid-body still carries a status; the body is not whole.
    const auto err = reply->error();
    // These errors mean the transfer broke off, so even a reply that carries a status is treated
    // as a transport failure.
    if (err == QNetworkReply::RemoteHostClosedError || err == QNetworkReply::OperationCanceledError
        || err == QNetworkReply::TimeoutError || err == QNetworkReply::UnknownNetworkError)
        throw NetworkError(reply->errorString());
    co_return res;
}
} // namespace

QByteArray HttpResponse::header(const QByteArray &name) const {
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QNetworkAccessManager &Http::manager() {
    // Created on the first call and never deleted, so every request shares it until the process
    // exits.
    static QNetworkAccessManager *nam = new QNetworkAccessManager();
    return *nam;
}

QCoro::Task<HttpResponse> Http::get(QUrl url, HttpHeaders headers, std::chrono::milliseconds timeout) {
    co_return co_await finish(manager().get(makeRequest(url, headers, timeout)));
}

QCoro::Task<HttpResponse> Http::post(QUrl url, QByteArray body, HttpHeaders headers,
                                     std::chrono::milliseconds timeout) {
    co_return co_await finish(manager().post(makeRequest(url, headers, timeout), body));
}
