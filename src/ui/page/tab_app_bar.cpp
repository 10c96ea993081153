/*
 * Builds a fixed-height bar whose row holds a hidden settings button, a stretch and then any
 * trailing buttons, in the order they are added. The title box is not in the row: placeTitle
 * centres it over the whole bar after every resize and layout pass, so the buttons never pull it
 * off centre. Buttons made by addButton are kept in m_buttons, so setIconPx can resize them later.
 * The settings button shows only while setOnSettings holds a non-empty factory.
 */
#include "ui/page/tab_app_bar.h"

#include "ui/overlay/overlay_host.h"
#include "ui/shared/icon_button.h"
#include "ui/theme/practice_theme.h"
#include "ui/theme/widget_palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

TabAppBar::TabAppBar(const QString &name, QLabel *title, QWidget *mark, int markGap, QWidget *parent)
    : QWidget(parent), m_row(new QHBoxLayout(this)) {
    setObjectName(name + QStringLiteral("AppBar"));
    setFixedHeight(barHeight);
    m_row->setContentsMargins(6, 0, 6, 0);
    m_row->setSpacing(2);
    m_settings = addButton(Icons::Menu, QStringLiteral("Setting"), name + QStringLiteral("SettingsButton"));
    m_settings->setVisible(false);
    // Nothing is pushed when no factory is set or the factory returns null.
    connect(m_settings, &QAbstractButton::clicked, this, [this] {
        if (m_onSettings)
            if (QWidget *page = m_onSettings())
                Navigator::push(this, page);
    });
    m_row->addStretch();

    // Parented to the bar but kept out of m_row, so only placeTitle sets its geometry.
    m_titleBox = new QWidget(this);
    auto *titleRow = new QHBoxLayout(m_titleBox);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(markGap);
    setTextColor(title, Qt::white);
    titleRow->addWidget(title);
    if (mark)
        titleRow->addWidget(mark);
    // Clicks on the centred title reach any button lying under it.
    m_titleBox->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TabAppBar::setIconPx(int px) {
    m_iconPx = px;
    for (IconButton *b : m_buttons)
        b->setSizes(px, 38);
}

void TabAppBar::setTrailingMargin(int margin) { m_row->setContentsMargins(6, 0, margin, 0); }

IconButton *TabAppBar::addButton(Icons::Glyph glyph, const QString &label, const QString &name) {
    auto *b = new IconButton(glyph, label);
    b->setObjectName(name);
    b->setSizes(m_iconPx, 38);
    b->setColor(Qt::white);
    b->setFocusRingColor(Qt::white);
    m_buttons << b;
    addTrailing(b);
    return b;
}

void TabAppBar::addTrailing(QWidget *widget) {
    m_row->addWidget(widget);
    // The title stays drawn over the buttons, as before they came.
    if (m_titleBox)
        m_titleBox->raise();
}

void TabAppBar::setOnSettings(std::function<QWidget *()> makeSettingsPage) {
    m_onSettings = std::move(makeSettingsPage);
    m_settings->setVisible(bool(m_onSettings));
}

void TabAppBar::setTitleVisible(bool visible) { m_titleBox->setVisible(visible); }

void TabAppBar::showCount(IconButton *button, std::optional<int> count) {
    const PracticeTheme t(button);
    // A missing count or one of zero or less gives empty badge text.
    button->setBadge(count.value_or(0) > 0 ? QString::number(*count) : QString(), t.practiceWarning(), Qt::black);
}

void TabAppBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), PracticeTheme(this).practiceAppBar());
}

void TabAppBar::resizeEvent(QResizeEvent *) { placeTitle(); }

bool TabAppBar::event(QEvent *e) {
    // The base handler runs first, so the row has been laid out before the title is centred again.
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::LayoutRequest)
        placeTitle();
    return done;
}

void TabAppBar::placeTitle() {
    const QSize hint = m_titleBox->sizeHint();
    // For example, a 400 px bar and a 120×24 hint put the title at x 140 and y 11.
    m_titleBox->setGeometry((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint.width(), hint.height());
}
