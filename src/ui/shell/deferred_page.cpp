#include "ui/shell/deferred_page.h"

#include <QTimer>
#include <QVBoxLayout>

DeferredPage::DeferredPage(Builder builder, QWidget *parent) : QWidget(parent), m_builder(std::move(builder)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void DeferredPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Shown before the shell got round to it: build on the next turn, so the
    // frame that shows the tab switch is not held up. Before the window's
    // first frame the shell builds the pages itself, right after that frame.
    if (!m_content && m_armed)
        QTimer::singleShot(0, this, &DeferredPage::build);
}

void DeferredPage::build() {
    if (m_content || !m_builder)
        return;
    m_content = m_builder(this);
    m_builder = nullptr;
    if (m_content) {
        layout()->addWidget(m_content);
        emit contentBuilt(m_content);
    }
}
