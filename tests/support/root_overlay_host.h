#pragma once

#include "ui/overlay/overlay_host.h"

#include <QSize>

// The window of a page or sheet test: an overlay host of that size over a
// base page (none: no base page), which is the root for pages, sheets and
// snackbars while it lives.
class RootOverlayHost : public OverlayHost {
    Q_OBJECT
public:
    explicit RootOverlayHost(QSize size, QWidget *basePage = new QWidget);
    ~RootOverlayHost() override;

    // Shows the window, makes it active and waits until it is.
    [[nodiscard]] bool showActive();
};
