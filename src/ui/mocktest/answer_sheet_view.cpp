/*
 * A scrollable answer sheet for a reading passage, with one QuestionCard per question number of
 * the passage. Each card has a number badge toned by the result, the accepted answers in that
 * tone, a note when marks are shown, and Explain and Locate buttons when an explanation exists.
 * Explanations are copied into m_explanations at construction so showExplanation can open a sheet
 * later. Locate calls the onLocate callback with the question number.
 */
#include "ui/mocktest/answer_sheet_view.h"

#include "ui/mocktest/block_text.h"
#include "ui/mocktest/explanation_sheet.h"
#include "ui/mocktest/number_badge.h"
#include "ui/mocktest/question_card.h"
#include "ui/mocktest/tone_colors.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/flow_layout.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/practice_theme.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {
// A compact outlined accent button: a 16 px outlined icon and a 13 pt label.
class ActionButton : public InkButton {
public:
    // Routes the click to the callback. The fixed size policy keeps the button at exactly its
    // sizeHint.
    ActionButton(Icons::Glyph icon, const QString &label, std::function<void()> onPressed, QWidget *parent)
        : InkButton(parent), m_icon(icon) {
        setText(label);
        setAccessibleName(label);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        trackKeyboardFocus(this);
        connect(this, &QAbstractButton::clicked, this, [onPressed] { onPressed(); });
    }
    // Width is 12 padding + 16 icon + 6 gap + text width + 12 padding, and height is the text
    // height + 12 but at least 32. For example, text 40.3 px wide gives ceil(86.3) = 87, and a 17
    // px font gives max(32, 29) = 32.
    QSize sizeHint() const override {
        const QFontMetricsF fm(font13());
        return {int(std::ceil(12 + 16 + 6 + fm.horizontalAdvance(text()) + 12)), int(std::ceil(std::max(32.0, fm.height() + 12)))};
    }

protected:
    // Paints in this order: a hover tint at alpha 18, the ripple at alpha 40, the 1 px outline,
    // the icon, the label starting at 34, and the focus ring. The half-pixel inset centres the
    // outline on whole pixels.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = MockTestColors::accent();
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = roundedPath(r, 8);
        if (underMouse())
            p.fillPath(shape, withAlpha(c, 18));
        m_ripple->paint(p, shape, withAlpha(c, 40));
        p.setPen(QPen(c, 1));
        p.drawPath(shape);
        Icons::paint(p, QRectF(12, (height() - 16) / 2.0, 16, 16), m_icon, c, true);
        p.setFont(font13());
        p.drawText(QRectF(12 + 16 + 6, 0, width() - 34, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (showsFocusRing(this)) {
            p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
            p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 6, 6);
        }
    }
    // A theme change can change the font's metrics, so the size hint is fetched again.
    void changeEvent(QEvent *e) override {
        if (isThemeEvent(e))
            updateGeometry();
        InkButton::changeEvent(e);
    }

private:
    // The same font is used both to measure and to paint, so the hint and the drawn text agree.
    static QFont font13() { return AppTheme::instance().font(FontRole(13, QFont::DemiBold)); }
    Icons::Glyph m_icon;
};

} // namespace

// results is taken by value, and rows follow the passage's question order. A number missing from
// results or explanations gets a null pointer, and only explanations that were found are copied.
AnswerSheetView::AnswerSheetView(const ReadingPassage &passage, QuestionResults results,
                                 const std::map<int, AnswerExplanation> &explanations, std::function<void(int)> onLocate,
                                 bool showMarks, QWidget *parent)
    : QScrollArea(parent), m_onLocate(std::move(onLocate)), m_showMarks(showMarks) {
    setObjectName(QStringLiteral("answerSheet"));
    setFrameShape(QFrame::NoFrame);
    // Resizable content with no horizontal scroll bar makes the body follow the viewport width, so
    // text wraps instead of scrolling sideways.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 32);
    column->setSpacing(10);
    for (int number : passage.questionNumbers()) {
        const auto r = results.find(number);
        const auto e = explanations.find(number);
        if (e != explanations.end())
            m_explanations.emplace(number, e->second);
        column->addWidget(row(number, r == results.end() ? nullptr : &r->second,
                              e == explanations.end() ? nullptr : &e->second));
    }
    column->addStretch(1);
    setWidget(body);
    // setWidget turns autoFillBackground on for the widget, so it has to be turned off again after
    // the call to keep the body transparent.
    body->setAutoFillBackground(false);
}

// Builds one card and records it in m_rows. The badge tone depends on the result and m_showMarks,
// and the accepted answers are drawn in that same tone.
QWidget *AnswerSheetView::row(int number, const QuestionResult *result, const AnswerExplanation *explanation) {
    auto *card = new QuestionCard(false, this);
    card->setObjectName(QStringLiteral("answerRow"));
    card->setProperty("number", number);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    const Tone tone = AnswerSheetLines::badgeTone(result, m_showMarks);
    row->addWidget(new NumberBadge(number, tone, card), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    auto *answerLine = new QWidget(card);
    // The flow layout lets "Answer:" and a long list of accepted answers wrap onto further lines.
    auto *flow = new FlowLayout(answerLine, 6, 2);
    flow->addWidget(new BlockText(QStringLiteral("Answer:"), FontRole(14, QFont::Bold), BlockText::Ink::body, 0, answerLine));
    auto *accepted = new BlockText(AnswerSheetLines::accepted(result), FontRole(14, QFont::Bold), BlockText::Ink::body, 0,
                                   answerLine);
    accepted->setObjectName(QStringLiteral("acceptedAnswers"));
    accepted->setColor(toneColor(tone, this));
    flow->addWidget(accepted);
    column->addWidget(answerLine);
    if (m_showMarks) {
        auto *note = new BlockText(AnswerSheetLines::note(result), FontRole(12.5), BlockText::Ink::muted, 1.3, card);
        note->setObjectName(QStringLiteral("answerNote"));
        column->addWidget(note);
    }
    // Buttons appear only when an explanation exists, which is exactly when the constructor stored
    // one under this number.
    if (explanation) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        auto *explain = new ActionButton(Icons::ChatBubble, QStringLiteral("Explain"), [this, number] { showExplanation(number); }, card);
        explain->setObjectName(QStringLiteral("explain"));
        // The callback is copied before the call, so the copy stays alive even if calling it
        // destroys this view and m_onLocate with it.
        auto *locate = new ActionButton(Icons::Explore, QStringLiteral("Locate"), [this, number] {
            const auto onLocate = m_onLocate; // the result page may replace this view
            if (onLocate)
                onLocate(number);
        }, card);
        locate->setObjectName(QStringLiteral("locate"));
        buttons->addWidget(explain);
        buttons->addWidget(locate);
        buttons->addStretch(1);
        column->addSpacing(2);
        column->addLayout(buttons);
    }
    row->addLayout(column, 1);
    m_rows.append(card);
    return card;
}

// Looks up the copy made in the constructor. Returns null for a number without an explanation, and
// otherwise whatever openExplanationSheet returns.
BottomSheet *AnswerSheetView::showExplanation(int number) {
    const auto it = m_explanations.find(number);
    if (it == m_explanations.end())
        return nullptr;
    return openExplanationSheet(this, number, it->second);
}
