/*
 * Builds the home screen as a stack of pages above a bottom tab bar, with one placeholder page and
 * one bar entry for each item in the static tab list. Tabs that have a count get a badge that
 * follows it. The constructor only adds the placeholders: showEvent builds the shown page, and the
 * bar's first paint, caught by the event filter, queues buildPages to build the rest.
 * setCurrentIndex keeps the stack, the bar and the window's Tab order in step, and each page's
 * contentBuilt signal also puts the bar back at the end of the Tab chain.
 */
#include "ui/shell/main_shell.h"

#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/idioms/idiom_controller.h"
#include "core/vocabulary/vocab_controller.h"
#include "ui/dictionary/dictionary_modal_sheet.h"
#include "ui/idioms/idioms_page.h"
#include "ui/mocktest/mock_test_page.h"
#include "ui/notebook/notebook_editor_sheet.h"
#include "ui/notebook/notebook_page.h"
#include "ui/sentences/home_page.h"
#include "ui/sentences/playback_control_modal.h"
#include "ui/sentences/sentence_practice_page.h"
#include "ui/settings/setting_page.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shell/deferred_page.h"
#include "ui/vocabulary/vocab_practice_page.h"
#include "ui/vocabulary/vocab_word_details.h"
#include "ui/vocabulary/vocabulary_page.h"

#include <QEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

// --------------------------------------------------------------- The tab pages

namespace {
// The Sentences tab with the pages and sheets it opens.
Homepage *buildSentencesTab(QWidget *parent) {
    auto *home = new Homepage(parent);
    // Each callback makes a new page on every call, so no page instance is shared between
    // openings.
    home->setOnSettings([] { return new Setting; });
    // The practice page receives the sentences shown at that moment, moved in as its own vector.
    home->setOnPractice([](std::vector<SentenceModel> shown) { return new SentencePracticePage(std::move(shown)); });
    home->setOnDictionary(&showDictionaryModal);
    home->setOnOpenPlayback([](const PlaybackRequest &request) {
        PlaybackSheetActions actions;
        // The stats callback is captured by value and may be empty, so it is checked before each
        // play is counted.
        actions.onPlayed = [counted = request.onStatsChanged](const SentenceModel &) {
            if (counted)
                counted();
        };
        actions.onDictionary = request.onDictionary;
        actions.onAddToNotebook = &openNotebookEditorForSentence;
        // The sheet's coroutine is handed to detach along with the message to use if opening it
        // fails.
        detach(showPlaybackControlModal(request.context, request.sentence, std::move(actions)),
               QStringLiteral("Opening the playback sheet failed"));
    });
    return home;
}

IdiomsPage *buildIdiomsTab(QWidget *parent) {
    auto *idioms = new IdiomsPage(parent);
    idioms->setOnSettings([] { return new Setting; });
    return idioms;
}

VocabularyPage *buildVocabularyTab(QWidget *parent) {
    auto *vocabulary = new VocabularyPage(parent);
    vocabulary->setOnSettings([] { return new Setting; });
    vocabulary->setOnPractice([] {
        return new VocabPracticePage([](const VocabModel &word) { return new VocabWordDetails(word); });
    });
    return vocabulary;
}
} // namespace

// -------------------------------------------------------------------- MainShell

const QList<MainShell::Tab> &MainShell::tabs() {
    // A function-local static, built on the first call, so every caller sees the same list and the
    // same indices. The badge lookups reach the controllers only when they are called.
    static const QList<Tab> list = {
        {QStringLiteral("Sentences"), Icons::FormatQuote, &buildSentencesTab, {}},
        {QStringLiteral("Idioms"), Icons::AutoStories, &buildIdiomsTab,
         []() -> const Observable<int> & { return Services::get<IdiomController>().learningCount; }},
        {QStringLiteral("Vocabulary"), Icons::Psychology, &buildVocabularyTab,
         []() -> const Observable<int> & { return Services::get<VocabController>().learningCount; }},
        {QStringLiteral("Mock Test"), Icons::Assignment, [](QWidget *parent) { return new MockTestPage(parent); }, {}},
        {QStringLiteral("Notebook"), Icons::MenuBook, [](QWidget *parent) { return new NotebookPage(parent); }, {}},
    };
    return list;
}

MainShell::MainShell(QWidget *parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)), m_bar(new BottomTabBar(this)) {
    setObjectName(QStringLiteral("mainShell"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_bar);
    // Index i is the tab's position in both the bar and the stack, so the two stay aligned because
    // they are filled in the same loop.
    for (int i = 0; i < tabs().size(); ++i) {
        const Tab &tab = tabs()[i];
        m_bar->addTab(tab.label, tab.icon);
        // A placeholder: tab.build makes the real content later.
        auto *page = new DeferredPage(tab.build, m_stack);
        connect(page, &DeferredPage::contentBuilt, this, &MainShell::placeBarLastInTabOrder);
        m_stack->addWidget(page);
        if (!tab.badge)
            continue;
        // The badge follows its count for the whole run.
        const Observable<int> &count = tab.badge();
        // A count of 3 shows "3"; a count of 0 gives an empty text, which is a hidden badge.
        auto show = [this, i, &count] { m_bar->setBadge(i, count() > 0 ? QString::number(count()) : QString()); };
        count.onChanged(m_bar, show);
        // Sets the badge from the count's present value instead of waiting for a change.
        show();
    }
    m_stack->setCurrentIndex(0);
    // The bar's change comes back through setCurrentIndex, whose same-index guard stops the echo
    // when that method sets the bar itself.
    connect(m_bar, &BottomTabBar::currentChanged, this, &MainShell::setCurrentIndex);
    // The bar's first frame is the shell's: the pages are built after it.
    m_bar->installEventFilter(this);
}

bool MainShell::eventFilter(QObject *o, QEvent *e) {
    // m_framed makes this fire on the bar's first paint only; the zero-delay timer runs buildPages
    // after the paint has finished.
    if (o == m_bar && e->type() == QEvent::Paint && !m_framed) {
        m_framed = true;
        QTimer::singleShot(0, this, &MainShell::buildPages);
    }
    return QWidget::eventFilter(o, e);
}

void MainShell::showEvent(QShowEvent *e) {
    // The shown tab is part of the window's first frame; the others follow it.
    // It is built here, once the shell sits in its window, so it is polished
    // with the window's style and theme.
    if (auto *page = qobject_cast<DeferredPage *>(m_stack->currentWidget()))
        page->build();
    QWidget::showEvent(e);
}

void MainShell::setCurrentIndex(int index) {
    // Rejects out-of-range and unchanged indices, so repeated or echoed calls emit nothing.
    if (index < 0 || index >= m_stack->count() || index == m_index)
        return;
    m_index = index;
    m_stack->setCurrentIndex(index);
    m_bar->setCurrentIndex(index);
    // The newly shown page has its own Tab stops, so the bar is moved after them.
    placeBarLastInTabOrder();
    emit currentIndexChanged(index);
}

void MainShell::buildPages() {
    QList<DeferredPage *> order;
    for (int i = 0; i < m_stack->count(); ++i) {
        auto *page = qobject_cast<DeferredPage *>(m_stack->widget(i));
        if (!page)
            continue;
        // Every page is armed, including ones already built.
        page->arm();
        // The current page goes to the front. With m_index 2 and all five pages unbuilt, the order
        // is 2, 0, 1, 3, 4.
        if (!page->built())
            i == m_index ? order.prepend(page) : order.append(page);
    }
    int turn = 0;
    for (DeferredPage *page : order)
        QTimer::singleShot(turn++, page, &DeferredPage::build);
}

void MainShell::placeBarLastInTabOrder() {
    // Pages are built after the bar, so Qt's Tab chain puts their controls
    // after it; the bar belongs after the shown page's last Tab stop.
    QWidget *page = m_stack->currentWidget();
    // Stays null if the page has no Tab-focusable widget, and then the Tab order is left as it is.
    QWidget *last = nullptr;
    QWidget *w = window();
    // Walks the whole focus chain from the window back round to the window, keeping the last match
    // inside the page.
    do {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            last = w;
        w = w->nextInFocusChain();
    } while (w && w != window());
    if (last)
        QWidget::setTabOrder(last, m_bar);
}

QWidget *MainShell::page(int index) const { return m_stack->widget(index); }
int MainShell::pageCount() const { return m_stack->count(); }
QWidget *MainShell::navigationBar() const { return m_bar; }
QString MainShell::badgeText(int index) const { return m_bar->badgeText(index); }
