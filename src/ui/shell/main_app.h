#pragma once

#include "ui/theme/app_theme.h"

#include <QCoroTask>
#include <QMainWindow>

class MainShell;
class OverlayHost;

// The root window: applies the light or dark theme from the settings and
// shows the tab shell on the root overlay host (pages, sheets, snackbars).
class MainApp : public QMainWindow {
    Q_OBJECT
public:
    explicit MainApp(QWidget *parent = nullptr);
    ~MainApp() override;

    MainShell *shell() const { return m_shell; }
    OverlayHost *host() const { return m_host; }

    // Both are bounded by nine tenths of the screen's free area.
    static constexpr QSize defaultSize{1100, 760};
    static constexpr QSize minimumWindowSize{720, 520};

signals:
    // Emitted once, after the first frame has been painted.
    void firstFrameShown();

protected:
    bool event(QEvent *e) override;
    // Closing the window during a running test asks first; the app's own
    // quit (the desktop's, a logout's) closes it as before.
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_painted = false;
    bool m_quitting = false;
    OverlayHost *m_host;
    MainShell *m_shell;
};

// The theme inputs as the settings hold them now.
ThemeSettings currentThemeSettings();
// Applies the settings' theme and keeps following its changes.
void bindThemeToSettings();

// Runs start-up and shows the root window. A failing step shows an error
// window with the failure and quits the event loop with exit code 1; a
// damaged database asks whether to keep it aside and start fresh or to quit
// (exit code 1). When the event loop ends, the quit sequence closes the
// window, ends pending work, releases every player and microphone
// (releaseAllSound) and saves settings.
QCoro::Task<> launchApp();

// Ends the app's process with code once its application object is gone: the
// services go (the database closes), then the process ends before the
// libraries' own teardown at exit (endProcess).
[[noreturn]] void endApp(int code);

// The exit code of a quit asked for from outside (SIGTERM, a logout): 1 while
// a start-up dialog (damaged database, could not start) is open, as its Quit
// or Close button gives; else 0.
int externalQuitExitCode();

// Brings the root window to the front (a second start asked for it).
void raiseMainWindow();

// The root window once launchApp() has shown it.
MainApp *mainAppWindow();
