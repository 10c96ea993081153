#include "ui/shell/main_app.h"

#include "core/audio/audio_player.h"
#include "core/base/after_first_frame.h"
#include "core/base/errors.h"
#include "core/base/freed_memory.h"
#include "core/base/log.h"
#include "core/base/next_turn.h"
#include "core/base/second_ticks.h"
#include "core/base/service_locator.h"
#include "core/base/url_launcher.h"
#include "core/models/database_service.h"
#include "core/notify/notification_service.h"
#include "core/settings/settings_service.h"
#include "core/startup.h"
#include "core/storage/key_value_store.h"
#include "ui/overlay/error_snackbar.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/result_slot.h"
#include "ui/overlay/snackbar.h"
#include "ui/shell/deferred_page.h"
#include "ui/shell/desktop_url_launcher.h"
#include "ui/shell/main_shell.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>

static void initUiAssets() { Q_INIT_RESOURCE(quillet_ui_assets); }
static void ensureUiAssets() {
    static const bool ready = (initUiAssets(), true);
    Q_UNUSED(ready);
}

namespace {
std::unique_ptr<MainApp> &rootWindow() {
    static std::unique_ptr<MainApp> w;
    return w;
}

// A dialog shown before the window exists; closed by the quit sequence.
QPointer<QMessageBox> &startupDialog() {
    static QPointer<QMessageBox> box;
    return box;
}

// A start-up dialog in the learner's theme (when the settings were read),
// gone when closed. Closing it does not end the app by itself: its owner
// gives the exit code, or a fresh start follows.
QMessageBox *newStartupDialog(QMessageBox::Icon icon, const QString &name, const QString &text,
                              QMessageBox::StandardButtons buttons) {
    ensureUiAssets();
    AppTheme::instance().apply(currentThemeSettings());
    auto *box = new QMessageBox(icon, QStringLiteral("Quillet"), text, buttons);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    startupDialog() = box;
    return box;
}

// A size no larger than a share of the screen's free area: at a large scale
// factor a small screen has fewer logical pixels than the window would ask for.
QSize fitToScreen(QSize size, double share) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return size;
    const QSize room = screen->availableGeometry().size();
    return size.boundedTo(QSize(int(room.width() * share), int(room.height() * share)));
}

void showStartupFailure(const QString &text) {
    logError(QStringLiteral("Start-up failed: ") + text);
    QMessageBox *box = newStartupDialog(QMessageBox::Critical, QStringLiteral("startupFailure"),
                                        QStringLiteral("Quillet could not start."), QMessageBox::Close);
    box->setInformativeText(text);
    QObject::connect(box, &QMessageBox::finished, qApp, [] { QCoreApplication::exit(1); });
    box->show();
}

// Keep the damaged database aside and start fresh (true), or quit (false).
QCoro::Task<bool> askAboutDamagedDatabase(DamagedDatabaseError error) {
    QMessageBox *box = newStartupDialog(QMessageBox::Warning, QStringLiteral("damagedDatabase"),
                                        QStringLiteral("Quillet's study database is damaged."), QMessageBox::NoButton);
    box->setInformativeText(
        QStringLiteral("The file %1 cannot be read (%2).\n\n"
                       "Quillet can keep it aside, renamed and not deleted, and start with a fresh database "
                       "with the built-in lists but without your study progress. Or quit and look at the file first.")
            .arg(QDir::toNativeSeparators(error.path()), error.plainReason()));
    QAbstractButton *fresh = box->addButton(QStringLiteral("Keep It Aside and Start Fresh"), QMessageBox::AcceptRole);
    fresh->setObjectName(QStringLiteral("startFresh"));
    QAbstractButton *quit = box->addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    quit->setObjectName(QStringLiteral("quit"));
    box->setDefaultButton(static_cast<QPushButton *>(quit));
    box->setEscapeButton(quit);
    auto answer = std::make_shared<ResultSlot>();
    QObject::connect(box, &QMessageBox::finished, box, [box, fresh, answer] { answer->complete(box->clickedButton() == fresh); });
    // Closed by the quit sequence: that is a quit.
    QObject::connect(box, &QObject::destroyed, qApp, [answer] { answer->complete(false); });
    box->show();
    co_return (co_await waitFor(answer)).toBool();
}

// Snackbars show one at a time: each notice waits for the one before it.
void showNotices(QList<QPair<QString, QString>> notices) {
    if (notices.isEmpty())
        return;
    const auto [title, message] = notices.takeFirst();
    Snackbar *bar = showSnackbar(title, message, kErrorSnackbarMs);
    if (bar && !notices.isEmpty())
        QObject::connect(bar, &Snackbar::dismissed, qApp, [notices] { showNotices(notices); });
}

// Told once after start: a settings file that had to be reset, reminders
// that could not be read, a database that can only be read.
void showStartupNotices() {
    QList<QPair<QString, QString>> notices;
    if (const auto *store = Services::find<KeyValueStore>(); store && !store->setAsidePath().isEmpty())
        notices.append({QStringLiteral("Settings were reset"),
                        QStringLiteral("The settings file could not be read, so Quillet started with the default "
                                       "settings. The old file was kept as %1.")
                            .arg(QDir::toNativeSeparators(store->setAsidePath()))});
    if (const NotificationBackend *reminders = NotificationService::instance().backend();
        reminders && !reminders->resetNotice().isEmpty())
        notices.append({QStringLiteral("Reminders were reset"), reminders->resetNotice()});
    if (DatabaseService::readOnly())
        notices.append({QStringLiteral("Read-only database"),
                        QStringLiteral("%1 can only be read: what you study now will not be saved.")
                            .arg(QDir::toNativeSeparators(DatabaseService::databasePath()))});
    showNotices(notices);
}

// What the start's work freed (the built-in content it read, the decoding of
// the lists) stays in the allocator's heap; given back once that work is over.
constexpr int kFreeAfterStartMs = 2000;

// What can wait (the full word list) runs once the window has shown its first
// frame and built its tabs, the first time the event loop has nothing else to
// do, so neither that frame nor a first tap waits for it. The shared player
// and its decoding libraries come last, off the UI thread: a first tap that
// loaded them would wait a third of a second.
void releaseWhenIdle(MainApp *window) {
    auto idle = std::make_shared<QMetaObject::Connection>();
    QObject::connect(window, &QObject::destroyed, qApp, [] { AfterFirstFrame::release(); });
    QObject::connect(window, &MainApp::firstFrameShown, window, [window, idle] {
        *idle = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, window,
                                 [window, idle] {
                                     MainShell *shell = window->shell();
                                     for (int i = 0; i < shell->pageCount(); ++i) {
                                         auto *page = qobject_cast<DeferredPage *>(shell->page(i));
                                         if (page && !page->built())
                                             return;
                                     }
                                     QObject::disconnect(*idle);
                                     // Run on the next turns, not while the loop is going to sleep.
                                     AfterFirstFrame::release();
                                     AfterFirstFrame::run(window, &warmUpAppAudioPlayer);
                                     QTimer::singleShot(kFreeAfterStartMs, window, &releaseFreedMemory);
                                 });
    });
}

// Runs once when the event loop has ended, while the application still exists:
// nothing is left suspended, every player and microphone is released (the
// windows, and so every recorder, are gone by then) and a setting set a
// moment ago is saved.
void finishOnQuit() {
    delete startupDialog().data();
    rootWindow().reset();
    SecondTicks::wakeSleeping();
    finishPendingTurns();
    releaseAllSound();
    finishPendingTurns();
    if (auto *store = Services::find<KeyValueStore>())
        store->flush();
}
} // namespace

ThemeSettings currentThemeSettings() {
    if (const SettingsService *s = Services::find<SettingsService>())
        return ThemeSettings{s->fontFamily(), s->fontSizeMultiplier(), s->darkMode()};
    return AppTheme::instance().settings();
}

namespace {
void applyThemeFromSettings() { AppTheme::instance().apply(currentThemeSettings()); }
} // namespace

void bindThemeToSettings() {
    applyThemeFromSettings();
    // Dark mode switches at once; font family and size restyle every live
    // widget in place, so pages keep their state.
    static std::vector<QMetaObject::Connection> bound;
    for (const auto &c : bound)
        QObject::disconnect(c);
    bound.clear();
    if (SettingsService *s = Services::find<SettingsService>()) {
        // A font slider sets the size many times a second: restyle once per
        // event-loop turn, with the last values.
        static QTimer *fontTimer = [] {
            auto *t = new QTimer(&AppTheme::instance());
            t->setSingleShot(true);
            t->setInterval(0);
            QObject::connect(t, &QTimer::timeout, &AppTheme::instance(), &applyThemeFromSettings);
            return t;
        }();
        auto soon = [] { fontTimer->start(); };
        bound.push_back(s->darkMode.onChanged(&AppTheme::instance(), &applyThemeFromSettings));
        bound.push_back(s->fontFamily.onChanged(&AppTheme::instance(), soon));
        bound.push_back(s->fontSizeMultiplier.onChanged(&AppTheme::instance(), soon));
    }
}

MainApp::MainApp(QWidget *parent) : QMainWindow(parent), m_host(new OverlayHost(this)), m_shell(nullptr) {
    ensureUiAssets();
    bindThemeToSettings();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setObjectName(QStringLiteral("mainApp"));
    setWindowTitle(QStringLiteral("Quillet"));
    setWindowIcon(QIcon(QStringLiteral(":/Assets/quillet.svg")));
    resize(fitToScreen(defaultSize, 0.9));
    setMinimumSize(fitToScreen(minimumWindowSize, 0.9));
    setCentralWidget(m_host);
    OverlayHost::setRoot(m_host);
    m_shell = new MainShell;
    m_host->setBasePage(m_shell);
    // Sees the quit request before the application closes its windows.
    qApp->installEventFilter(this);
}

MainApp::~MainApp() {
    if (OverlayHost::root() == m_host)
        OverlayHost::setRoot(nullptr);
}

bool MainApp::event(QEvent *e) {
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::UpdateRequest && !m_painted) {
        m_painted = true;
        // Queued so the frame is on screen before listeners run.
        QTimer::singleShot(0, this, [this] { emit firstFrameShown(); });
    }
    return result;
}

void MainApp::closeEvent(QCloseEvent *e) {
    if (!m_quitting && m_host->closeRequested()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

bool MainApp::eventFilter(QObject *o, QEvent *e) {
    // A refused close would cancel the quit and leave the app running.
    if (o == qApp && e->type() == QEvent::Quit)
        m_quitting = true;
    return QMainWindow::eventFilter(o, e);
}

QCoro::Task<> launchApp() {
    installErrorSnackbars();
    static QPointer<QCoreApplication> hooked;
    if (hooked != qApp) {
        hooked = qApp;
        // Widgets must go before the application object does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &finishOnQuit);
    }
    QString failure;
    // Work that can wait for the first frame waits from here; a start that
    // ends without a window lets it go.
    struct Hold {
        bool windowTakesOver = false;
        Hold() { AfterFirstFrame::hold(); }
        ~Hold() {
            if (!windowTakesOver)
                AfterFirstFrame::release();
        }
    } hold;
    try {
        co_await runStartup(&askAboutDamagedDatabase);
        if (!Services::has<UrlLauncher>())
            Services::put<UrlLauncher>(std::make_unique<DesktopUrlLauncher>());
        rootWindow() = std::make_unique<MainApp>();
        rootWindow()->show();
        releaseWhenIdle(rootWindow().get());
        hold.windowTakesOver = true;
        showStartupNotices();
        co_return;
    } catch (const StartupCancelled &) {
        logWarning(QStringLiteral("Start-up cancelled: the damaged database was left as it is"));
        QCoreApplication::exit(1);
        co_return;
    } catch (const std::exception &e) {
        failure = errorText(e);
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    showStartupFailure(failure);
}

int externalQuitExitCode() { return startupDialog() ? 1 : 0; }

void raiseMainWindow() {
    MainApp *w = mainAppWindow();
    if (!w)
        return;
    w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->show();
    w->raise();
    w->activateWindow();
}

void endApp(int code) {
    Services::reset();
    endProcess(code);
}

MainApp *mainAppWindow() { return rootWindow().get(); }
