#pragma once

// Waiting for what moves on screen to come to rest: a test that reads pixels
// or geometry waits for the animations to end, not for a fixed time, so it
// holds on a busy machine, where a frame can come late.

#include <QAbstractAnimation>
#include <QApplication>
#include <QTest>
#include <QWidget>

// Whether an animation under root (root's own among them) still runs; an
// endless one (a spinner's turn) never ends, so it does not count.
inline bool animating(const QObject *root) {
    const auto running = [](const QAbstractAnimation *a) {
        return a->state() == QAbstractAnimation::Running && a->loopCount() != -1;
    };
    if (const auto *own = qobject_cast<const QAbstractAnimation *>(root); own && running(own))
        return true;
    for (const QAbstractAnimation *a : root->findChildren<QAbstractAnimation *>())
        if (running(a))
            return true;
    return false;
}

// Waits until every animation under root has ended (under every top-level
// widget when root is null), with what was posted meanwhile (layouts, style
// changes) delivered; false when one still runs after timeoutMs.
inline bool waitForAnimations(const QObject *root = nullptr, int timeoutMs = 20000) {
    // What is posted already may start one.
    QCoreApplication::sendPostedEvents();
    const auto any = [root] {
        if (root)
            return animating(root);
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (animating(w))
                return true;
        return false;
    };
    const bool ended = QTest::qWaitFor([&] { return !any(); }, timeoutMs);
    QCoreApplication::sendPostedEvents();
    return ended;
}
