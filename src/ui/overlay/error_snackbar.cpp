/*
 * Routes each user error the core reports to a snackbar lasting kErrorSnackbarMs.
 */
#include "ui/overlay/error_snackbar.h"

#include "core/base/detach.h"
#include "ui/overlay/snackbar.h"

void installErrorSnackbars() {
    UserErrors::setSink([](const QString &title, const QString &message) { showSnackbar(title, message, kErrorSnackbarMs); });
}
