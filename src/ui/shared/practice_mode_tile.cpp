/*
 * Builds a mode tile as a row of icon, title block and radio glyph, and keeps the radio glyph and
 * title colour in step with the selected() callback held by SetupTile. The icon and radio share a
 * tint lambda, while refresh() swaps the radio glyph and recolours the title, so callers run
 * refresh() whenever the choice changes.
 */
#include "ui/shared/practice_mode_tile.h"

#include "ui/shared/glyph_view.h"
#include "ui/shared/practice_label.h"
#include "ui/theme/practice_theme.h"

#include <QHBoxLayout>
#include <QLabel>

PracticeModeTile::PracticeModeTile(Icons::Glyph icon, const QString &title, const QString &subtitle,
                                   std::function<void()> onTap, std::function<bool()> selected, QWidget *parent)
    : SetupTile(std::move(onTap), std::move(selected), parent) {
    setObjectName(QStringLiteral("modeTile"));
    setAccessibleName(title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    // The lambda reads selected() and the theme each time it is called instead of fixing a colour
    // now, giving the accent while this mode is chosen and muted text otherwise.
    auto tint = [this] {
        const PracticeTheme t(this);
        return this->selected() ? t.practiceAccent() : t.mutedText();
    };
    row->addWidget(new GlyphView(icon, 24, tint));
    QWidget *texts = practiceTitleBlock(title, subtitle, this, this);
    // The title label is found by the "title" object name that practiceTitleBlock gives it;
    // refresh() dereferences m_title.
    m_title = texts->findChild<QLabel *>(QStringLiteral("title"));
    row->addWidget(texts, 1);
    m_radio = new GlyphView(Icons::RadioUnchecked, 22, tint);
    m_radio->setObjectName(QStringLiteral("radio"));
    row->addWidget(m_radio);
    refresh();
}

void PracticeModeTile::setTitleFollowsChoice(bool follows) {
    m_titleFollows = follows;
    refresh();
}

void PracticeModeTile::refresh() {
    const bool on = selected();
    m_radio->setGlyph(on ? Icons::RadioChecked : Icons::RadioUnchecked);
    const PracticeTheme t(this);
    QPalette pal = m_title->palette();
    // Only an unchosen tile with follows set gets the body colour; a chosen tile, or any tile that
    // does not follow, keeps the heading colour.
    pal.setColor(QPalette::WindowText, on || !m_titleFollows ? t.headingText() : t.bodyText());
    m_title->setPalette(pal);
    update();
}
