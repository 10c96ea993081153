#pragma once

#include "core/base/second_ticks.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The clock of a mock test. It counts whole seconds from the app's one tick
// source (core/base/second_ticks.h), never the wall time, and runs on while
// dialogs are open; the listening page holds it while the recording buffers.
//
// With a limit it stops by itself once the counted time reaches it and says so
// once (limitReached); with none (0) it counts until it is stopped, as the
// speaking interview's ticker does.
class TestClock : public QObject {
    Q_OBJECT
public:
    explicit TestClock(int limitSeconds = 0, QObject *parent = nullptr);

    // Counting goes on from the current count; a second start does nothing.
    void start();
    // A tick already on its way is not counted.
    void stop();
    bool running() const { return m_running; }
    // Ticks that come while held are not counted.
    void setHeld(bool held) { m_held = held; }
    bool held() const { return m_held; }

    int limit() const { return m_limit; }
    int elapsed() const { return m_elapsed; }
    // The limit less the counted time, never below 0.
    int remaining() const;
    // The remaining time as format() writes it (60:00 at the start of an hour).
    QString remainingText() const { return format(remaining()); }
    // Fewer than five whole minutes left: 04:59 is the first such second.
    bool warning() const { return m_limit > 0 && remaining() / 60 < 5; }
    // The counted share of the limit, 0 to 1 (0 without a limit).
    double progress() const;

    // Whole minutes and the seconds within the minute, each padded to two
    // digits: 700 s gives 11:40, 0 gives 00:00.
    static QString format(int seconds);

signals:
    // One second was counted.
    void ticked();
    // The counted time reached the limit; the clock has stopped.
    void limitReached();

private:
    static QCoro::Task<> run(QPointer<TestClock> self, quint64 generation, SecondTicks::Wait wait);
    void onTick();

    int m_limit;
    int m_elapsed = 0;
    bool m_running = false;
    bool m_held = false;
    quint64 m_generation = 0;
};
