/*
 * Builds a skill's test-list page: an app bar with a centred title at the top, and a content
 * column that callers fill before finish wraps it in a scroll area. Only finish puts the content
 * widget into the page's layout. Until it is called, the content widget has no parent.
 */
#include "ui/mocktest/test_list_page.h"

#include "ui/page/app_bar.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/theme/app_theme_colors.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

TestListPage::TestListPage(const QString &name, const QString &title, int spacing, QWidget *parent)
    : QWidget(parent), m_content(new QWidget), m_column(new QVBoxLayout(m_content)) {
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new AppBar(title, true, this);
    bar->setTitleCentered(true);
    layout->addWidget(bar);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(spacing);
}

void TestListPage::finish(const QString &footer) {
    m_column->addWidget(new GrowingListFooter(footer, m_content));
    // The stretch keeps the cards at the top when they are shorter than the view.
    m_column->addStretch(1);
    // layout() is the QVBoxLayout made in the constructor. The scroll area gets stretch 1, so it
    // fills all the height under the bar.
    static_cast<QVBoxLayout *>(layout())->addWidget(practiceScroll(m_content, QMargins(16, 16, 16, 16)), 1);
}

void TestListPage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors(this).pageBg());
}
