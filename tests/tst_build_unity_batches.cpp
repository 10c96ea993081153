// The app's sources are compiled in batches (cmake/unity_build.cmake), where
// the anonymous namespaces of a batch's files become one. A file whose
// internal helpers share a name with another file's, or with a function a
// header declares, would silently take part in the other's overloads, so it
// is compiled alone; so is a file whose `using namespace`, macro or C header
// would reach the files after it. These tests keep the list of such files right.
#include "support/test_files.h"
#include "support/test_main.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Reads a file's bytes and decodes them as UTF-8.
QString readText(const QString &path) { return QString::fromUtf8(readFile(path)); }

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The source with comments gone and every literal emptied; line breaks stay.
QString withoutCommentsAndLiterals(const QString &s) {
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    // Copies only the line breaks of a skipped range, so the output keeps the source's lines and
    // line-based scanning stays aligned with it.
    auto keepBreaks = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (s[k] == QLatin1Char('\n'))
                out += QLatin1Char('\n');
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        const QChar before = i > 0 ? s[i - 1] : QChar();
        // A line comment is skipped up to its line break; i stays on the break and the loop's ++i
        // steps past it, so the break is added once here.
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            out += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // A block comment with no end runs to the end of the text; i = stop - 1 makes the
            // loop's ++i land just after it.
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            keepBreaks(i, stop);
            i = stop - 1;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"') && !isWordChar(before)) {
            const qsizetype open = s.indexOf(QLatin1Char('('), i + 2);
            // The closing sequence is ')', the delimiter and '"': R"css( closes at )css". With no
            // '(' the raw text runs to the end.
            const QString close = QLatin1Char(')') + s.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype end = open < 0 ? -1 : s.indexOf(close, open);
            const qsizetype stop = end < 0 ? n : end + close.size();
            keepBreaks(i, stop);
            out += QLatin1String("\"\"");
            i = stop - 1;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !before.isDigit())) {
            // A quote after a digit separates digits (4'000).
            qsizetype k = i + 1;
            // Steps over backslash escapes two characters at a time, and stops at a line break so
            // an unclosed quote cannot swallow the rest of the file.
            while (k < n && s[k] != c && s[k] != QLatin1Char('\n'))
                k += s[k] == QLatin1Char('\\') ? 2 : 1;
            // Any quoted literal becomes an empty pair of the same quote, and i = k leaves the
            // loop's ++i just past the closing quote.
            out += c;
            out += c;
            i = k;
        } else {
            out += c;
        }
    }
    return out;
}

// The name a declaration's first line introduces (a type, a function or a
// variable), and whether it is a function's.
struct Declared {
    // Empty when the line declares nothing.
    QString name;
    bool function = false;
};

// The patterns are tried in order (type, operator, function, variable) and the first match wins,
// so "struct Row {" never reaches the variable pattern.
Declared declaredName(const QString &line) {
    // Keywords and specifiers that the function and variable patterns would otherwise take for a
    // name.
    static const QSet<QString> notNames{"if", "for", "while", "switch", "return", "sizeof", "catch", "decltype",
                                        "static_assert", "alignof", "noexcept", "operator", "co_return", "co_await",
                                        "defined", "const", "override", "final", "else", "do", "try", "mutable"};
    static const QRegularExpression type(
        QStringLiteral(R"(^(?:template\s*<[^>]*>\s*)?(?:struct|class|enum(?:\s+class)?|using|union)\s+(\w+))"));
    // "bool operator==(" gives operator==, and "operator()(" gives operator().
    static const QRegularExpression op(QStringLiteral(R"(\boperator\s*(\(\)|[^\s(]+)\s*\()"));
    static const QRegularExpression callable(QStringLiteral(R"(^([^(=;{]*?)\b(\w+)\s*\()"));
    static const QRegularExpression variable(QStringLiteral(R"(^[^(]*?\b(\w+)\s*(?:=|\{|\[|;))"));
    if (const auto m = type.match(line); m.hasMatch())
        return {m.captured(1)};
    if (const auto m = op.match(line); m.hasMatch())
        return {QStringLiteral("operator") + m.captured(1), true};
    // Something must come before the name, so a bare call such as "foo(bar);" is not taken for a
    // definition.
    if (const auto m = callable.match(line); m.hasMatch() && !m.captured(1).trimmed().isEmpty()) {
        // Foo::bar( defines a member, or a function of a named namespace.
        if (m.captured(1).endsWith(QLatin1String("::")) || notNames.contains(m.captured(2)))
            return {};
        return {m.captured(2), true};
    }
    // The name just before =, { , [ or ; with no '(' before it: "constexpr int kPad = 4;" gives
    // kPad.
    if (const auto m = variable.match(line); m.hasMatch() && !notNames.contains(m.captured(1)))
        return {m.captured(1)};
    return {};
}

struct Internals {
    // Declared in an anonymous namespace or at file scope: the files after it
    // in a batch see them.
    QSet<QString> names;
    // Functions the file defines at file scope, which the files after it see too.
    QSet<QString> functions;
    bool reachesOn = false; // a `using namespace` they would see, a macro, or C declarations
};

// Counts braces over the whole text with comments and literals already gone, so braces inside them
// are not counted. anonymousDepths holds, for each open anonymous namespace, the depth just inside
// it: "namespace {" at depth 0 pushes 1, lines at depth 1 are inside it, and bodies at depth 2 are
// not scanned.
Internals internalsOf(const QString &source) {
    static const QRegularExpression anonymous(QStringLiteral(R"(^namespace\s*\{)"));
    Internals out;
    int depth = 0;
    QList<int> anonymousDepths;
    for (const QString &raw : withoutCommentsAndLiterals(source).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // A preprocessor line is never a declaration; it only decides reachesOn, and only #define
        // and <...h> includes count.
        if (line.startsWith(QLatin1Char('#'))) {
            // A C or system header (<unistd.h>, <sqlite3.h>) declares plain
            // functions such as read() for every file after it.
            out.reachesOn = out.reachesOn || line.startsWith(QLatin1String("#define")) ||
                            (line.startsWith(QLatin1String("#include <")) && line.endsWith(QLatin1String(".h>")));
            continue;
        }
        // Only lines directly inside the innermost anonymous namespace count; in "namespace store
        // { namespace {", store's own lines at depth 1 are not file scope.
        const bool inAnonymous = !anonymousDepths.isEmpty() && depth == anonymousDepths.last();
        const bool fileScope = depth == 0 || inAnonymous;
        if (line.startsWith(QLatin1String("using namespace"))) {
            // A using namespace inside an anonymous namespace reaches on too, because the batch's
            // anonymous namespaces become one.
            out.reachesOn = out.reachesOn || fileScope;
        } else if (fileScope && !line.isEmpty() && !line.startsWith(QLatin1String("namespace"))) {
            // A function defined at file scope is declared for everyone; all
            // else there (statics, types, aliases, constants) is the file's own.
            const Declared d = declaredName(line);
            // "int freeHelper(int a) {" at the margin is shared, while "static QString label(" and
            // anything in an anonymous namespace stay the file's own.
            const bool shared = d.function && !inAnonymous && !line.startsWith(QLatin1String("static "));
            if (!d.name.isEmpty())
                (shared ? out.functions : out.names).insert(d.name);
        }
        // Braces are counted after the line is classified, so a line that opens a body is still
        // judged at its outer depth.
        for (const QChar c : raw) {
            if (c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char('}')) {
                --depth;
                // The namespace's closing brace drops the depth below the pushed value, which ends
                // it.
                if (!anonymousDepths.isEmpty() && depth < anonymousDepths.last())
                    anonymousDepths.removeLast();
            }
        }
        // Pushed after this line's braces are counted, so the stored depth is the one inside the
        // namespace.
        if (anonymous.match(line).hasMatch())
            anonymousDepths.append(depth);
    }
    return out;
}

// Functions the headers declare at namespace scope (their lines start at the margin).
QSet<QString> headerFunctions(const QString &root) {
    // A line that starts at the margin, optionally with inline or constexpr, then a return type
    // and the name before '(': "QString readFile(const QString &path);" gives readFile.
    static const QRegularExpression function(
        QStringLiteral(R"(^(?:inline\s+|constexpr\s+)*[A-Za-z_][\w:<>,\s\*&]*?\s[\*&]*(\w+)\s*\()"));
    QSet<QString> out;
    QDirIterator it(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = withoutCommentsAndLiterals(readText(it.next()));
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const auto m = function.match(line);
            if (m.hasMatch() && !line.startsWith(QLatin1Char(' ')))
                out.insert(m.captured(1));
        }
    }
    return out;
}

// Takes the text from set(QUILLET_KEPT_APART up to the first ')' and splits it on white space, so
// each entry is one path relative to the source root.
QStringList keptApart(const QString &root) {
    const QString cmake = readText(root + QStringLiteral("/cmake/unity_build.cmake"));
    const qsizetype start = cmake.indexOf(QLatin1String("set(QUILLET_KEPT_APART"));
    const qsizetype end = cmake.indexOf(QLatin1Char(')'), start);
    // Empty when the list or its ')' is missing, which the test below reports as a failure.
    if (start < 0 || end < 0)
        return {};
    QStringList files = cmake.mid(start, end - start).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    files.removeFirst(); // set(QUILLET_KEPT_APART
    return files;
}

} // namespace

class TestUnityBatches : public QObject {
    Q_OBJECT

private slots:
    void internalsAreFound_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<bool>("reachesOn");
        // Page::build and its local variable are not reported, since only the anonymous
        // namespace's contents are at file scope.
        QTest::newRow("anonymous namespace")
            << "namespace {\nQString heading(const char *t) {\n    return t;\n}\nconstexpr int kPad = 4;\n"
               "struct Row {\n    int x;\n};\n} // namespace\nvoid Page::build() {\n    int local = 1;\n}\n"
            << QStringList{"Row", "heading", "kPad"} << QStringList{} << false;
        QTest::newRow("file-scope statics") << "static int counter = 0;\nstatic QString label(int n) { return {}; }\n"
                                            << QStringList{"counter", "label"} << QStringList{} << false;
        // Names inside comments and texts are not found, the quotes in 4'000'000 do not open a
        // literal, and the '{' character is not counted as a brace.
        QTest::newRow("comments and texts")
            << "namespace {\n// QString fake(int);\nconst char *kText = \"namespace { int hidden(); }\";\n"
               "/* int other(); */\nconst qint64 kSlice = 4'000'000;\nconst char kBrace = '{';\n}\nint outside();\n"
            << QStringList{"kBrace", "kSlice", "kText"} << QStringList{"outside"} << false;
        // The raw text hides a closing brace and a declaration; after it, shown is still inside
        // the anonymous namespace.
        QTest::newRow("raw text") << "namespace {\nconst char *kCss = R\"css(\n} int hidden();\n)css\";\n"
                                     "int shown();\n}\n"
                                  << QStringList{"kCss", "shown"} << QStringList{} << false;
        QTest::newRow("nested in a named namespace")
            << "namespace store {\nnamespace {\nbool wholeNumber(double v) { return true; }\n}\nint visible();\n}\n"
            << QStringList{"wholeNumber"} << QStringList{} << false;
        // The alias and the constant belong to the file, member definitions are skipped,
        // freeHelper is shared, and store's declaration is not at file scope.
        QTest::newRow("file scope") << "using Mode = Model::Mode;\nconst QString kTitle = QString();\n"
                                       "QString Page::title() const {\n    return kTitle;\n}\n"
                                       "std::vector<int> Page::rows() {\n    return {};\n}\nint freeHelper(int a) {\n"
                                       "    return a;\n}\nnamespace store {\nint inside();\n}\n"
                                    << QStringList{"Mode", "kTitle"} << QStringList{"freeHelper"} << false;
        QTest::newRow("operators") << "namespace {\nbool operator==(const Row &a, const Row &b) { return true; }\n"
                                      "QDebug operator<<(QDebug d, const Row &) { return d; }\n}\n"
                                   << QStringList{"operator<<", "operator=="} << QStringList{} << false;
        QTest::newRow("using namespace") << "using namespace storage;\nint f() { return 1; }\n" << QStringList{} << QStringList{"f"} << true;
        QTest::newRow("using namespace inside") << "namespace {\nusing namespace storage;\n}\n" << QStringList{} << QStringList{} << true;
        QTest::newRow("macro") << "#define HEADER(x) x\n" << QStringList{} << QStringList{} << true;
        // Only <unistd.h> counts: it ends in .h>, while <QString> and quoted includes never do.
        QTest::newRow("C header") << "#include <unistd.h>\n#include <QString>\n#include \"core/base/x.h\"\n"
                                  << QStringList{} << QStringList{} << true;
        QTest::newRow("Qt and own headers") << "#include <QString>\n#include <vector>\n#include \"core/base/x.h\"\n"
                                            << QStringList{} << QStringList{} << false;
    }
    void internalsAreFound() {
        QFETCH(QString, source);
        QFETCH(QStringList, names);
        QFETCH(QStringList, functions);
        QFETCH(bool, reachesOn);
        const Internals found = internalsOf(source);
        // Set contents are sorted before comparing, since QSet has no fixed order.
        QStringList own = found.names.values();
        own.sort();
        QCOMPARE(own, names);
        QStringList shared = found.functions.values();
        shared.sort();
        QCOMPARE(shared, functions);
        QCOMPARE(found.reachesOn, reachesOn);
    }

    void filesThatWouldMeetInABatchAreKeptApart() {
        const QString root = sourceRoot();
        const QStringList kept = keptApart(root);
        QVERIFY2(!kept.isEmpty(), "cmake/unity_build.cmake lists no files");
        const QSet<QString> declared = headerFunctions(root + QStringLiteral("/src"));
        QStringList problems;
        // Every kept-apart entry must name an existing file, since the list holds paths relative
        // to the root.
        for (const QString &file : kept)
            if (!QFile::exists(root + QLatin1Char('/') + file))
                problems << file + QStringLiteral(": listed, but there is no such file");
        // Each library is checked on its own: owners and definers start empty for each, so a name
        // is matched only within src/core or within src/ui.
        for (const QString &library : {QStringLiteral("src/core"), QStringLiteral("src/ui")}) {
            QHash<QString, QStringList> owners; // files whose own helper has the name
            QHash<QString, QStringList> definers; // files defining a function of that name for everyone
            QDirIterator it(root + QLatin1Char('/') + library, {QStringLiteral("*.cpp")}, QDir::Files,
                            QDirIterator::Subdirectories);
            QStringList files;
            while (it.hasNext())
                files << QDir(root).relativeFilePath(it.next());
            // Sorted so that each name's list of files comes out in path order.
            files.sort();
            for (const QString &file : files) {
                // Files in the kept-apart list are compiled alone, so they cannot clash.
                if (kept.contains(file))
                    continue;
                const Internals in = internalsOf(readText(root + QLatin1Char('/') + file));
                if (in.reachesOn)
                    problems << file +
                                    QStringLiteral(": its `using namespace`, macro or C header reaches the files after it");
                for (const QString &name : in.names) {
                    owners[name] << file;
                    // A file's own helper named like a function some header declares would join
                    // that function's overloads.
                    if (declared.contains(name))
                        problems << file + QStringLiteral(": its helper %1 shares a header function's name").arg(name);
                }
                for (const QString &name : in.functions)
                    definers[name] << file;
            }
            for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
                // A clash is two files with the same own helper, or one with a helper and another
                // defining that name for everyone: a.cpp with helper heading and b.cpp with int
                // heading() give [a.cpp, b.cpp]. Only names some file owns are checked, so
                // definers alone are never reported.
                const QStringList files = it.value() + definers.value(it.key());
                if (files.size() > 1)
                    problems << QStringLiteral("%1 is a name of each of %2").arg(it.key(), files.join(QStringLiteral(", ")));
            }
        }
        // Sorted so the failure message lists the problems in a fixed order.
        problems.sort();
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("Compile these alone (cmake/unity_build.cmake):\n") +
                                                problems.join(QLatin1Char('\n'))));
    }
};

QUILLET_GUILESS_TEST_MAIN(TestUnityBatches)
#include "tst_build_unity_batches.moc"
