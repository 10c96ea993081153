// Building the Sentences tab and filtering it per keystroke, with the built-in
// list and with a list ten times as long.
#include "core/base/app_paths.h"
#include "core/content/app_sentences.h"
#include "core/models/database_service.h"
#include "ui/sentences/home_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
void measure(int copies) {
    QTemporaryDir dir;
    AppPaths::overrideRoot(dir.path());
    QCoro::waitFor(DatabaseService::initialize());
    QList<BuiltInEntry> entries;
    for (int c = 0; c < copies; ++c)
        for (BuiltInEntry e : appSentences()) {
            e["_id"] = e["_id"].toInt() + c * 1000;
            entries << e;
        }
    QCoro::waitFor(DatabaseService::addSentences(entries));

    QElapsedTimer t;
    t.start();
    auto *page = new Homepage;
    page->resize(1000, 760);
    page->show();
    QSignalSpy loaded(page, &Homepage::sentencesLoaded);
    if (page->loading())
        loaded.wait(10000);
    QApplication::processEvents();
    const double buildMs = t.nsecsElapsed() / 1e6;

    const QStringList keys{"t", "th", "the", "the ", "the c", "the ci", "the cit", "the city"};
    double filterNs = 0, layoutNs = 0;
    t.restart();
    for (const QString &k : keys) {
        QElapsedTimer f;
        f.start();
        page->_searchSentences(k);
        filterNs += f.nsecsElapsed();
        f.restart();
        if (auto *host = page->findChild<QWidget *>("homeListHost"))
            host->layout()->activate();
        layoutNs += f.nsecsElapsed();
        QApplication::processEvents();
    }
    const double perKey = t.nsecsElapsed() / 1e6 / keys.size();
    QTextStream(stdout) << "  filter and highlight: " << filterNs / 1e6 / keys.size() << " ms, list layout: "
                        << layoutNs / 1e6 / keys.size() << " ms per keystroke\n";
    QTextStream(stdout) << entries.size() << " sentences: list built in " << buildMs << " ms, "
                        << perKey << " ms per search keystroke\n";
    delete page;
    DatabaseService::close();
}
} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    measure(1);
    measure(10);
    return 0;
}
