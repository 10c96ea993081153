#pragma once

#include "core/base/url_launcher.h"

// Opens links with the desktop's own applications. Whether a scheme has a
// handler is asked of the system: the registry on Windows, xdg-mime on other
// Unix desktops.
//
// On those Unix desktops a link goes to xdg-open, whose exit status tells
// whether an application took it: Qt's desktop services answer true as soon
// as the opener has started, even when it then finds nothing to open with.
// The launch follows the opener to its end, however long that takes: one
// without a handler may try browsers for seconds before it gives up, and
// some handlers stay in the foreground until their window closes. What the
// opener writes goes to the app's log (the first lines of it), never to the
// terminal, and a failure is logged with its status.
class DesktopUrlLauncher : public UrlLauncher {
public:
    QCoro::Task<bool> canLaunch(QUrl url) override;
    QCoro::Task<bool> launch(QUrl url) override;
};
