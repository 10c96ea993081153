#pragma once

#include "core/base/errors.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

struct GumboInternalNode;
struct GumboInternalOutput;
class HtmlDocument;

// A query or text went past the work limit of its document.
class HtmlWorkLimitError : public FormatError {
public:
    using FormatError::FormatError;
};

// One element of an HtmlDocument. A plain handle: valid while its document lives.
class HtmlElement {
public:
    HtmlElement() = default;

    bool isNull() const { return m_node == nullptr; }
    // Lower-case tag name.
    QString tagName() const;
    bool hasAttribute(const QString &name) const;
    // The attribute's value, or an empty text when absent.
    QString attribute(const QString &name) const;
    // All descendant text nodes joined in document order, untrimmed.
    QString text() const;
    // The parent element; a null handle for the root element.
    HtmlElement parent() const;

    // Descendants of this element that match the selector, in document order.
    // As in the DOM, ancestors named by the selector may lie outside this element.
    // Throws FormatError for a selector outside the supported subset.
    std::optional<HtmlElement> querySelector(const QString &selector) const;
    QList<HtmlElement> querySelectorAll(const QString &selector) const;

    bool operator==(const HtmlElement &other) const { return m_node == other.m_node; }
    friend size_t qHash(const HtmlElement &e, size_t seed = 0) noexcept { return qHash(e.m_node, seed); }

private:
    friend class HtmlDocument;
    friend struct HtmlSelector;
    HtmlElement(GumboInternalNode *node, const HtmlDocument *doc) : m_node(node), m_doc(doc) {}
    GumboInternalNode *m_node = nullptr;
    const HtmlDocument *m_doc = nullptr;
};

// A parsed HTML document (HTML5 parsing rules, so any input gives a tree).
// Selectors: type (or *), .class, compound forms like span.a.b, and the
// descendant (blank) and child (>) combinators; a comma separates alternatives.
class HtmlDocument {
public:
    // Nesting far beyond any real page's makes the parser slow and deeply
    // recursive, and so do thousands of attributes on one tag; a page
    // estimated to nest deeper than `maxDepth`, or with such a tag, is not
    // parsed and the document stays empty.
    static constexpr int kDefaultMaxDepth = 4096;
    explicit HtmlDocument(const QString &html, int maxDepth = kDefaultMaxDepth);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument &) = delete;
    HtmlDocument &operator=(const HtmlDocument &) = delete;

    // True when the page was left unparsed for its nesting or attributes.
    bool tooComplex() const { return m_tooComplex; }
    // The <html> element.
    HtmlElement documentElement() const;
    std::optional<HtmlElement> querySelector(const QString &selector) const;
    QList<HtmlElement> querySelectorAll(const QString &selector) const;

    // Caps the nodes that all later queries and texts of this document may
    // visit together; past it they throw HtmlWorkLimitError. Nested matches
    // can make a few MB of page cost hours of walking. No cap by default.
    void setWorkLimit(qint64 visits) { m_workLeft = visits; }

private:
    friend class HtmlElement;
    // The visits left, or null when there is no cap.
    qint64 *workLeft() const { return m_workLeft >= 0 ? &m_workLeft : nullptr; }

    QByteArray m_source; // gumbo points into it
    GumboInternalOutput *m_output = nullptr;
    bool m_tooComplex = false;
    mutable qint64 m_workLeft = -1;
};
