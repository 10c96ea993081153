#pragma once

#include "core/base/errors.h"
#include "core/base/url_launcher.h"

#include <QList>
#include <QMap>
#include <QSet>

// Answers link launches as a test scripts them, and keeps every link asked for.
class FakeUrlLauncher : public UrlLauncher {
public:
    // Schemes that canLaunch() says have an application.
    QSet<QString> handled{QStringLiteral("mailto"), QStringLiteral("https"), QStringLiteral("tg")};
    // What launch() answers per scheme; true when not listed.
    QMap<QString, bool> answers;
    // A scheme whose launch throws.
    QString failing;
    QList<QUrl> asked;
    QList<QUrl> launched;

    QCoro::Task<bool> canLaunch(QUrl url) override {
        asked << url;
        co_return handled.contains(url.scheme());
    }
    QCoro::Task<bool> launch(QUrl url) override {
        launched << url;
        if (url.scheme() == failing)
            throw AppError(QStringLiteral("no launcher for ") + url.scheme());
        co_return answers.value(url.scheme(), true);
    }
};
