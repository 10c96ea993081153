/*
 * Tests HtmlDocument parsing and its CSS selector queries against a fixed page. Selectors covered
 * are type, class, compound, universal, descendant, child and comma lists, plus queries scoped to
 * an element. Other tests cover text extraction, attributes, a work limit that stops queries and
 * texts with HtmlWorkLimitError, and a parse cost guard that marks over-nested or attribute-heavy
 * pages tooComplex and leaves them with a null root. Unsupported or malformed selector syntax must
 * throw FormatError.
 */
#include "core/base/errors.h"
#include "core/net/html_document.h"
#include "support/test_main.h"

#include <QtTest>

namespace {
// Keeps the query's order, so comparisons check both which elements matched and their order.
QStringList ids(const QList<HtmlElement> &els) {
    QStringList out;
    for (const auto &e : els)
        out << e.attribute("id");
    return out;
}

// Each element has an id for checking. s2 sits inside p1 inside d1, and e1 inside the section sec,
// which is a child of d2. The mixed-case Custom-Tag must match a lower-case type selector.
const char *kPage = R"(<!DOCTYPE html>
<html><body>
<div id="d1" class="a b">
  <span id="s1" class="x">one</span>
  <p id="p1"><span id="s2" class="x y">two</span></p>
</div>
<div id="d2" class="a">
  <span id="s3" class="y x">three</span>
  <section id="sec" class="a b"><em id="e1" class="x">four</em></section>
</div>
<Custom-Tag id="c1" class="x">five</Custom-Tag>
</body></html>)";
} // namespace

class TestHtmlDocument : public QObject {
    Q_OBJECT
private slots:
    // Results always follow document order. For example, ".a > .x" gives s1 (child of d1), s3
    // (child of d2) and e1 (child of sec), but not s2, whose parent is p1 with no class.
    void selectors_data() {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("type") << "span" << QStringList{"s1", "s2", "s3"};
        QTest::newRow("type is case-insensitive") << "SPAN" << QStringList{"s1", "s2", "s3"};
        QTest::newRow("unknown tag") << "custom-tag" << QStringList{"c1"};
        QTest::newRow("class") << ".x" << QStringList{"s1", "s2", "s3", "e1", "c1"};
        QTest::newRow("class is case-sensitive") << ".X" << QStringList{};
        QTest::newRow("compound classes need all") << ".x.y" << QStringList{"s2", "s3"};
        QTest::newRow("compound classes any order") << ".y.x" << QStringList{"s2", "s3"};
        QTest::newRow("type and classes") << "div.a.b" << QStringList{"d1"};
        QTest::newRow("compound without type") << ".a.b" << QStringList{"d1", "sec"};
        QTest::newRow("universal") << "p *" << QStringList{"s2"};
        QTest::newRow("descendant") << ".a .x" << QStringList{"s1", "s2", "s3", "e1"};
        QTest::newRow("child") << ".a > .x" << QStringList{"s1", "s3", "e1"};
        QTest::newRow("child without spaces") << ".a>.x" << QStringList{"s1", "s3", "e1"};
        QTest::newRow("child then descendant") << "body > div span" << QStringList{"s1", "s2", "s3"};
        QTest::newRow("descendant then child") << "div p > span.y" << QStringList{"s2"};
        // sec sits in d2, which lacks class b, so no element matches.
        QTest::newRow("child needs the direct parent") << "div.b > section em" << QStringList{};
        // e1's nearest .a ancestor, sec, is not a child of body. Matching must go on to d2, which
        // is, so a descendant step may not stop at the first candidate.
        QTest::newRow("descendant tries farther ancestors") << "body > .a em" << QStringList{"e1"};
        // Matches from all alternatives are merged in document order, not selector order, and the
        // unmatched "table" adds nothing.
        QTest::newRow("alternatives in document order") << "em, table, .y" << QStringList{"s2", "s3", "e1"};
        QTest::newRow("no match") << "table" << QStringList{};
    }
    // querySelector must return the first element of querySelectorAll. On no match it returns
    // null, whose empty id equals expected.value(0).
    void selectors() {
        QFETCH(QString, selector);
        QFETCH(QStringList, expected);
        HtmlDocument doc(QString::fromUtf8(kPage));
        QCOMPARE(ids(doc.querySelectorAll(selector)), expected);
        const auto first = doc.querySelector(selector);
        QCOMPARE(first ? first->attribute("id") : QString(), expected.value(0));
    }

    void scopedQueries() {
        HtmlDocument doc(QString::fromUtf8(kPage));
        const auto divs = doc.querySelectorAll("div");
        QCOMPARE(divs.size(), 2);
        const HtmlElement d2 = divs[1];
        // Only descendants, never the element itself.
        QCOMPARE(ids(d2.querySelectorAll(".a")), QStringList{"sec"});
        QCOMPARE(ids(d2.querySelectorAll(".x")), (QStringList{"s3", "e1"}));
        // The ancestors a selector names may lie outside the scope, as in the DOM.
        QCOMPARE(ids(d2.querySelectorAll("body .x")), (QStringList{"s3", "e1"}));
        QCOMPARE(ids(d2.querySelectorAll("div > span")), QStringList{"s3"});
        // The only p is inside d1.
        QCOMPARE(d2.querySelector("p"), std::nullopt);
        QCOMPARE(d2.querySelector(".x")->attribute("id"), QString("s3"));
        // Parent links.
        QCOMPARE(d2.querySelector("em")->parent().attribute("id"), QString("sec"));
        QCOMPARE(doc.documentElement().tagName(), QString("html"));
        // The root element's parent is a null element.
        QVERIFY(doc.documentElement().parent().isNull());
    }

    // The limit set on the document also governs elements taken from it earlier, such as div
    // below, and -1 removes it.
    void workLimitCoversQueriesAndTexts() {
        HtmlDocument doc(QString::fromUtf8(kPage));
        // Room for everything: the same answers as without a limit.
        doc.setWorkLimit(100000);
        QCOMPARE(ids(doc.querySelectorAll("div .x")), (QStringList{"s1", "s2", "s3", "e1"}));
        // The first match in document order is p1, whose text comes from its span: "two".
        QCOMPARE(doc.querySelector("p, section")->text(), QString("two"));
        // Too little room: queries, texts and scoped queries all stop.
        const HtmlElement div = *doc.querySelector("div");
        doc.setWorkLimit(5);
        QVERIFY_THROWS_EXCEPTION(HtmlWorkLimitError, doc.querySelectorAll("span"));
        doc.setWorkLimit(105);
        QVERIFY_THROWS_EXCEPTION(HtmlWorkLimitError, div.querySelectorAll("span"));
        doc.setWorkLimit(3);
        QVERIFY_THROWS_EXCEPTION(HtmlWorkLimitError, div.text());
        // Without a limit again.
        doc.setWorkLimit(-1);
        QCOMPARE(div.querySelectorAll("span").size(), 2);
    }

    // text joins all descendant text without trimming and skips comments. It decodes &amp; to "&"
    // and &nbsp; to U+00A0 and keeps the newline. An empty element gives an empty string, and
    // unquoted attribute values like id=t parse.
    void textJoinsDescendantTextUntrimmed() {
        HtmlDocument doc(QStringLiteral(
            "<div id=t>  Hello <b>big</b><!-- not text --> <i>w<u>or</u>ld</i>&amp;&nbsp;more\n</div>"
            "<p id=e></p><p id=u>caf\u00e9 \u6f22\u5b57</p>"));
        // The split literal mirrors how the text is spread across <i> and <u>.
        QCOMPARE(doc.querySelector("div")->text(), QString("  Hello big w" "or" "ld&\u00a0more\n"));
        QCOMPARE(doc.querySelector("p")->text(), QString());
        QCOMPARE(doc.querySelectorAll("p").at(1).text(), QString("caf\u00e9 \u6f22\u5b57"));
    }

    // Values may be unquoted, or quoted with spaces. An empty attribute and a missing one both
    // give an empty string from attribute; only hasAttribute tells them apart.
    void attributes() {
        HtmlDocument doc(QStringLiteral("<audio><source type=audio/mpeg src=\"/a b.mp3\" data-x=\"\"></audio>"));
        const auto src = doc.querySelector("audio source");
        QVERIFY(src);
        QCOMPARE(src->attribute("src"), QString("/a b.mp3"));
        QVERIFY(src->hasAttribute("data-x"));
        QCOMPARE(src->attribute("data-x"), QString());
        QVERIFY(!src->hasAttribute("data-id"));
        QCOMPARE(src->attribute("data-id"), QString());
    }

    // Empty selectors, dangling or doubled combinators, a stray or doubled dot, ids, attributes,
    // pseudo-classes, sibling combinators and a trailing comma are all refused.
    void unsupportedSelectorsThrow_data() {
        QTest::addColumn<QString>("selector");
        for (const char *s : {"", " ", "div >", "> div", ".", "div..a", "div:first-child", "#id", "a[href]", "a + b",
                              "a ~ b", "a,", "a > > b"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void unsupportedSelectorsThrow() {
        QFETCH(QString, selector);
        HtmlDocument doc(QStringLiteral("<p>x</p>"));
        QVERIFY_THROWS_EXCEPTION(FormatError, doc.querySelectorAll(selector));
    }

    // Tags are never closed, yet both spans are found under an .a ancestor, and the first .a's
    // text joins "one" and "two".
    void brokenInputParses() {
        HtmlDocument broken(QStringLiteral("<div class='a'><span class=x>one<div class=a><span class='x'>two"));
        QVERIFY(!broken.tooComplex());
        QCOMPARE(broken.querySelectorAll(".a .x").size(), 2);
        QCOMPARE(broken.querySelector(".a")->text(), QString("onetwo"));
    }

    // Parse cost guard: a depth limit of 50 and pages that nest (or do not nest) about 60 deep.
    void parseCostGuard_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("refused");
        // Repeats a Latin-1 unit n times.
        const auto rep = [](const char *unit, int n) { return QString::fromLatin1(unit).repeated(n); };
        QTest::newRow("balanced siblings") << rep("<div><p>a</p><img src=x><br></div>", 500) << false;
        QTest::newRow("unclosed list items and cells")
            << "<ul>" + rep("<li>x", 500) + "</ul><table>" + rep("<tr><td>a<td>b", 300) + "</table>" << false;
        QTest::newRow("svg self-closing") << "<svg>" + rep("<path d='M0 0'/>", 500) + "</svg>" << false;
        QTest::newRow("tags inside comments, scripts and attributes")
            << rep("<!-- <div> --><script>var s = '<div><b>';</script><p title='<div>'>x</p>", 100) << false;
        QTest::newRow("nested divs") << rep("<div>", 60) << true;
        QTest::newRow("nested bold") << rep("<b>", 60) << true;
        QTest::newRow("misnested formatting") << rep("<i><b>x</i>", 60) << true;
        QTest::newRow("self-closing html tags nest") << rep("<div/>", 60) << true;
        QTest::newRow("html tags leave svg") << "<svg>" + rep("<div/>", 60) << true;
        // The commented end tag closes nothing, so each of the 20 repeats leaves three divs open:
        // 60 levels.
        QTest::newRow("end tags in comments close nothing") << rep("<div><div><!-- </div> --!> <div>", 20) << true;
        // Two divs per repeat, 30 repeats: 60 open levels.
        QTest::newRow("end tags in attribute values close nothing") << rep("<div><div title='</div>'>", 30) << true;
        QTest::newRow("nested templates") << rep("<template>", 60) << true;
        // Two levels per repeat, 30 repeats: 60.
        QTest::newRow("nested ruby") << rep("<ruby><rb>", 30) << true;
        QTest::newRow("300 attributes on a tag") << "<div " + rep("a ", 300) + ">x</div>" << true;
        QTest::newRow("attributes and values") << "<div " + rep("a=1 b='x y' c=\"p q\" ", 80) + ">x</div>" << false;
        // The end tags sit inside script text, so two divs stay open per repeat: 60 levels.
        QTest::newRow("end tags in scripts close nothing")
            << rep("<div><div><script>'</div></div>'</script>", 30) << true;
    }
    // The second constructor argument is the depth limit. A refused page has a null root and
    // matches nothing, even for selectors that the markup contains.
    void parseCostGuard() {
        QFETCH(QString, html);
        QFETCH(bool, refused);
        HtmlDocument doc(html, 50);
        QCOMPARE(doc.tooComplex(), refused);
        QCOMPARE(doc.documentElement().isNull(), refused);
        if (refused)
            QCOMPARE(doc.querySelectorAll("div, b").size(), 0);
    }

    // 300000 nested divs and a tag with a million attributes must both be refused under the
    // default limit. 2000 nested divs fall within it, so that page still parses fully and the leaf
    // is found.
    void hostilePagesAreRefusedQuickly() {
        // Unguarded, the parser takes hours over these; the first also overflows its stack.
        HtmlDocument doc(QString("<div class=d>").repeated(300000) + "<b class=leaf>x</b>");
        QVERIFY(doc.tooComplex());
        QCOMPARE(doc.querySelector("b"), std::nullopt);
        QVERIFY(HtmlDocument("<p " + QString("a ").repeated(1000000) + ">").tooComplex());
        // A page just inside the default limit still parses.
        HtmlDocument ok(QString("<div class=d>").repeated(2000) + "<b class=leaf>x</b>");
        QVERIFY(!ok.tooComplex());
        QCOMPARE(ok.querySelectorAll("div > b.leaf").size(), 1);
        QCOMPARE(ok.querySelector("div.d")->text(), QString("x"));
    }
};

QUILLET_GUILESS_TEST_MAIN(TestHtmlDocument)
#include "tst_net_html_document.moc"
