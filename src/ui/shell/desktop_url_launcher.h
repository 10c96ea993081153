#pragma once

#include "core/base/url_launcher.h"

// Opens links with the desktop's own applications (Qt's desktop services).
// Whether a scheme has a handler is asked of the system: the registry on
// Windows, xdg-mime on other Unix desktops.
class DesktopUrlLauncher : public UrlLauncher {
public:
    QCoro::Task<bool> canLaunch(QUrl url) override;
    QCoro::Task<bool> launch(QUrl url) override;
};
