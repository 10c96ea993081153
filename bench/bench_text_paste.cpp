// Pasting text without a single space (a link, a hash, a file opened by
// mistake) into the app's text fields: the time from the paste to the
// painted field, and one keystroke after it. Qt's editors lay out such a run
// once per line when they look for a word boundary first; the app's editors
// wrap anywhere once a run is longer than any word, and one-line fields keep
// the first 1,000 characters. A bare editor with Qt's
// default wrapping is measured beside them (up to 300 KB: a megabyte takes
// more than a minute there).
//   bench_text_paste [rounds]     (offscreen unless QT_QPA_PLATFORM is set; 3 rounds)
#include "bench_support.h"
#include "ui/notebook/notebook_editor_sheet.h"
#include "ui/settings/bug_report_sheet.h"
#include "ui/shared/search_field.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextStream>
#include <functional>

namespace {
struct Result {
    double paste = 0, key = 0;
};

// Pastes size characters without a space into the field that make() gives
// (inside its shown window), then types one more.
Result measure(int size, const std::function<QWidget *(QWidget *window)> &make) {
    QWidget window;
    window.resize(800, 600);
    QWidget *field = make(&window);
    window.show();
    QApplication::processEvents();
    field->setFocus();
    QApplication::clipboard()->setText(QString(size, QLatin1Char('w')));
    Result r;
    QElapsedTimer t;
    t.start();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(field))
        edit->paste();
    else
        static_cast<QLineEdit *>(field)->paste();
    window.repaint();
    QApplication::processEvents();
    r.paste = bench::ms(t.nsecsElapsed());
    t.restart();
    QTest::keyClick(field, Qt::Key_A);
    window.repaint();
    QApplication::processEvents();
    r.key = bench::ms(t.nsecsElapsed());
    return r;
}

QWidget *fill(QWidget *window, QWidget *content) {
    content->setParent(window);
    content->resize(window->size());
    return content;
}
} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 3);
    QTextStream out(stdout);

    const std::vector<std::pair<QString, std::function<QWidget *(QWidget *)>>> fields = {
        {QStringLiteral("notebook \"Word or sentence\""),
         [](QWidget *w) {
             auto *sheet = new NotebookEditorSheet(std::nullopt, std::nullopt, std::nullopt);
             fill(w, sheet);
             return sheet->headwordField();
         }},
        {QStringLiteral("notebook \"Description / meaning\""),
         [](QWidget *w) {
             auto *sheet = new NotebookEditorSheet(std::nullopt, std::nullopt, std::nullopt);
             fill(w, sheet);
             return sheet->descriptionField();
         }},
        {QStringLiteral("bug report description"),
         [](QWidget *w) {
             auto *sheet = new BugReportSheet;
             fill(w, sheet);
             return sheet->findChildren<QPlainTextEdit *>().first();
         }},
        {QStringLiteral("search field (one line)"),
         [](QWidget *w) { return fill(w, new SearchField(QStringLiteral("Search"))); }},
        {QStringLiteral("bare editor, Qt's wrapping"),
         [](QWidget *w) {
             auto *edit = fill(w, new QPlainTextEdit);
             return edit;
         }},
    };

    out << "field                               size      paste to painted   next keystroke\n";
    for (const auto &[name, make] : fields) {
        const bool bare = name.startsWith(QLatin1String("bare"));
        for (int kb : {100, 300, 1024}) {
            if (bare && kb > 300)
                continue;
            const Result r = bench::medianOfRounds(
                rounds, [kb, &make] { return measure(kb * 1024, make); }, &Result::paste, &Result::key);
            out << QStringLiteral("%1 %2 KB %3 ms %4 ms\n")
                       .arg(name, -34)
                       .arg(kb, 5)
                       .arg(r.paste, 14, 'f', 1)
                       .arg(r.key, 13, 'f', 1);
            out.flush();
        }
    }
    return 0;
}
