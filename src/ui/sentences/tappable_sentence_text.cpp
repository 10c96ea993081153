/*
 * Lays out one sentence with QTextLayout at the widget's width and paints the pieces that
 * TappableWords picks out from the hover word and the menu word. Pointer moves and the arrow keys
 * set the hover word. A left-button release or Enter opens a QMenu, and its choice reaches
 * menuClosed only after the menu has hidden; menuClosed then calls the matching WordMenuActions
 * callback. Both behaviours follow the SettingsService when one is registered, and count as on
 * when none is. The layout is cached per width and rebuilt after m_layoutWidth is reset to -1.
 */
#include "ui/sentences/tappable_sentence_text.h"

#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/settings/settings_service.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/practice_theme.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <cmath>

// The pieces and the keyboard targets are computed once here from the constructor's text, which
// has no setter; m_keyTarget indexes m_targets.
TappableSentenceText::TappableSentenceText(const QString &text, WordMenuActions actions, QWidget *parent)
    : QWidget(parent), m_text(text), m_actions(std::move(actions)), m_color(palette().color(QPalette::WindowText)),
      m_pieces(TappableWords::pieces(text)), m_targets(TappableWords::targets(text)) {
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    trackKeyboardFocus(this);
    // With no SettingsService registered, highlightOn and menuOn both answer true, so the text
    // stays fully interactive.
    m_settings = Services::find<SettingsService>();
    if (m_settings) {
        m_settings->enableHighlight.onChanged(this, [this] { settingsChanged(); });
        m_settings->enablePopupMenu.onChanged(this, [this] { settingsChanged(); });
    }
    // Run once now so the cursor and the focus policy match the settings from the start, not only
    // after a change.
    settingsChanged();
}

TappableSentenceText::~TappableSentenceText() = default;

bool TappableSentenceText::highlightOn() const { return m_settings ? m_settings->enableHighlight.get() : true; }
bool TappableSentenceText::menuOn() const { return m_settings ? m_settings->enablePopupMenu.get() : true; }

void TappableSentenceText::settingsChanged() {
    // The hand cursor and a keyboard stop only while the menu can open.
    if (menuOn()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    } else {
        unsetCursor();
        setFocusPolicy(Qt::NoFocus);
    }
    update();
}

void TappableSentenceText::setTextRole(const FontRole &font, double lineHeight) {
    // Both the pitch and the font change here, so -1 forces ensureLayout to rebuild at the next
    // paint or height query, and updateGeometry lets the layout ask heightForWidth again.
    m_lineHeight = lineHeight;
    setThemeFont(this, font);
    m_layoutWidth = -1;
    updateGeometry();
    update();
}

void TappableSentenceText::setTextColor(const QColor &color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TappableSentenceText::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    // Font changes can also come from the parent or the style, not only from setTextRole, so the
    // cached layout is dropped here as well.
    if (e->type() == QEvent::FontChange) {
        m_layoutWidth = -1;
        updateGeometry();
        update();
    }
}

// The pitch comes from TextParagraph with the same font and line height, so these lines are spaced
// like other themed paragraphs.
double TappableSentenceText::linePitch() const {
    TextParagraph block;
    block.font = font();
    block.lineHeight = m_lineHeight;
    return block.linePitch();
}

void TappableSentenceText::ensureLayout(int width) const {
    // Clamped to 1 so that a widget with no width yet, before it is first shown, still gets a
    // valid layout.
    width = std::max(1, width);
    // The cache is keyed on width alone; font and line-height changes invalidate it by resetting
    // m_layoutWidth.
    if (m_layout && m_layoutWidth == width)
        return;
    // Line feeds break lines as in the home cards; the text keeps its length, so indices stay valid.
    QString shown = m_text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout = std::make_unique<QTextLayout>(shown, font());
    QTextOption option;
    // Breaks inside a word when no word boundary fits, so a word wider than the widget still wraps
    // instead of overflowing.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    const double pitch = linePitch();
    double y = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(width);
        // Each line gets a slot of one pitch and is centred in it: with a pitch of 24 and a line
        // height of 18, the second line sits at 24 + 3 = 27.
        line.setPosition(QPointF(0, y + (pitch - line.height()) / 2.0));
        y += pitch;
    }
    m_layout->endLayout();
    m_layoutWidth = width;
}

int TappableSentenceText::heightForWidth(int width) const {
    ensureLayout(width);
    // At least one line, so empty text still takes a line's height; 3 lines at a pitch of 22.5
    // give ceil(67.5) = 68.
    return int(std::ceil(std::max(1, m_layout->lineCount()) * linePitch()));
}

QSize TappableSentenceText::sizeHint() const {
    // Before the widget has a width, 400 stands in, so the hint is the height of the text wrapped
    // at 400.
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

QSize TappableSentenceText::minimumSizeHint() const { return {40, int(std::ceil(linePitch()))}; }

void TappableSentenceText::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Resize only repaints; paintEvent calls ensureLayout with the new width, which rebuilds the
    // lines.
    update();
}

QList<TappableWords::Piece> TappableSentenceText::highlightedPieces() const {
    QList<TappableWords::Piece> out;
    // Whether each piece is marked is decided by TappableWords::isHighlighted from the setting,
    // the menu word and the hover word together.
    const bool on = highlightOn();
    for (const auto &piece : m_pieces)
        if (TappableWords::isHighlighted(piece, on, m_menuWord, m_hoverWord))
            out.append(piece);
    return out;
}

void TappableSentenceText::paintEvent(QPaintEvent *) {
    ensureLayout(width());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QTextCharFormat mark;
    // The mark's background follows the dark or light theme, while its text stays a fixed
    // near-black so it reads on the mark in both.
    mark.setBackground(QColor::fromRgba(AppThemeColors(this).isDark() ? 0xFFFBBF24 : 0xFFD97706));
    mark.setForeground(QColor(0, 0, 0, 222));
    QList<QTextLayout::FormatRange> ranges;
    for (const auto &piece : highlightedPieces())
        ranges.append({int(piece.start), int(piece.text.size()), mark});
    p.setPen(m_color);
    m_layout->draw(&p, QPointF(0, 0), ranges);
    // The keyboard's mark: a ring around the word that Enter opens the menu for.
    if (menuOn() && showsFocusRing(this) && m_keyTarget >= 0 && m_keyTarget < m_targets.size()) {
        const auto &target = m_targets.at(m_keyTarget);
        QRectF r;
        // The ring's box is the union of every character rect in the target, from start up to but
        // not including end.
        for (qsizetype i = target.start; i < target.end; ++i)
            r = r.united(characterRect(i));
        p.setPen(QPen(PracticeTheme(this).practiceAccent(), 1.5));
        p.setBrush(Qt::NoBrush);
        // Widened 2 px on each side and trimmed 1 px top and bottom, so the ring clears the glyphs
        // but stays inside its line slot.
        p.drawRoundedRect(r.adjusted(-2, 1, 2, -1), 4, 4);
    }
}

QRectF TappableSentenceText::characterRect(qsizetype index) const {
    ensureLayout(width());
    // Out-of-range indices give an empty rect, which leaves a union unchanged.
    if (index < 0 || index >= m_text.size())
        return {};
    const QTextLine line = m_layout->lineForTextPosition(int(index));
    if (!line.isValid())
        return {};
    const double x1 = line.cursorToX(int(index));
    // The next cursor position gives the character's far edge; min and abs keep the width positive
    // in right-to-left runs, where x2 < x1.
    const double x2 = line.cursorToX(int(index) + 1);
    const double pitch = linePitch();
    return QRectF(std::min(x1, x2), line.lineNumber() * pitch, std::abs(x2 - x1), pitch);
}

std::optional<QString> TappableSentenceText::wordAtPoint(const QPointF &point) const {
    ensureLayout(width());
    const int index = int(std::floor(point.y() / linePitch()));
    // A point just above the widget floors to -1, which the y < 0 test rejects before lineAt sees
    // it.
    if (point.y() < 0 || index >= m_layout->lineCount())
        return std::nullopt;
    const QTextLine line = m_layout->lineAt(index);
    // Points left of the text or right of its natural end pick nothing, so a tap in the blank tail
    // of a line does not pick its last word.
    if (point.x() < line.x() || point.x() > line.x() + line.naturalTextWidth())
        return std::nullopt;
    const int position = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
    // A position at or past the line's end belongs to no character of this line.
    if (position < line.textStart() || position >= line.textStart() + line.textLength())
        return std::nullopt;
    return TappableWords::wordAt(m_text, position);
}

void TappableSentenceText::setHoverWord(std::optional<QString> word) {
    // Unchanged words return early, so moving within one word does not repaint on every mouse
    // event.
    if (word == m_hoverWord)
        return;
    m_hoverWord = std::move(word);
    update();
}

void TappableSentenceText::mouseMoveEvent(QMouseEvent *e) {
    // While highlighting is off, the hover word is not updated by the pointer.
    if (highlightOn())
        setHoverWord(wordAtPoint(e->position()));
    QWidget::mouseMoveEvent(e);
}

void TappableSentenceText::leaveEvent(QEvent *e) {
    setHoverWord(std::nullopt);
    QWidget::leaveEvent(e);
}

void TappableSentenceText::mouseReleaseEvent(QMouseEvent *e) {
    // Only a left release inside the widget opens the menu, so pressing on a word and dragging off
    // it opens nothing.
    if (e->button() != Qt::LeftButton || !menuOn() || !rect().contains(e->position().toPoint())) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    if (const auto word = wordAtPoint(e->position()))
        _showMenu(*word, e->position().toPoint());
}

void TappableSentenceText::keyPressEvent(QKeyEvent *e) {
    // With the menu off or no words, every key goes to QWidget, so Tab and the other shortcuts
    // keep working.
    if (!menuOn() || m_targets.isEmpty()) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Steps from the current target, or from word 0 when no word is marked yet.
    int target = std::max(0, m_keyTarget);
    switch (e->key()) {
    case Qt::Key_Left:
        target = std::max(0, target - 1);
        break;
    case Qt::Key_Right:
        // The first Right with no target lands on word 0, not 1; at the last of 5 targets, min(4,
        // 5) keeps it at 4.
        target = std::min(int(m_targets.size()) - 1, m_keyTarget < 0 ? 0 : target + 1);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = int(m_targets.size()) - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Menu: {
        // The menu opens under the first character of the marked word, and that word becomes the
        // target even if none was marked.
        m_keyTarget = target;
        const auto &t = m_targets.at(target);
        _showMenu(t.word, characterRect(t.start).bottomLeft().toPoint());
        return;
    }
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    // A move marks the new word for the ring and, while highlighting is on, as the hover word too.
    m_keyTarget = target;
    if (highlightOn())
        setHoverWord(m_targets.at(target).word);
    update();
}

void TappableSentenceText::focusInEvent(QFocusEvent *e) {
    // Gaining focus marks the first word, so Enter always has a target.
    if (m_keyTarget < 0 && !m_targets.isEmpty())
        m_keyTarget = 0;
    // Only Tab and Backtab mark the first word as hovered; focus from a click leaves the highlight
    // to the pointer.
    if ((e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) && highlightOn() &&
        m_keyTarget >= 0)
        setHoverWord(m_targets.at(m_keyTarget).word);
    update();
    QWidget::focusInEvent(e);
}

void TappableSentenceText::focusOutEvent(QFocusEvent *e) {
    // The menu taking the keyboard keeps the word marked.
    if (e->reason() != Qt::PopupFocusReason && !underMouse())
        setHoverWord(std::nullopt);
    update();
    QWidget::focusOutEvent(e);
}

void TappableSentenceText::_showMenu(const QString &word, const QPoint &at) {
    // The menu word stays highlighted while the menu is open; menuClosed clears it.
    m_menuWord = word;
    update();
    const PracticeTheme t(this);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("wordMenu"));
    menu->setStyleSheet(QStringLiteral("QMenu::item { padding: 14px 28px 14px 12px; } QMenu::icon { padding-left: 14px; }"));
    struct Entry {
        QString label;
        Icons::Glyph glyph;
        QColor color;
        QString value;
    };
    const Entry entries[] = {
        {QStringLiteral("Dictionary"), Icons::Book, t.practiceAccent(), kDictionary},
        {QStringLiteral("Copy word"), Icons::ContentCopy, t.practiceInfo(), kCopy},
        {QStringLiteral("Add to Notebook"), Icons::NoteAdd, t.practiceAccent(), kNotebook},
    };
    for (const Entry &entry : entries)
        menu->addAction(Icons::icon(entry.glyph, entry.color, 18), entry.label)->setData(entry.value);
    // Shared by both lambdas and left empty on dismissal; an empty value matches no entry, so
    // menuClosed then only clears the mark.
    auto chosen = std::make_shared<QString>();
    connect(menu, &QMenu::triggered, menu, [chosen](QAction *action) { *chosen = action->data().toString(); });
    // The choice is acted on after the menu has gone, whether it was chosen or dismissed.
    QPointer<QMenu> guard(menu);
    connect(menu, &QMenu::aboutToHide, this, [this, chosen, word, guard] {
        // The deferral lets triggered, which may arrive after aboutToHide, fill in the choice
        // before menuClosed reads it.
        QTimer::singleShot(0, this, [this, chosen, word, guard] {
            // The guard skips deleteLater when the menu is already gone.
            if (guard)
                guard->deleteLater();
            menuClosed(*chosen, word);
        });
    });
    // popup does not block, so this returns at once and the result arrives through the lambdas
    // above.
    menu->popup(mapToGlobal(at));
}

void TappableSentenceText::menuClosed(const QString &value, const QString &word) {
    // The mark is cleared before the action runs, so the text repaints even when the callback
    // opens another page.
    m_menuWord.reset();
    update();
    // A missing callback skips its entry; the dictionary look-up is a task, detached with a
    // message used if it fails.
    if (value == kDictionary && m_actions.onDictionary)
        detach(m_actions.onDictionary(this, word), QStringLiteral("Dictionary look-up failed"));
    else if (value == kCopy && m_actions.onCopy)
        m_actions.onCopy(word);
    else if (value == kNotebook && m_actions.onAddToNotebook)
        m_actions.onAddToNotebook(word);
}
