#include "ui/theme/practice_theme.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>

PracticeTheme PracticeTheme::forBrightness(bool dark) {
    PracticeTheme t;
    t.m_dark = dark;
    return t;
}

QColor PracticeTheme::practiceTone(const QColor &color) const {
    if (!m_dark)
        return color;
    auto mix = [](int c) { return int(std::lround(c + (255 - c) * 0.3)); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()), mix(color.alpha()));
}

QMargins practiceGutterForWidth(int windowWidth, int maxWidth) {
    const int side = std::max(0, (windowWidth - maxWidth) / 2);
    return {side, 0, side, 0};
}

QMargins practiceGutter(const QWidget *context, int maxWidth) {
    const QWidget *w = context ? context->window() : nullptr;
    return practiceGutterForWidth(w ? w->width() : 0, maxWidth);
}

namespace {
void mark(QWidget *field) {
    field->setProperty("practiceInput", true);
    field->style()->unpolish(field);
    field->style()->polish(field);
}
} // namespace

namespace {
// Qt hides the hint of a centred line edit while it has the focus, and
// practice fields take the focus as soon as their card shows. While such a
// field is empty it is aligned to the start instead, with a margin that puts
// the hint in the middle; the cursor then waits at the hint's start rather
// than cutting through it. Typed text is centred as the field asks.
class CentredHint : public QObject {
public:
    explicit CentredHint(QLineEdit *field) : QObject(field), m_field(field), m_applied(field->alignment()) {
        m_wanted = m_applied;
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &CentredHint::place);
    }

    bool eventFilter(QObject *, QEvent *e) override {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::FocusIn:
            place();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place() {
        if (m_placing)
            return;
        // Alignment set by the field's owner since the last placement is the one it wants.
        if (m_field->alignment() != m_applied)
            m_wanted = m_field->alignment();
        const bool centred = (m_wanted & Qt::AlignHCenter) && !m_field->placeholderText().isEmpty();
        const bool empty = m_field->text().isEmpty();
        m_placing = true;
        const Qt::Alignment vertical = m_wanted & Qt::AlignVertical_Mask;
        apply(centred && empty ? (Qt::AlignLeft | vertical) : m_wanted, centred && empty ? hintMargin() : 0);
        m_placing = false;
    }

    // The start margin that centres the hint in the field's text area.
    int hintMargin() const {
        QStyleOptionFrame opt;
        opt.initFrom(m_field);
        opt.rect = m_field->contentsRect();
        opt.lineWidth = m_field->hasFrame() ? m_field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, m_field) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        const QRect text = m_field->style()->subElementRect(QStyle::SE_LineEditContents, &opt, m_field);
        const QMargins others = m_field->textMargins() - QMargins(m_margin, 0, 0, 0);
        const int inner = text.width() - others.left() - others.right() - 2 * kLineEditSidePad;
        const int hint = m_field->fontMetrics().horizontalAdvance(m_field->placeholderText());
        return std::max(0, (inner - hint) / 2);
    }

    void apply(Qt::Alignment alignment, int margin) {
        if (m_field->alignment() != alignment)
            m_field->setAlignment(alignment);
        m_applied = alignment;
        if (margin != m_margin) {
            const QMargins now = m_field->textMargins();
            m_field->setTextMargins(now.left() - m_margin + margin, now.top(), now.right(), now.bottom());
            m_margin = margin;
        }
    }

    static constexpr int kLineEditSidePad = 2; // QLineEdit's own space on each side of the text
    QLineEdit *m_field;
    Qt::Alignment m_applied;
    Qt::Alignment m_wanted;
    int m_margin = 0;
    bool m_placing = false;
};
} // namespace

void practiceInputDecoration(QLineEdit *field, const QString &hint) {
    field->setPlaceholderText(hint);
    mark(field);
    if (!field->property("centredHint").toBool()) {
        field->setProperty("centredHint", true);
        new CentredHint(field);
    }
}

void practiceInputDecoration(QPlainTextEdit *field, const QString &hint) {
    field->setPlaceholderText(hint);
    mark(field);
}

void practiceInputDecoration(QTextEdit *field, const QString &hint) {
    field->setPlaceholderText(hint);
    mark(field);
}
