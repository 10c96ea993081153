/*
 * Turns a QLineEdit into a pill with two looks, plain and on-bar, switched by setOnBar. restyle
 * sets the padding, text colour and clear icon through a style sheet. placeCursor sets the
 * alignment and text margins. paintEvent draws the pill and the hint, and the base class then
 * draws the text on top. Palette and font changes rerun restyle, and m_restyling stops the change
 * events caused by its own setStyleSheet call from recursing.
 */
#include "ui/shared/search_field.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/icons.h"
#include "ui/shared/text_field_limits.h"
#include "ui/theme/practice_theme.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr int kSidePad = 30; // room for the clear button, kept on both sides so the text stays centred
constexpr int kIconPad = 34; // on a bar: room for the search icon in front
constexpr int kIconPx = 18;

// Formats a colour as CSS rgba() with alpha from 0 to 255, a form Qt style sheets accept.
QString css(const QColor &c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QColor fillOf(const PracticeTheme &t) { return t.isDark() ? t.practiceRaised() : QColor(Qt::white); }
QColor textOf(const PracticeTheme &t) { return t.bodyText(); }
} // namespace

SearchField::SearchField(const QString &hint, QWidget *parent) : QLineEdit(parent), m_hint(hint) {
    setAlignment(Qt::AlignCenter);
    setFrame(false);
    setAccessibleName(hint);
    limitLineLength(this);
    // The clear button is an action at the field's trailing edge. It starts hidden because the
    // field starts empty.
    m_clear = addAction(QIcon(), QLineEdit::TrailingPosition);
    m_clear->setObjectName(QStringLiteral("searchClear"));
    m_clear->setToolTip(QStringLiteral("Clear"));
    m_clear->setVisible(false);
    connect(m_clear, &QAction::triggered, this, [this] {
        // clear() also emits textChanged, which hides the button again.
        clear();
        emit cleared();
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        // Alignment depends on whether the field is empty, so the cursor is placed again on every
        // edit.
        placeCursor();
    });
    restyle();
}

QSize SearchField::sizeHint() const {
    const QFontMetricsF fm(font());
    const int h = int(std::ceil(std::max(32.0, fm.height() + 14)));
    return {220, h};
}

void SearchField::setOnBar(bool onBar) {
    m_onBar = onBar;
    restyle();
    update();
}

void SearchField::restyle() {
    // A widget's own sheet wins over the app's line-edit rule (border, padding, colours).
    const PracticeTheme t(this);
    m_restyling = true;
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0 %1px 0 %2px; color: %3;"
                                 " selection-background-color: %4; selection-color: white; }")
                      .arg(kSidePad)
                      .arg(m_onBar ? kIconPad : kSidePad)
                      .arg(css(m_onBar ? QColor(Qt::white) : textOf(t)), css(t.practiceAccent())));
    m_clear->setIcon(Icons::icon(m_onBar ? Icons::Close : Icons::Cancel,
                                 m_onBar ? withAlpha(Qt::white, 220) : t.mutedText(), 18));
    m_restyling = false;
    updateGeometry();
    placeCursor();
}

void SearchField::placeCursor() {
    if (m_onBar) {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextMargins(0, 0, 0, 0);
        return;
    }
    // Empty, the cursor waits at the start of the centred hint instead of
    // cutting through its middle; typed text is centred.
    if (text().isEmpty()) {
        // Example: width 260 and a 100-pixel hint give inner = 200 and a margin of 200 / 2 - 50 -
        // 4 = 46. The cursor then sits at 76, just before the painted hint starts at 80.
        const double hintW = QFontMetricsF(font()).horizontalAdvance(m_hint);
        const int inner = width() - 2 * kSidePad;
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextMargins(std::max(0, int((inner - hintW) / 2.0) - 4), 0, 0, 0);
    } else {
        setAlignment(Qt::AlignCenter);
        setTextMargins(0, 0, 0, 0);
    }
}

void SearchField::resizeEvent(QResizeEvent *e) {
    QLineEdit::resizeEvent(e);
    placeCursor();
}

void SearchField::paintEvent(QPaintEvent *e) {
    {
        // The painter is scoped so it ends before QLineEdit::paintEvent opens its own painter on
        // the same widget.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Corners of half the height make the pill (a style sheet radius that large draws none).
        const QPainterPath pill = roundedPath(r, r.height() / 2.0);
        if (m_onBar) {
            p.fillPath(pill, withAlpha(Qt::white, 36));
            if (hasFocus()) {
                p.setPen(QPen(withAlpha(Qt::white, 110), 1.0));
                p.drawPath(pill);
            }
            const QRectF icon(12, (height() - kIconPx) / 2.0, kIconPx, kIconPx);
            Icons::paint(p, icon, Icons::Search, withAlpha(Qt::white, 200));
            // The hint is painted by hand, left-aligned after the icon, and elided to fit before
            // the clear button's room.
            if (text().isEmpty() && !m_hint.isEmpty()) {
                p.setFont(font());
                p.setPen(withAlpha(Qt::white, 160));
                const QRect hintRect = rect().adjusted(kIconPad + 2, 0, -kSidePad, 0);
                p.drawText(hintRect, Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetrics(font()).elidedText(m_hint, Qt::ElideRight, hintRect.width()));
            }
        } else {
            p.fillPath(pill, fillOf(t));
            p.setPen(QPen(hasFocus() ? t.practiceAccent() : t.practiceBorder(), hasFocus() ? 1.5 : 1.0));
            p.drawPath(pill);
            if (text().isEmpty() && !m_hint.isEmpty()) {
                p.setFont(font());
                p.setPen(t.mutedText());
                p.drawText(rect().adjusted(kSidePad, 0, -kSidePad, 0), Qt::AlignCenter, m_hint);
            }
        }
    }
    QLineEdit::paintEvent(e);
}

void SearchField::keyPressEvent(QKeyEvent *e) {
    // Only a bare Escape is intercepted. With modifiers it reaches QLineEdit as usual.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        emit escapePressed();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void SearchField::changeEvent(QEvent *e) {
    QLineEdit::changeEvent(e);
    if (!m_restyling && (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange))
        restyle();
}
