// The README and docs/ name commands, files, tests and benchmarks; a rename
// that forgets them leaves a newcomer following a path that is not there.
// These tests read every document and fail on what no longer exists.
#include "support/test_files.h"
#include "support/test_main.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

namespace {

// What a document may point at: the checkout's files and folders, the
// verbs of the set-up script and the executables CMake builds.
struct Tree {
    // Filled by readTree with nothing under .git or build; has() compares whole strings, so
    // src/core/ with its slash or ./src/core would not match.
    QStringList paths; // relative to the root, files and folders
    // Case labels read from scripts/quillet: a line holding only `  run)` yields run.
    QStringList scriptVerbs;
    // First names given to add_executable or add_custom_target in any CMakeLists.txt; a build path
    // whose last part is one of these counts as built.
    QStringList executables; // and the other targets a build folder holds

    bool has(const QString &path) const { return paths.contains(path); }
    // Each path is tested against the whole wildcard, so tests/tst_*_a.cpp matches
    // tests/tst_core_a.cpp but not tests/tst_core_a.cpp.bak; the scan is linear over every path.
    bool matches(const QString &pattern) const {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
        for (const QString &p : paths)
            if (re.match(p).hasMatch())
                return true;
        return false;
    }
};

// Walks the checkout once, recording each file and folder, the executables named in every
// CMakeLists.txt and the verbs of the set-up script.
Tree readTree(const QString &root) {
    Tree tree;
    const QDir dir(root);
    // Hidden is needed for dot-folders such as .ci; NoDotAndDotDot keeps . and .. out of the list.
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = dir.relativeFilePath(it.next());
        // A prefix test: any relative path beginning with .git or build is left out, so build
        // outputs are judged by the executables and source mirroring instead.
        if (rel.startsWith(QLatin1String(".git")) || rel.startsWith(QLatin1String("build")))
            continue;
        tree.paths << rel;
        if (rel.endsWith(QLatin1String("CMakeLists.txt"))) {
            // Captures the first word after the opening parenthesis, so add_executable(tool
            // main.cpp) adds tool.
            static const QRegularExpression exe(QStringLiteral(R"(add_(?:executable|custom_target)\(\s*([\w-]+))"));
            for (auto m = exe.globalMatch(QString::fromUtf8(readFile(it.filePath()))); m.hasNext();)
                tree.executables << m.next().captured(1);
        }
    }
    // Matches a line holding nothing but a lower-case word and a closing parenthesis, the shape of
    // a shell case label.
    static const QRegularExpression verb(QStringLiteral(R"((?m)^\s*([a-z-]+)\)\s*$)"));
    for (auto m = verb.globalMatch(QString::fromUtf8(readFile(root + QStringLiteral("/scripts/quillet"))));
         m.hasNext();)
        tree.scriptVerbs << m.next().captured(1);
    return tree;
}

// GitHub's heading anchors: lower case, punctuation gone, spaces as hyphens.
QString anchorOf(const QString &heading) {
    // Lower-cases first, keeps letters, digits, hyphens and underscores, turns each space into one
    // hyphen and drops the rest: Bug reports gives bug-reports.
    QString out;
    for (const QChar c : heading.toLower())
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            out += c;
        else if (c == QLatin1Char(' '))
            out += QLatin1Char('-');
    return out;
}

QStringList anchorsIn(const QString &markdown) {
    QStringList anchors;
    // Only lines starting with # count as headings; the text after the hashes is trimmed, and two
    // equal headings yield the same anchor twice.
    static const QRegularExpression heading(QStringLiteral(R"((?m)^#+\s+(.+?)\s*$)"));
    for (auto m = heading.globalMatch(markdown); m.hasNext();)
        anchors << anchorOf(m.next().captured(1));
    return anchors;
}

// A name in code font that stands for something in the checkout, or an
// empty string when the span is code, a command or a place on the
// learner's machine.
QString brokenSpan(const QString &span, const Tree &tree) {
    static const QRegularExpression command(QStringLiteral(R"(^bash scripts/quillet(?:\s+(\S+))?)"));
    if (const auto m = command.match(span); m.hasMatch()) {
        // With the script gone, any command naming it is broken, whatever its verb.
        if (!tree.has(QStringLiteral("scripts/quillet")))
            return span;
        // A bare command is fine; otherwise the verb must be a known case label, so fly fails
        // where run passes.
        return m.captured(1).isEmpty() || tree.scriptVerbs.contains(m.captured(1)) ? QString() : span;
    }
    // Only the first word is judged: tst_core_a screenshots is checked as tst_core_a, and trailing
    // .,;: are stripped next.
    QString word = span.section(QLatin1Char(' '), 0, 0);
    while (!word.isEmpty() && QStringLiteral(".,;:").contains(word.back()))
        word.chop(1);
    // Placeholders such as <tag> or <n> stand for any name.
    word.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral("*"));
    // Build paths are never in the tree, so they are checked against what the build would produce.
    if (word.startsWith(QLatin1String("build/")) || word.startsWith(QLatin1String("build-sanitize/"))) {
        while (word.endsWith(QLatin1Char('/')))
            word.chop(1);
        const QString name = word.section(QLatin1Char('/'), -1);
        // A file the build or a run writes there (a log, a recording) is not in the checkout.
        if (name.contains(QLatin1Char('.')))
            return {};
        // A build folder mirrors the source folders.
        const bool built = tree.executables.contains(name) || tree.matches(QStringLiteral("tests/") + name + ".cpp") ||
                           tree.matches(QStringLiteral("bench/") + name + ".cpp") || !word.contains(QLatin1Char('/')) ||
                           tree.matches(word.section(QLatin1Char('/'), 1));
        // For build/bench/bench_a the name bench_a matches bench/bench_a.cpp; build alone has no
        // slash; build/src/core passes because src/core exists; build/nowhere fails every test.
        return built ? QString() : span;
    }
    // Only paths under these top-level folders are checked against the checkout.
    static const QRegularExpression inTree(QStringLiteral(R"(^(src|tests|bench|scripts|cmake|docs|\.ci)(/|$))"));
    if (inTree.match(word).hasMatch()) {
        while (word.endsWith(QLatin1Char('/')))
            word.chop(1);
        return (word.contains(QLatin1Char('*')) ? tree.matches(word) : tree.has(word)) ? QString() : span;
    }
    static const QRegularExpression testOrBench(QStringLiteral(R"(^(tst|bench)_[\w*]+$)"));
    if (testOrBench.match(word).hasMatch()) {
        const QString folder = word.startsWith(QLatin1String("tst_")) ? QStringLiteral("tests/") : QStringLiteral("bench/");
        // tst_*_a passes through the pattern tests/tst_*_a.cpp; a bare name also passes when a
        // CMake target carries it.
        return tree.matches(folder + word + QStringLiteral(".cpp")) || tree.executables.contains(word) ? QString()
                                                                                                 : span;
    }
    // Code, options and places outside the checkout, such as ~/Documents/<tag>.mp3, are not
    // checked.
    return {};
}

// Every reference of `markdown` (a file in `docDir`, relative to the root)
// that points at nothing.
QStringList brokenReferences(const QString &markdown, const QString &docDir, const Tree &tree,
                             const std::function<QString(const QString &)> &readDoc) {
    QStringList broken;
    // Captures a link target up to its closing parenthesis; a target with spaces is not matched.
    static const QRegularExpression link(QStringLiteral(R"(\]\(([^)\s]+)\))"));
    for (auto m = link.globalMatch(markdown); m.hasNext();) {
        const QString target = m.next().captured(1);
        // Web and mail links are left alone; only paths inside the checkout are checked.
        if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:")))
            continue;
        const QString path = target.section(QLatin1Char('#'), 0, 0);
        const QString anchor = target.section(QLatin1Char('#'), 1);
        // Resolved from the document's folder: docs plus ../src/core/a.h gives src/core/a.h; an
        // anchor-only target keeps rel empty.
        const QString rel = path.isEmpty() ? QString() : QDir::cleanPath(docDir + QLatin1Char('/') + path);
        if (!path.isEmpty() && !tree.has(QDir::cleanPath(rel)))
            broken << target;
        else if (!anchor.isEmpty() && !anchorsIn(path.isEmpty() ? markdown : readDoc(rel)).contains(anchor))
            broken << target;
    }
    // Code spans stop at a newline, so a span cannot run across lines.
    static const QRegularExpression code(QStringLiteral("`([^`\\n]+)`"));
    for (auto m = code.globalMatch(markdown); m.hasNext();)
        if (const QString b = brokenSpan(m.next().captured(1), tree); !b.isEmpty())
            broken << b;
    // Commands set as indented blocks.
    static const QRegularExpression block(QStringLiteral(R"((?m)^    (bash scripts/quillet.*)$)"));
    // Only indented lines that start with the script command are taken from code blocks; other
    // indented code is not checked.
    for (auto m = block.globalMatch(markdown); m.hasNext();)
        if (const QString b = brokenSpan(m.next().captured(1).trimmed(), tree); !b.isEmpty())
            broken << b;
    // A reference repeated in one document is reported once, at its first position.
    broken.removeDuplicates();
    return broken;
}

} // namespace

class DocsReferencesTest : public QObject {
    Q_OBJECT

private slots:
    void documentsPointAtWhatExists_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<int>("maxLines");
        QTest::newRow("README.md") << QStringLiteral("README.md") << 150;
        const QStringList docs = QDir(sourceRoot() + QStringLiteral("/docs")).entryList({QStringLiteral("*.md")});
        // An empty list would mean a wrong source root and leave every document unchecked.
        QVERIFY(!docs.isEmpty());
        for (const QString &d : docs)
            QTest::newRow(qPrintable(d)) << QStringLiteral("docs/") + d << 300;
    }
    void documentsPointAtWhatExists() {
        QFETCH(QString, doc);
        QFETCH(int, maxLines);
        // Static, so the checkout is walked once for all rows.
        static const Tree tree = readTree(sourceRoot());
        const QString text = QString::fromUtf8(readFile(sourceRoot() + QLatin1Char('/') + doc));
        QVERIFY(!text.isEmpty());
        const auto readDoc = [](const QString &rel) {
            return QString::fromUtf8(readFile(sourceRoot() + QLatin1Char('/') + rel));
        };
        // QFileInfo::path gives . for README.md and docs for docs/x.md, so links resolve from the
        // right folder.
        const QStringList broken = brokenReferences(text, QFileInfo(doc).path(), tree, readDoc);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("no longer exists: ") + broken.join(QLatin1String(", "))));
        // Kept short enough to read; the rest belongs in another document.
        QVERIFY2(text.count(QLatin1Char('\n')) <= maxLines, qPrintable(doc + QStringLiteral(" has grown long")));
    }

    // The scanner itself, on a small tree: what it must find and what it
    // must leave alone.
    void scannerFindsBrokenReferences_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QStringList>("broken");
        const auto none = QStringList();
        QTest::newRow("file") << "see `src/core/a.h` and `src/core/gone.h`." << QStringList{"src/core/gone.h"};
        QTest::newRow("folder and trailing slash") << "`src/core` `src/core/`" << none;
        QTest::newRow("placeholder") << "`src/core/speaking_test_<n>.cpp` `src/core/other_<n>.cpp`"
                                     << QStringList{"src/core/other_<n>.cpp"};
        QTest::newRow("test with words after") << "`tst_core_a screenshots` `tst_core_b`" << QStringList{"tst_core_b"};
        // A pattern in the document matches a pattern of files: tests/tst_*_a.cpp finds
        // tst_core_a.cpp.
        QTest::newRow("test pattern") << "`tst_*_a`" << none;
        QTest::newRow("benchmark in build") << "`build/bench/bench_a [runs]` `build/bench/bench_b`"
                                            << QStringList{"build/bench/bench_b"};
        QTest::newRow("executable in build") << "`build/src/app/tool --dark` `build/src/app/gone`"
                                             << QStringList{"build/src/app/gone"};
        // Both placeholders become *, so the name tst_*_* matches tests/tst_core_a.cpp.
        QTest::newRow("test in build with placeholders") << "`build/tests/tst_<feature>_<unit> [function]`" << none;
        QTest::newRow("what a run writes in build") << "`build/tool.log` `build/gen/a.json`" << none;
        // build/bench/ loses its slash and passes because bench exists; only build/nowhere mirrors
        // nothing.
        QTest::newRow("build folders") << "`build` `build/bench/` `build/src/core` `build/nowhere`"
                                       << QStringList{"build/nowhere"};
        QTest::newRow("script verbs") << "`bash scripts/quillet run` `bash scripts/quillet fly`"
                                      << QStringList{"bash scripts/quillet fly"};
        QTest::newRow("indented command") << "Run:\n\n    bash scripts/quillet fly\n" << QStringList{"bash scripts/quillet fly"};
        // Targets are reported as written: gone.md, not docs/gone.md; other.md#part-two is found
        // through the heading Part two.
        QTest::newRow("links") << "[a](../src/core/a.h) [b](gone.md) [c](other.md#part-two) [d](other.md#nowhere)"
                               << QStringList{"gone.md", "other.md#nowhere"};
        QTest::newRow("anchor in the same file") << "## Bug reports\n[x](#bug-reports) [y](#bugs)" << QStringList{"#bugs"};
        QTest::newRow("code and places elsewhere") << "`AppTheme::font(FontRole)` `~/Documents/<tag>.mp3` `-DX=OFF`"
                                                   << none;
    }
    void scannerFindsBrokenReferences() {
        QFETCH(QString, markdown);
        QFETCH(QStringList, broken);
        Tree tree;
        tree.paths = {"src", "src/core", "bench", "src/core/a.h", "src/core/speaking_test_1.cpp", "tests/tst_core_a.cpp",
                      "tests/tst_x_a.cpp", "bench/bench_a.cpp", "scripts/quillet", "docs/other.md"};
        tree.scriptVerbs = {"run", "test"};
        tree.executables = {"tool"};
        const auto readDoc = [](const QString &rel) {
            return rel == QLatin1String("docs/other.md") ? QStringLiteral("# Other\n## Part two\n") : QString();
        };
        // The order compared is links first, then code spans, then indented commands.
        QCOMPARE(brokenReferences(markdown, QStringLiteral("docs"), tree, readDoc), broken);
    }
};

QUILLET_GUILESS_TEST_MAIN(DocsReferencesTest)
#include "tst_docs_references.moc"
