#pragma once

#include "util/errors.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;

// A transport failure: no HTTP answer at all (refused, dropped, timed out).
class NetworkError : public AppError {
public:
    using AppError::AppError;
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray header(const QByteArray &name) const; // case-insensitive, first match
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// The app's one HTTP client. Any status is a response; only a failed
// transport throws NetworkError. Redirects are followed.
class Http {
public:
    static QNetworkAccessManager &manager();

    static QCoro::Task<HttpResponse> get(QUrl url, HttpHeaders headers = {},
                                         std::chrono::milliseconds timeout = std::chrono::seconds(30));
    static QCoro::Task<HttpResponse> post(QUrl url, QByteArray body, HttpHeaders headers = {},
                                          std::chrono::milliseconds timeout = std::chrono::seconds(30));
};
