/*
 * Keeps the single root window in a function-local static and drives start-up. launchApp awaits
 * runStartup and then creates and shows MainApp; if any exception is thrown, it shows a critical
 * message box instead, and closing that box exits the app with code 1. MainApp emits
 * firstFrameShown once, after its first UpdateRequest.
 */
#include "main_app.h"

#include "Pages/Database.h"
#include "startup.h"
#include "util/errors.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <memory>

namespace {
// Created on first use and null until launchApp stores the window; mainAppWindow reads it.
std::unique_ptr<MainApp> &rootWindow() {
    static std::unique_ptr<MainApp> w;
    return w;
}

void showStartupFailure(const QString &text) {
    logError(QStringLiteral("Start-up failed: ") + text);
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Quillet"),
                                QStringLiteral("Quillet could not start."), QMessageBox::Close);
    box->setInformativeText(text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box is modeless and deletes itself on close. Its finished signal exits the event loop
    // with code 1, using qApp as the context object.
    QObject::connect(box, &QMessageBox::finished, qApp, [] { QCoreApplication::exit(1); });
    box->show();
}
} // namespace

MainApp::MainApp(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainApp"));
    setWindowTitle(QStringLiteral("Quillet"));
    resize(1100, 760);
    setMinimumSize(720, 520);
    auto *placeholder = new QLabel(QStringLiteral("Quillet"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}

// The base class handles the event first, so painting is done before the flag is set. m_painted
// limits the signal to the first UpdateRequest.
bool MainApp::event(QEvent *e) {
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::UpdateRequest && !m_painted) {
        m_painted = true;
        // Queued so the frame is on screen before listeners run.
        QTimer::singleShot(0, this, [this] { emit firstFrameShown(); });
    }
    return result;
}

// Every exception type ends up as text in failure, and non-standard ones get a fixed text. The
// dialog is shown after the catch blocks; the successful path returns before reaching it.
QCoro::Task<> launchApp() {
    QString failure;
    try {
        co_await runStartup();
        rootWindow() = std::make_unique<MainApp>();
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
