#pragma once

// The ui side of the user-error channel (core/base/detach.h): a failure of
// fire-and-forget work shows as a snackbar with the action's title on the
// root host, long enough to read a file path.
void installErrorSnackbars();

constexpr int kErrorSnackbarMs = 8000;
