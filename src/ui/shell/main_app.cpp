#include "ui/shell/main_app.h"

#include "core/base/errors.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/settings/settings_service.h"
#include "core/base/url_launcher.h"
#include "core/startup.h"
#include "ui/overlay/overlay_host.h"
#include "ui/shell/desktop_url_launcher.h"
#include "ui/shell/main_shell.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <memory>

static void initUiAssets() { Q_INIT_RESOURCE(quillet_ui_assets); }

namespace {
std::unique_ptr<MainApp> &rootWindow() {
    static std::unique_ptr<MainApp> w;
    return w;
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
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Quillet"),
                                QStringLiteral("Quillet could not start."), QMessageBox::Close);
    box->setInformativeText(text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, qApp, [] { QCoreApplication::exit(1); });
    box->show();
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
    static const bool assetsReady = (initUiAssets(), true);
    Q_UNUSED(assetsReady);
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

QCoro::Task<> launchApp() {
    QString failure;
    try {
        co_await runStartup();
        if (!Services::has<UrlLauncher>())
            Services::put<UrlLauncher>(std::make_unique<DesktopUrlLauncher>());
        rootWindow() = std::make_unique<MainApp>();
        // Widgets must go before the application object does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { rootWindow().reset(); });
        rootWindow()->show();
        co_return;
    } catch (const std::exception &e) {
        failure = errorText(e);
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    showStartupFailure(failure);
}

MainApp *mainAppWindow() { return rootWindow().get(); }
