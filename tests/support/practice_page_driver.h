#pragma once

#include "support/root_overlay_host.h"
#include "support/visible_widgets.h"

#include <QPointer>
#include <QTest>
#include <type_traits>

// What a practice page test does with its page: push it over the host until
// its setup screen shows, start the session from there, and reach the
// widgets the page shows now by name. A test class inherits it beside QObject.
template <class Page>
class PracticePageDriver {
protected:
    using PageModel = std::remove_pointer_t<decltype(std::declval<Page &>().model())>;

    QPointer<Page> page;

    PageModel &model() { return *page->model(); }

    // Pushes p over the host's base page and waits for its setup screen.
    void push(RootOverlayHost &host, Page *p) {
        page = p;
        host.push(p);
        QTRY_COMPARE(model().phase(), PageModel::Phase::setup);
    }

    // Starts the session set up on the setup screen and waits until it runs
    // (or, with nothing to practise, sums up).
    void begin() {
        click("startPractice");
        QTRY_VERIFY(model().phase() == PageModel::Phase::session || model().phase() == PageModel::Phase::summary);
    }

    // The visible, enabled widget of that name (screens being replaced are disabled).
    template <typename T = QAbstractButton>
    T *find(const QString &name) {
        return visibleChild<T>(page, name);
    }

    template <typename T = QAbstractButton>
    QList<T *> all(const QString &name, QWidget *root = nullptr) {
        return visibleChildren<T>(root ? root : page.data(), name);
    }

    void click(const QString &name) { clickVisible(page, name); }
    QString label(const QString &name) { return visibleText(page, name); }
};
