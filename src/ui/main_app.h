#pragma once

#include <QCoroTask>
#include <QMainWindow>

// The root window of the app.
class MainApp : public QMainWindow {
    Q_OBJECT
public:
    explicit MainApp(QWidget *parent = nullptr);

signals:
    // Emitted once, after the first frame has been painted.
    void firstFrameShown();

protected:
    bool event(QEvent *e) override;

private:
    bool m_painted = false;
};

// Runs start-up and shows the root window. A failing step shows an error
// window with the failure and quits the event loop with exit code 1.
QCoro::Task<> launchApp();

// The root window once launchApp() has shown it.
MainApp *mainAppWindow();
