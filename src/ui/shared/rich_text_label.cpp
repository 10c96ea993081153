/*
 * Renders HTML through a private QTextDocument and caches the laid-out height for each width, so
 * repeated heightForWidth calls cost one hash lookup. setText and font changes clear the cache
 * through relayout, while palette changes only repaint.
 */
#include "ui/shared/rich_text_label.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>

RichTextLabel::RichTextLabel(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_doc.setDocumentMargin(0);
    m_doc.setDefaultFont(font());
}

void RichTextLabel::setText(const QString &html) {
    if (html == m_html)
        return;
    m_html = html;
    m_doc.setHtml(html);
    relayout();
}

void RichTextLabel::relayout() {
    // Cached heights belong to the old text or font, so they are dropped before the layout asks
    // again.
    m_heights.clear();
    updateGeometry();
    update();
}

int RichTextLabel::heightForWidth(int width) const {
    if (auto it = m_heights.constFind(width); it != m_heights.constEnd())
        return *it;
    // A size query also resizes the shared document. paintEvent sets the real width again before
    // it draws.
    m_doc.setTextWidth(width);
    const int h = int(std::ceil(m_doc.size().height()));
    m_heights.insert(width, h);
    return h;
}

QSize RichTextLabel::sizeHint() const {
    const int w = width() > 0 ? width() : 400;
    return QSize(w, heightForWidth(w));
}

QSize RichTextLabel::minimumSizeHint() const { return QSize(40, fontMetrics().height()); }

void RichTextLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    m_doc.setTextWidth(width());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette = palette();
    // Text takes the widget's WindowText colour, as a label's does, instead of the palette's Text
    // colour.
    ctx.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    m_doc.documentLayout()->draw(&p, ctx);
}

void RichTextLabel::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        m_doc.setDefaultFont(font());
        relayout();
    } else if (e->type() == QEvent::PaletteChange) {
        update();
    }
}
