/*
 * Makes this window the overlay root for its lifetime; the destructor clears the root only if no
 * later host has replaced it.
 */
#include "support/root_overlay_host.h"

#include <QTest>

RootOverlayHost::RootOverlayHost(QSize size, QWidget *basePage) {
    OverlayHost::setRoot(this);
    if (basePage)
        setBasePage(basePage);
    resize(size);
}

RootOverlayHost::~RootOverlayHost() {
    if (OverlayHost::root() == this)
        OverlayHost::setRoot(nullptr);
}

bool RootOverlayHost::showActive() {
    show();
    activateWindow();
    return QTest::qWaitForWindowActive(this);
}
