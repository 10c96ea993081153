/*
 * Builds the Vocabulary tab: an app bar with a hidden Practice button, a search band with filter
 * chips, and a stacked body that shows either the card list or an empty-state label. The
 * controller's words go into VocabListModel through showWords, and the filter, query, expanded set
 * and width-driven column count are pushed into the same model; its shownChanged signal picks list
 * or label. The Cards delegate turns model rows into CardRowView widgets of one or two VocabCards,
 * and wires each card's callbacks back to the page (expand, reveal) or to the controller
 * (favourite, learning state, reviews). The page owns the expanded and revealed id sets, which
 * both binding and height measuring read.
 */
#include "ui/vocabulary/vocabulary_page.h"

#include "core/base/after_first_frame.h"
#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/settings/settings_service.h"
#include "core/vocabulary/vocab_controller.h"
#include "core/vocabulary/vocab_list_model.h"
#include "core/vocabulary/vocab_practice_service.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/tab_app_bar.h"
#include "ui/shared/app_bar_chips.h"
#include "ui/shared/card_list.h"
#include "ui/shared/focus_group.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/practice_frame.h"
#include "ui/shared/search_field.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"
#include "ui/theme/widget_palette.h"
#include "ui/vocabulary/translation_spoiler.h"
#include "ui/vocabulary/vocab_card.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The search text reaches the model this long after the last change; clearing the field skips the
// wait.
constexpr int kDebounceMs = 250;
const QString kFooterText = QStringLiteral("New words are added regularly — this list is growing fast.");
} // namespace

// ------------------------------------------------------------------ one row

namespace {
// One row of the list: one card across, or two side by side at half width,
// aligned at the top; a closed card alone keeps its half.
class CardRowView : public QWidget {
public:
    // Both cards exist for the row's whole life and are rebound as rows are reused; the second
    // stays hidden until setHalves shows it.
    explicit CardRowView(QWidget *parent) : QWidget(parent), m_first(new VocabCard(this)), m_second(new VocabCard(this)) {
        setObjectName(QStringLiteral("cardRow"));
        m_second->hide();
    }

    VocabCard *first() const { return m_first; }
    VocabCard *second() const { return m_second; }
    // halves sets the column width and withSecond the second card's visibility; place lays the
    // cards out at once rather than waiting for a resize.
    void setHalves(bool halves, bool withSecond) {
        m_halves = halves;
        m_second->setVisible(withSecond);
        place();
    }
    // The cards a lookup by word may match; the second counts only while shown.
    QList<VocabCard *> boundCards() const {
        QList<VocabCard *> out;
        if (m_first->isBound())
            out << m_first;
        if (m_second->isBound() && !m_second->isHidden())
            out << m_second;
        return out;
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    void place() {
        // Say a width of 701 with halves: the first card gets 0 to 350, the second starts at 350
        // with 351. Without halves, the first card takes the whole width.
        const int half = m_halves ? width() / 2 : width();
        m_first->setGeometry(0, 0, half, m_first->heightForWidth(half));
        if (!m_second->isHidden())
            m_second->setGeometry(half, 0, width() - half, m_second->heightForWidth(width() - half));
    }

    VocabCard *m_first;
    VocabCard *m_second;
    bool m_halves = false;
};
} // namespace

// Makes, binds and measures the rows of word cards.
class VocabularyPage::Cards : public CardListDelegate {
public:
    // The page owns this delegate through a unique_ptr, so the raw back pointer lives as long as
    // the delegate.
    explicit Cards(VocabularyPage *page) : m_page(page) {}
    // The measuring card has no parent, so nothing else deletes it.
    ~Cards() override { delete m_measure; }

    QWidget *createCard(QWidget *parent) override { return new CardRowView(parent); }

    void bindCard(QWidget *card, const QModelIndex &index) override {
        auto *row = static_cast<CardRowView *>(card);
        // A row's items are indices into the model's words, one or two of them.
        const VocabListModel::Row &r = m_page->m_model->row(index.row());
        bindOne(row->first(), r.items[0]);
        if (r.items.size() > 1)
            bindOne(row->second(), r.items[1]);
        else
            row->second()->unbind();
        // Called after binding, so place reads heights from the new content; a lone card keeps
        // half width unless its row is marked full width.
        row->setHalves(!r.fullWidth, r.items.size() > 1);
        // An opened card made its details just now: the list walks them, not Qt's Tab chain.
        FocusGroup::makeItemsClickFocus(row);
    }

    void unbindCard(QWidget *card) override {
        auto *row = static_cast<CardRowView *>(card);
        row->first()->unbind();
        row->second()->unbind();
    }

    // The row is as tall as its tallest card at the column width. Say width 800 with two items:
    // each column is 400, and a closed card of 120 beside an open one of 300 gives 300.
    int heightForWidth(const QModelIndex &index, int width) const override {
        const VocabListModel::Row &r = m_page->m_model->row(index.row());
        const int column = r.fullWidth ? width : width / 2;
        int h = 0;
        for (int i : r.items)
            h = std::max(h, cardHeight(m_page->m_model->word(i), column));
        return h;
    }

    qint64 rowKey(const QModelIndex &index) const override { return m_page->m_model->rowKey(index.row()); }

private:
    int cardHeight(const VocabModel &word, int width) const {
        // A closed card's height depends only on whether its translation spoiler shows for the
        // current language, so no widget is needed; this is why a language change invalidates all
        // heights.
        if (!m_page->m_expanded.contains(word.originalId))
            return VocabCard::closedHeight(TranslationSpoiler::showsFor(word, TranslationSpoiler::currentLanguage()));
        // Open cards are few: one card off screen measures them.
        if (!m_measure)
            m_measure = new VocabCard;
        // Measured as expanded, with the word's own revealed state, since that changes the open
        // card's content.
        m_measure->bind(word, m_page->m_revealed.contains(word.originalId), true);
        return m_measure->heightForWidth(width);
    }

    // The callbacks capture only the id: the card widget is later rebound to other words. The page
    // is held through a QPointer so a late callback does nothing once it is gone; a null
    // controller makes the controller actions no-ops.
    void bindOne(VocabCard *card, int index) {
        const VocabModel &word = m_page->m_model->word(index);
        const std::int64_t id = word.originalId;
        QPointer<VocabularyPage> page(m_page);
        VocabController *ctrl = m_page->m_controller;
        card->onToggleExpanded = [page, id] {
            if (page)
                page->toggleExpanded(id);
        };
        card->onToggleTranslation = [page, id] {
            if (page)
                page->toggleRevealed(id);
        };
        card->onToggleFavorite = [ctrl, id] {
            // The task runs on without being awaited; the message is what a failure reports.
            if (ctrl)
                detach(ctrl->toggleFavorite(id), QStringLiteral("Changing a favourite failed"));
        };
        card->onCycleLearning = [ctrl, id] {
            if (ctrl)
                detach(ctrl->cycleLearning(id), QStringLiteral("Changing a learning state failed"));
        };
        card->onScheduleReview = [ctrl, id](int days) {
            if (!ctrl)
                return;
            // The word as last loaded, not as it was when the card was bound.
            const auto &words = ctrl->words.get();
            auto it = std::find_if(words.begin(), words.end(), [id](const VocabModel &w) { return w.originalId == id; });
            // A word that is no longer loaded schedules nothing.
            if (it != words.end())
                detach(ctrl->scheduleReview(*it, days), QStringLiteral("Scheduling a review failed"));
        };
        card->onClearReview = [ctrl, id] {
            if (ctrl)
                detach(ctrl->clearReview(id), QStringLiteral("Clearing a review failed"));
        };
        // Bound only after every callback is set.
        card->bind(word, m_page->m_revealed.contains(id), m_page->m_expanded.contains(id));
    }

    VocabularyPage *m_page;
    mutable VocabCard *m_measure = nullptr;
};

// ------------------------------------------------------------------ page

VocabularyPage::VocabularyPage(QWidget *parent)
    : QWidget(parent), m_controller(Services::find<VocabController>()), m_model(new VocabListModel(this)),
      m_cards(std::make_unique<Cards>(this)), m_debounce(new QTimer(this)) {
    // m_controller can be null when no VocabController is registered; the page then shows an empty
    // list.
    setObjectName(QStringLiteral("vocabularyPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildAppBar(layout);

    m_body = new QStackedWidget;
    m_body->setObjectName(QStringLiteral("vocabBody"));
    // Body resizes drive the one- or two-column choice through eventFilter.
    m_body->installEventFilter(this);
    m_list = new CardList;
    m_list->setObjectName(QStringLiteral("vocabList"));
    m_list->setAccessibleName(QStringLiteral("Vocabulary"));
    m_list->setContentMargins(maxListWidth, 0, 8, 8);
    m_list->setDelegate(m_cards.get());
    m_list->setModel(m_model);
    m_list->setFooter(new GrowingListFooter(kFooterText));
    m_empty = new QLabel;
    m_empty->setObjectName(QStringLiteral("vocabEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setMargin(16);
    setThemeFont(m_empty, FontRole(15));
    // Added first, so the list is the body's current page until updateBody decides.
    m_body->addWidget(m_list);
    m_body->addWidget(m_empty);
    // Stretch 1 lets the framed body take all height below the app bar and search band.
    layout->addWidget(new PracticeFrame(m_body), 1);

    m_debounce->setSingleShot(true);
    m_debounce->setInterval(kDebounceMs);
    // Reads the field when the timer fires, so only the latest text is applied.
    connect(m_debounce, &QTimer::timeout, this, [this] { setQuery(m_search->text()); });
    // The model reports when the shown set changes; the body then swaps between list and empty
    // text.
    connect(m_model, &VocabListModel::shownChanged, this, [this] { updateBody(); });

    if (m_controller) {
        m_controller->words.onChanged(this, [this] { showWords(); });
        connect(m_controller, &VocabController::messageRequested, this,
                [this](const QString &title, const QString &message) { showSnackbar(this, title, message); });
    }
    if (auto *settings = Services::find<SettingsService>())
        settings->vocabLanguage.onChanged(this, [this] { m_list->invalidateHeights(); });
    // Colours are set before the first words arrive.
    restyle();
    showWords();
}

// Members are destroyed before QWidget's base destructor deletes the children, so without this
// m_cards would be gone while the list still held cards it made.
VocabularyPage::~VocabularyPage() {
    // The list's cards go before the delegate that made them.
    delete m_list;
}

void VocabularyPage::buildAppBar(QVBoxLayout *layout) {
    m_title = new QLabel(QStringLiteral("Vocabulary"));
    m_title->setObjectName(QStringLiteral("vocabTitle"));
    setThemeFont(m_title, FontRole(21, QFont::DemiBold));
    m_appBar = new TabAppBar(QStringLiteral("vocab"), m_title);
    m_appBar->setIconPx(24);
    m_appBar->setTrailingMargin(24);
    // Hidden until setOnPractice supplies a factory.
    m_practiceButton = m_appBar->addButton(Icons::FitnessCenter, QStringLiteral("Practice"), QStringLiteral("vocabPracticeButton"));
    m_practiceButton->setVisible(false);
    connect(m_practiceButton, &QAbstractButton::clicked, this,
            [this] { detach(runPractice(QPointer<VocabularyPage>(this)), QStringLiteral("Practice failed")); });
    layout->addWidget(m_appBar);

    m_band = new QWidget;
    m_band->setObjectName(QStringLiteral("vocabSearchBand"));
    m_band->setMinimumHeight(76);
    auto *band = new QVBoxLayout(m_band);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(6);
    m_search = new SearchField(QStringLiteral("Search words, meanings…"));
    m_search->setObjectName(QStringLiteral("vocabSearchField"));
    m_search->setOnBar(true);
    m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) { _onSearchChanged(text); });
    // Clearing fires textChanged with an empty text, which applies at once without the debounce.
    connect(m_search, &SearchField::escapePressed, this, [this] {
        if (!m_search->text().isEmpty())
            m_search->clear();
    });
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 0, 12, 0);
    searchRow->addWidget(m_search);
    // The stretch pushes the search row and chips to the bottom of the band, whose minimum height
    // is 76.
    band->addStretch(1);
    band->addLayout(searchRow);
    m_chips = new AppBarChipBar;
    m_chips->setObjectName(QStringLiteral("vocabChipBar"));
    band->addWidget(m_chips);
    layout->addWidget(m_band);
    buildChips();
}

// The whole chip set is rebuilt each time; the chip equal to m_filter is the selected one, and
// each chip captures its own filter.
void VocabularyPage::buildChips() {
    QList<AppBarChipData> items;
    for (VocabFilter f : vocabFilters())
        items.append({vocabFilterLabel(f), f == m_filter, [this, f] { selectFilter(f); }});
    m_chips->setItems(items);
}

void VocabularyPage::setOnSettings(std::function<QWidget *()> makeSettingsPage) { m_appBar->setOnSettings(std::move(makeSettingsPage)); }

void VocabularyPage::setOnPractice(std::function<QWidget *()> makePracticePage) {
    m_onPractice = std::move(makePracticePage);
    // An empty factory hides the button again.
    m_practiceButton->setVisible(bool(m_onPractice));
    // Counted on a turn of its own: over thousands of words the count reads
    // the whole table, and the page is being built in this one.
    if (m_onPractice && !m_dueCount)
        AfterFirstFrame::run(this, [self = QPointer<VocabularyPage>(this)] {
            detach(countDue(self), QStringLiteral("Counting due words failed"));
        });
}

// Chips are rebuilt first to move the selection; the model then refilters and its shownChanged
// updates the body.
void VocabularyPage::selectFilter(VocabFilter filter) {
    m_filter = filter;
    buildChips();
    m_model->setFilter(filter);
}

void VocabularyPage::_onSearchChanged(const QString &text) {
    m_debounce->stop();
    if (text.isEmpty()) {
        setQuery(QString());
        return;
    }
    // Typing filters once, a moment after the last key.
    m_debounce->start();
}

// updateBody is called here as well because the empty text quotes the query, which can change
// while the shown set does not.
void VocabularyPage::setQuery(const QString &query) {
    m_query = query;
    m_model->setQuery(query);
    updateBody();
}

void VocabularyPage::showWords() {
    // Only the words are replaced; the model keeps its filter, query, expanded set and column
    // count, so a reload keeps the chip and search.
    m_model->setWords(m_controller ? m_controller->words.get() : std::vector<VocabModel>{});
}

void VocabularyPage::toggleExpanded(std::int64_t id) {
    // The card may move to another row (and widget): the keyboard focus follows it.
    const QWidget *focus = QApplication::focusWidget();
    VocabCard *before = card(id);
    const bool headerFocused = before && focus == before->header();
    // remove returns false when the id was not in the set, so this toggles it.
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    m_model->setExpanded(m_expanded);
    // Lays the list out now, so card(id) below finds the widget that shows the word after the
    // change.
    m_list->layoutNow();
    if (headerFocused)
        if (VocabCard *after = card(id))
            if (!after->header()->hasFocus())
                after->header()->setFocus(Qt::TabFocusReason);
}

void VocabularyPage::toggleRevealed(std::int64_t id) {
    if (!m_revealed.remove(id))
        m_revealed.insert(id);
    // Cards read m_revealed when bound, so the model is only told which word changed.
    m_model->touch(id);
}

QList<std::int64_t> VocabularyPage::shownIds() const { return m_model->shownIds(); }

bool VocabularyPage::twoColumns() const { return m_model->twoColumns(); }

QString VocabularyPage::emptyText() const { return m_body->currentWidget() == m_empty ? m_empty->text() : QString(); }

// Searches only the rows the list has as widgets, so a word far from view gives null.
VocabCard *VocabularyPage::card(std::int64_t originalId) const {
    for (QWidget *w : m_list->cards())
        for (VocabCard *c : static_cast<CardRowView *>(w)->boundCards())
            if (c->word().originalId == originalId)
                return c;
    return nullptr;
}

void VocabularyPage::updateBody() {
    if (m_model->shownCount() > 0) {
        m_body->setCurrentWidget(m_list);
        return;
    }
    // Say the query is "  cat ": the label reads No words match “cat”.
    const QString q = m_query.trimmed();
    m_empty->setText(q.isEmpty() ? QStringLiteral("No words here yet")
                                 : QStringLiteral("No words match \u201C") + q + QStringLiteral("\u201D"));
    m_body->setCurrentWidget(m_empty);
}

// The decision comes from the body's width, not the page's, since the body is what the list fills.
void VocabularyPage::followWidth() { m_model->setTwoColumns(vocabTwoColumns(m_body->width())); }

bool VocabularyPage::eventFilter(QObject *o, QEvent *e) {
    // The event is passed on whether or not it was a body resize.
    if (o == m_body && e->type() == QEvent::Resize)
        followWidth();
    return QWidget::eventFilter(o, e);
}

void VocabularyPage::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    // Only colours: the texts keep their theme fonts by themselves.
    if (e->type() == QEvent::PaletteChange)
        restyle();
}

void VocabularyPage::restyle() {
    const PracticeTheme t(this);
    setBackground(m_band, t.practiceAppBar());
    for (QWidget *w : {static_cast<QWidget *>(m_body), m_list->viewport(), static_cast<QWidget *>(m_empty)})
        setBackground(w, t.practiceBg());
    setTextColor(m_empty, t.mutedText());
    // Called again after counting, so the badge follows the new due count.
    TabAppBar::showCount(m_practiceButton, m_dueCount);
}

// Static with a QPointer because the page may be destroyed while the count is awaited; it is
// checked before any member is touched.
QCoro::Task<> VocabularyPage::countDue(QPointer<VocabularyPage> self) {
    const int due = co_await VocabPracticeService::dueCount();
    if (!self)
        co_return;
    self->m_dueCount = due;
    self->restyle();
    emit self->dueCountChanged();
}

QCoro::Task<> VocabularyPage::runPractice(QPointer<VocabularyPage> self) {
    if (!self->m_onPractice)
        co_return;
    QWidget *page = self->m_onPractice();
    if (!page)
        co_return;
    // Returns once the practice page has closed; the page is checked again after each await, then
    // the words are reloaded and the due count renewed.
    co_await Navigator::pushAndWait(self.data(), page);
    if (!self)
        co_return;
    if (self->m_controller)
        co_await self->m_controller->load();
    if (!self)
        co_return;
    co_await countDue(self);
}
