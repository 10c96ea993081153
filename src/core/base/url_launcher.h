#pragma once

#include <QCoroTask>
#include <QUrl>

// Opens links (mail, messenger, web, local files) in the applications the
// system has for them. Registered in the service lookup; tests put a fake.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Whether an application is known to handle the link's scheme.
    virtual QCoro::Task<bool> canLaunch(QUrl url) = 0;
    // Hands the link to an external application; false when none took it.
    // Ends when the system has answered, which may take seconds: callers
    // await it without holding anything up. May throw AppError when the
    // system cannot be asked at all.
    virtual QCoro::Task<bool> launch(QUrl url) = 0;
};
