#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QTest>

// What a page shows now: screens and cards being replaced are hidden and
// disabled until they go, so tests look at visible, enabled widgets only.

// The visible, enabled descendants of root with that object name, in creation order.
template <typename T = QAbstractButton>
QList<T *> visibleChildren(QWidget *root, const QString &name) {
    QList<T *> out;
    for (T *c : root->findChildren<T *>(name))
        if (c->isVisibleTo(root) && c->isEnabled())
            out << c;
    return out;
}

// The last of them (the newest), or null.
template <typename T = QAbstractButton>
T *visibleChild(QWidget *root, const QString &name) {
    const QList<T *> all = visibleChildren<T>(root, name);
    return all.isEmpty() ? nullptr : all.last();
}

// Clicks the visible button of that name; fails the test when there is none.
inline void clickVisible(QWidget *root, const QString &name) {
    auto *b = visibleChild(root, name);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The text of the visible label of that name, or "".
inline QString visibleText(QWidget *root, const QString &name) {
    auto *l = visibleChild<QLabel>(root, name);
    return l ? l->text() : QString();
}

template <typename T>
QStringList textsOf(const QList<T *> &widgets) {
    QStringList out;
    for (auto *w : widgets)
        out << w->text();
    return out;
}
