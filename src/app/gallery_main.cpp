// Developer tool: shows the practice controls gallery, alone or pushed over
// the real tab shell, in either theme; can write a screenshot and exit.
//   quillet-gallery [--dark] [--font FAMILY] [--scale X] [--shell] [--tab N]
//                   [--idioms N] [--vocab N] [--screenshot FILE]
//   quillet-gallery --practice STATE [--reveal] [--shell] [--dark] [--window WxH] [--screenshot FILE]
//   quillet-gallery --vocab-practice STATE [--language CODE] [--reveal] [--dark] [--window WxH] [--screenshot FILE]
//   quillet-gallery --notebook STATE [--dark] [--scale X] [--window WxH] [--screenshot FILE]
//   quillet-gallery --idiom STATE [--reveal] [--dark] [--scale X] [--window WxH] [--screenshot FILE]
//   quillet-gallery --render-icon FILE SIZE
#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/idioms/idiom_controller.h"
#include "core/notebook/notebook_controller.h"
#include "core/vocabulary/vocab_controller.h"
#include "ui/dev/idioms_demo.h"
#include "ui/dev/notebook_demo.h"
#include "ui/dev/practice_gallery.h"
#include "ui/dev/sentence_practice_demo.h"
#include "ui/dev/vocab_practice_demo.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/shell/main_app.h"
#include "ui/shell/main_shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

// Builds one developer window from the options and runs it. Icon rendering ends at once; otherwise
// the theme and controllers are set before any widget exists, one of three window layouts is
// built, and timers run the demos, overlays and screenshot after the event loop starts.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet Gallery"));
    QCommandLineParser cli;
    cli.addHelpOption();
    cli.addOptions({
        {QStringLiteral("dark"), QStringLiteral("Dark theme.")},
        {QStringLiteral("font"), QStringLiteral("Font family."), QStringLiteral("family"), QStringLiteral("Open Sans")},
        {QStringLiteral("scale"), QStringLiteral("Text scale."), QStringLiteral("x"), QStringLiteral("1.0")},
        {QStringLiteral("shell"), QStringLiteral("Show the tab shell; the gallery is pushed over it unless --tab.")},
        {QStringLiteral("tab"), QStringLiteral("Show the shell at this tab, no gallery."), QStringLiteral("n")},
        {QStringLiteral("idioms"), QStringLiteral("Idioms in learning."), QStringLiteral("n"), QStringLiteral("3")},
        {QStringLiteral("vocab"), QStringLiteral("Words in learning."), QStringLiteral("n"), QStringLiteral("120")},
        {QStringLiteral("open"), QStringLiteral("Open an overlay: sheet, draggable, confirm or snackbar."),
         QStringLiteral("what")},
        {QStringLiteral("screenshot"), QStringLiteral("Write a PNG and exit."), QStringLiteral("file")},
        {QStringLiteral("practice"),
         QStringLiteral("Show sentence practice on the built-in sentences: ") +
             SentencePracticeDemo::states().join(QStringLiteral(", ")) + QStringLiteral("."),
         QStringLiteral("state")},
        {QStringLiteral("vocab-practice"),
         QStringLiteral("Show vocabulary practice on the built-in words: ") +
             VocabPracticeDemo::states().join(QStringLiteral(", ")) + QStringLiteral("."),
         QStringLiteral("state")},
        {QStringLiteral("language"), QStringLiteral("With --vocab-practice: translation language code, or none."),
         QStringLiteral("code"), QStringLiteral("fa")},
        {QStringLiteral("reveal"), QStringLiteral("With --practice: answer the card partly wrong and reveal it.")},
        {QStringLiteral("notebook"),
         QStringLiteral("Show the Notebook tab on a throw-away database: ") +
             NotebookDemo::states().join(QStringLiteral(", ")) + QStringLiteral("."),
         QStringLiteral("state")},
        {QStringLiteral("idiom"),
         QStringLiteral("Show the Idioms tab or idiom practice on the built-in idioms: ") +
             IdiomsDemo::states().join(QStringLiteral(", ")) + QStringLiteral("."),
         QStringLiteral("state")},
        {QStringLiteral("window"), QStringLiteral("Window size, such as 800x600."), QStringLiteral("WxH")},
        {QStringLiteral("render-icon"), QStringLiteral("Render the app icon to a PNG and exit."), QStringLiteral("file")},
        {QStringLiteral("size"), QStringLiteral("Icon size."), QStringLiteral("px"), QStringLiteral("64")},
    });
    // process() handles --help and stops the program on an unknown option or a missing value, so
    // everything below reads options that parsed.
    cli.process(app);

    // Runs before the theme or any controller is set up, so rendering the icon needs none of them.
    if (cli.isSet(QStringLiteral("render-icon"))) {
        // Needed before the ":/Assets" path can be opened, since that resource is compiled into a
        // library rather than this program.
        Q_INIT_RESOURCE(quillet_ui_assets);
        const int size = cli.value(QStringLiteral("size")).toInt();
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds whatever was in its memory; clearing it first leaves the area outside
        // the drawing transparent.
        img.fill(Qt::transparent);
        QPainter p(&img);
        // With no target rectangle, the SVG is scaled to the painter's whole device, so a size of
        // 64 gives a 64 by 64 icon.
        QSvgRenderer(QStringLiteral(":/Assets/quillet.svg")).render(&p);
        // Ends painting on the image before it is saved.
        p.end();
        return img.save(cli.value(QStringLiteral("render-icon"))) ? 0 : 1;
    }

    ThemeSettings theme;
    theme.darkMode = cli.isSet(QStringLiteral("dark"));
    theme.fontFamily = cli.value(QStringLiteral("font"));
    theme.textScale = cli.value(QStringLiteral("scale")).toDouble();
    // Applied before any widget is created, so each page is built with the chosen colours, font
    // and text scale.
    AppTheme::instance().apply(theme);

    // Exactly one IdiomController is registered on either branch; the --idioms count only reaches
    // the plain one, not the one the idiom demo sets up.
    const QString idiom = cli.value(QStringLiteral("idiom"));
    if (!idiom.isEmpty())
        QCoro::waitFor(IdiomsDemo::prepare()); // registers the controller over its database
    else
        Services::put(std::make_unique<IdiomController>()).learningCount.set(cli.value(QStringLiteral("idioms")).toInt());
    // A value that is not a number gives 0 from toInt.
    Services::put(std::make_unique<VocabController>()).learningCount.set(cli.value(QStringLiteral("vocab")).toInt());

    const bool vocabPractice = cli.isSet(QStringLiteral("vocab-practice"));
    // --vocab-practice counts as practice, so it gets the practice window and the longer
    // screenshot delay. Because the vocabulary branch is tested first, the sentence demo is not
    // prepared as well.
    const bool practice = cli.isSet(QStringLiteral("practice")) || vocabPractice;
    if (vocabPractice)
        QCoro::waitFor(VocabPracticeDemo::prepare(cli.value(QStringLiteral("language"))));
    else if (practice)
        QCoro::waitFor(SentencePracticeDemo::prepare());
    const QString notebook = cli.value(QStringLiteral("notebook"));
    if (!notebook.isEmpty())
        QCoro::waitFor(NotebookDemo::prepare(notebook));
    // Its first load reads the database, so it comes after the demos open one.
    Services::put(std::make_unique<NotebookController>());

    // Declared after app, so the window is destroyed before the QApplication when main returns.
    std::unique_ptr<QWidget> window;
    // Practice without --shell gets a bare host with an empty base page for the demo to open over.
    // Any shell, tab, notebook or idiom option gets the full app. Otherwise the gallery itself is
    // the base page.
    if (practice && !cli.isSet(QStringLiteral("shell"))) {
        auto *host = new OverlayHost;
        host->setBasePage(new QWidget);
        OverlayHost::setRoot(host);
        host->resize(900, 820);
        host->setWindowTitle(QStringLiteral("Quillet sentence practice"));
        window.reset(host);
    } else if (cli.isSet(QStringLiteral("shell")) || cli.isSet(QStringLiteral("tab")) || !notebook.isEmpty() ||
               !idiom.isEmpty()) {
        auto main = std::make_unique<MainApp>();
        // Checked in this order: notebook selects index 4, idiom selects 1, then --tab N. The
        // gallery is pushed only when none of these is set and no practice demo will open over the
        // shell.
        if (!notebook.isEmpty())
            main->shell()->setCurrentIndex(4);
        else if (!idiom.isEmpty())
            main->shell()->setCurrentIndex(1);
        else if (cli.isSet(QStringLiteral("tab")))
            main->shell()->setCurrentIndex(cli.value(QStringLiteral("tab")).toInt());
        else if (!practice)
            main->host()->push(new PracticeGallery);
        window = std::move(main);
    } else {
        auto *host = new OverlayHost;
        host->setBasePage(new PracticeGallery);
        OverlayHost::setRoot(host);
        host->resize(480, 1060);
        host->setWindowTitle(QStringLiteral("Quillet practice controls"));
        window.reset(host);
    }
    if (cli.isSet(QStringLiteral("window"))) {
        // "800x600" splits into two parts and resizes the window; a value such as "800" or "1x2x3"
        // leaves the layout's own size.
        const QStringList wh = cli.value(QStringLiteral("window")).split(QLatin1Char('x'));
        if (wh.size() == 2)
            window->resize(wh[0].toInt(), wh[1].toInt());
    }
    // Shown before the demos start, so they open over a visible window.
    window->show();
    // Handed to detach rather than awaited with waitFor like the prepare steps, so main goes on to
    // exec and the event loop runs the demo.
    if (vocabPractice)
        detach(VocabPracticeDemo::show(window.get(), cli.value(QStringLiteral("vocab-practice")),
                                       cli.isSet(QStringLiteral("reveal"))),
               QStringLiteral("Vocabulary practice demo failed"));
    else if (practice)
        detach(SentencePracticeDemo::show(window.get(), cli.value(QStringLiteral("practice")),
                                          cli.isSet(QStringLiteral("reveal"))),
               QStringLiteral("Practice demo failed"));

    // The lambda holds window by reference, which stays valid because the timer can only fire
    // inside app.exec, before main returns. The notebook and idiom options can both be set; then
    // both timers fire.
    if (!notebook.isEmpty())
        QTimer::singleShot(300, &app, [&window, notebook] {
            detach(NotebookDemo::show(window.get(), notebook), QStringLiteral("Notebook demo failed"));
        });
    if (!idiom.isEmpty())
        QTimer::singleShot(300, &app, [&window, idiom, reveal = cli.isSet(QStringLiteral("reveal"))] {
            detach(IdiomsDemo::show(window.get(), idiom, reveal), QStringLiteral("Idiom demo failed"));
        });

    if (cli.isSet(QStringLiteral("open"))) {
        const QString what = cli.value(QStringLiteral("open"));
        // Looked up once, now. It is null when the window is the practice host or a shell tab with
        // no gallery pushed.
        auto *gallery = window->findChild<PracticeGallery *>();
        QTimer::singleShot(100, &app, [gallery, what] {
            // Without the gallery (a tab of the shell) only the snackbar can open.
            if (!gallery) {
                if (what == QStringLiteral("snackbar"))
                    showSnackbar(QStringLiteral("Saved"), QStringLiteral("The word was added to your notebook."));
                return;
            }
            // Every button whose text matches, ignoring case, is clicked; for example, --open
            // sheet clicks a button labelled "Sheet".
            for (QAbstractButton *b : gallery->findChildren<QAbstractButton *>())
                if (b->text().compare(what, Qt::CaseInsensitive) == 0)
                    b->click();
        });
    }

    if (cli.isSet(QStringLiteral("screenshot"))) {
        const QString file = cli.value(QStringLiteral("screenshot"));
        // Practice waits 1200 ms and everything else 700 ms, after the 100 ms overlay and 300 ms
        // demo timers have fired. A failed save exits with code 1.
        QTimer::singleShot(practice ? 1200 : 700, &app, [&window, file] {
            const bool ok = window->grab().save(file);
            QCoreApplication::exit(ok ? 0 : 1);
        });
    }
    // Returns the code passed to exit() by the screenshot timer; without --screenshot it runs
    // until the window is closed.
    return app.exec();
}
