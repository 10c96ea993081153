/*
 * Builds the small widgets the sentence practice screens share: a card shell, plain-text labels
 * with a theme font and a fixed colour, a title-over-subtitle block, the sentence label, and a
 * single-item layout that centres its content and caps its width. practiceColumn wraps content in
 * that layout, and practiceScroll puts the column into a vertical-only scroll area whose width
 * follows the viewport. Colours are read from the context widget's theme once, when each widget is
 * built, and stay on the label's palette afterwards.
 */
#include "ui/sentences/practice_screen_parts.h"

#include "ui/shared/practice_card.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>

PracticeCard *cardShell(QWidget *child) { return new PracticeCard(child, QMargins(20, 20, 20, 20), std::nullopt, 20); }

QLabel *practiceLabel(const QString &text, double px, int weight, const QColor &color, Qt::Alignment alignment,
                      QWidget *parent) {
    auto *label = new QLabel(parent);
    // Plain text, so a string holding markup such as "<b>" is shown literally and never parsed as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    // Vertical centring is always added to whatever horizontal alignment the caller passes.
    label->setAlignment(alignment | Qt::AlignVCenter);
    setThemeFont(label, FontRole(px, weight));
    // The colour goes on both WindowText and Text, so it applies whichever of the two roles the
    // style draws the label with.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    label->setPalette(pal);
    return label;
}

QWidget *practiceTitleBlock(const QString &title, const QString &subtitle, const QWidget *context, QWidget *parent) {
    const AppThemeColors c(context);
    auto *box = new QWidget(parent);
    // Clicks pass through the whole block, labels included, to the tile underneath, which handles
    // the tap.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto *t = practiceLabel(title, 15, QFont::Bold, c.headingText(), Qt::AlignLeft, box);
    t->setObjectName(QStringLiteral("title"));
    auto *s = practiceLabel(subtitle, 12.5, QFont::Normal, c.mutedText(), Qt::AlignLeft, box);
    s->setObjectName(QStringLiteral("subtitle"));
    col->addWidget(t);
    col->addWidget(s);
    return box;
}

QLabel *sentenceText(const QString &text, const QWidget *context) {
    auto *label = practiceLabel(text, 19, QFont::DemiBold, AppThemeColors(context).headingText(), Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("sentenceText"));
    // Mouse selection only: the reader can select and copy the sentence but cannot edit it or
    // select it from the keyboard.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

namespace {
// One item, centred and at most maxWidth wide, with padding inside that width.
class CentredColumnLayout : public QLayout {
public:
    CentredColumnLayout(QWidget *parent, QMargins padding, int maxWidth)
        : QLayout(parent), m_padding(padding), m_maxWidth(maxWidth) {
        // Zero margins, because setGeometry and grow apply the padding themselves.
        setContentsMargins(0, 0, 0, 0);
    }
    ~CentredColumnLayout() override { delete m_item; }

    // Only one item is held: adding another deletes the previous layout item, so only the last
    // widget added is laid out.
    void addItem(QLayoutItem *item) override {
        delete m_item;
        m_item = item;
    }
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem *itemAt(int i) const override { return i == 0 ? m_item : nullptr; }
    // Clearing the slot hands ownership to the caller, so the destructor cannot delete the item a
    // second time.
    QLayoutItem *takeAt(int i) override { return i == 0 ? std::exchange(m_item, nullptr) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    bool hasHeightForWidth() const override { return m_item && m_item->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        // Example: width 1000, maxWidth 800, padding 16 left and right gives an inner width of
        // 768. The clamp at 0 stops a narrow width from passing a negative value.
        const int inner = std::max(0, std::min(width, m_maxWidth) - m_padding.left() - m_padding.right());
        return m_item->heightForWidth(inner) + m_padding.top() + m_padding.bottom();
    }
    QSize sizeHint() const override { return grow(m_item ? m_item->sizeHint() : QSize()); }
    QSize minimumSize() const override { return grow(m_item ? m_item->minimumSize() : QSize()); }
    void setGeometry(const QRect &r) override {
        QLayout::setGeometry(r);
        if (!m_item)
            return;
        // Example: a 1000 px rect with maxWidth 800 gives an 800 px column offset by 100 px. A 600
        // px rect fills the whole width with no offset, and the padding is then taken off inside
        // the column.
        const int w = std::min(r.width(), m_maxWidth);
        const QRect column(r.x() + (r.width() - w) / 2, r.y(), w, r.height());
        m_item->setGeometry(column.marginsRemoved(m_padding));
    }

private:
    QSize grow(QSize s) const {
        // Example: a 900 px hint with maxWidth 800 and 16 px side padding reports 832, so the hint
        // never exceeds the cap plus the padding.
        return QSize(std::min(s.width(), m_maxWidth) + m_padding.left() + m_padding.right(),
                     s.height() + m_padding.top() + m_padding.bottom());
    }
    QLayoutItem *m_item = nullptr;
    QMargins m_padding;
    int m_maxWidth;
};
} // namespace

QWidget *practiceColumn(QWidget *content, QMargins padding, int maxWidth) {
    auto *outer = new QWidget;
    auto *layout = new CentredColumnLayout(outer, padding, maxWidth);
    layout->addWidget(content);
    return outer;
}

QScrollArea *practiceScroll(QWidget *content, QMargins padding, int maxWidth) {
    auto *scroll = new QScrollArea;
    // A resizable widget with the horizontal bar off makes the column track the viewport width, so
    // wide space is used for centring and never causes sideways scrolling.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    QWidget *column = practiceColumn(content, padding, maxWidth);
    scroll->setWidget(column);
    // setWidget() turns the fill on; the page paints the background.
    column->setAutoFillBackground(false);
    return scroll;
}
