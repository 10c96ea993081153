/*
 * Shows the sentence list: a stacked body that switches between a spinner, the card list and an
 * empty text, under an app bar with practice and search controls and a row of tab chips. Sentences
 * load once, through a detached coroutine, into a SentenceListModel. Each change of tab, search
 * text or a single row then goes through _applyFilter, which refilters the model, picks the
 * stacked page and lays the list out. The nested Cards delegate makes and binds the cards, and its
 * taps start coroutines for favourites and the playback sheet. Those coroutines hold the page in a
 * QPointer and check it after awaiting, since the page can close meanwhile.
 */
#include "ui/sentences/home_page.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/sentences/controller_home_page.h"
#include "core/sentences/home_filter.h"
#include "core/sentences/playback_control_modal_state.h"
#include "core/sentences/sentence_audio.h"
#include "core/sentences/sentence_list_model.h"
#include "core/sentences/sentence_practice_service.h"
#include "core/settings/settings_service.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/tab_app_bar.h"
#include "ui/shared/app_bar_chips.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/card_list.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/practice_frame.h"
#include "ui/shared/search_field.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"
#include "ui/theme/widget_palette.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kListMaxWidth = 960;
const QString kFooterText = QStringLiteral("New sentences are added regularly — this list is growing fast.");
} // namespace

// ------------------------------------------------------------------ cards
// Makes, binds and measures the sentence cards of the list.
class Homepage::Cards : public CardListDelegate {
public:
    // Holds a raw pointer to the page, which owns this delegate through m_cards.
    explicit Cards(Homepage *page) : m_page(page) {}

    QWidget *createCard(QWidget *parent) override { return new SentenceListItem(parent); }

    // The handlers capture the sentence id and a QPointer to the page rather than the row, so a
    // tap after refiltering still targets the right sentence.
    void bindCard(QWidget *card, const QModelIndex &index) override {
        auto *item = static_cast<SentenceListItem *>(card);
        SentenceCardAudio *audio = m_page->m_model->audioForRow(index.row());
        const std::int64_t id = audio->sentence().originalId;
        QPointer<Homepage> page(m_page);
        item->onFavorite = [page, id] { detach(toggleFavorite(page, id), QStringLiteral("Favourite failed")); };
        // With no playback sheet set, onTune is cleared too, so a card bound again keeps no
        // earlier tune action.
        if (m_page->tuneAvailable())
            item->onTune = [page, audio] {
                if (page)
                    detach(openPlayback(page, audio->sentence()), QStringLiteral("Opening the playback sheet failed"));
            };
        else
            item->onTune = nullptr;
        item->setTuneAvailable(m_page->tuneAvailable());
        item->bind(audio, m_page->m_searchText);
    }

    void unbindCard(QWidget *card) override { static_cast<SentenceListItem *>(card)->unbind(); }

    int heightForWidth(const QModelIndex &index, int width) const override {
        const SentenceModel &sentence = m_page->m_model->shown(index.row());
        // Room for the tune button only where it shows: offered, and the file stored.
        const SentenceCardAudio *audio = m_page->m_model->existingAudio(sentence.originalId);
        return SentenceListItem::heightFor(sentence, m_page->m_searchText, width,
                                           m_page->tuneAvailable() && audio && audio->stored());
    }

    // Rows are keyed by originalId rather than position in the filtered list.
    qint64 rowKey(const QModelIndex &index) const override { return m_page->m_model->shown(index.row()).originalId; }

private:
    Homepage *m_page;
};

// ------------------------------------------------------------------ page

Homepage::Homepage(QWidget *parent)
    : QWidget(parent), m_model(new SentenceListModel(this)), m_cards(std::make_unique<Cards>(this)) {
    setObjectName(QStringLiteral("homepage"));
    // Settings may be absent; every later use checks m_settings first.
    m_settings = Services::find<SettingsService>();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildAppBar(layout);

    m_body = new QStackedWidget;
    m_busy = new BusyIndicator(36);
    auto *busyHost = new QWidget;
    auto *busyLayout = new QVBoxLayout(busyHost);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);
    busyHost->setObjectName(QStringLiteral("homeBusy"));

    m_list = new CardList;
    m_list->setObjectName(QStringLiteral("homeList"));
    m_list->setAccessibleName(QStringLiteral("Sentences"));
    m_list->setContentMargins(kListMaxWidth, 12, 8, 0);
    m_list->setDelegate(m_cards.get());
    m_list->setModel(m_model);
    m_list->setFooter(new GrowingListFooter(kFooterText));
    // After a sentence plays, its row is reread from the database so the card shows the updated
    // stored data.
    connect(m_model, &SentenceListModel::played, this, [this](std::int64_t id) {
        detach(refreshRow(QPointer<Homepage>(this), id), QStringLiteral("Reading a sentence failed"));
    });

    m_empty = new QLabel(QStringLiteral("No sentences found"));
    m_empty->setObjectName(QStringLiteral("homeEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    setThemeFont(m_empty, FontRole(15));

    // The insertion order fixes the page indices used elsewhere: 0 spinner, 1 list, 2 empty text.
    m_body->addWidget(busyHost);
    m_body->addWidget(m_list);
    m_body->addWidget(m_empty);
    layout->addWidget(new PracticeFrame(m_body), 1);

    if (m_settings)
        m_settings->tabOrder.onChanged(this, [this] { _buildTabBar(); });
    restyle();
    _buildTabBar();
    // Loading runs detached, so the page is first shown with the spinner.
    detach(_loadSentences(), QStringLiteral("Loading sentences failed"));
}

Homepage::~Homepage() {
    // The list's cards go before the delegate that made them.
    delete m_list;
    // Stops the shared player only if it was created, so closing the page does not create a player
    // just to stop it.
    if (appAudioPlayerCreated())
        detach(appAudioPlayer().stop(), QStringLiteral("Stopping playback failed"));
}

void Homepage::buildAppBar(QVBoxLayout *layout) {
    m_title = new QLabel(QStringLiteral("Quillet"));
    m_title->setObjectName(QStringLiteral("homeTitle"));
    setThemeFont(m_title, FontRole(17, QFont::Bold));
    auto *logo = new QLabel;
    logo->setObjectName(QStringLiteral("homeLogo"));
    logo->setPixmap(QPixmap(QStringLiteral(":/Assets/quillet64.png")).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_appBar = new TabAppBar(QStringLiteral("home"), m_title, logo, 6);
    m_practiceButton = m_appBar->addButton(Icons::FitnessCenter, QStringLiteral("Practice"), QStringLiteral("homePracticeButton"));
    // Hidden until setOnPractice supplies a page factory.
    m_practiceButton->setVisible(false);
    connect(m_practiceButton, &QAbstractButton::clicked, this,
            [this] { detach(runPractice(QPointer<Homepage>(this)), QStringLiteral("Practice failed")); });
    m_searchField = new SearchField(QStringLiteral("Search ..."));
    m_searchField->setObjectName(QStringLiteral("homeSearchField"));
    m_searchField->setFixedWidth(220);
    m_searchField->setVisible(false);
    // Watched for focus loss, so an empty search can close itself (see eventFilter).
    m_searchField->installEventFilter(this);
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        // m_closingSearch suppresses this while closeSearch clears the field, so the filter runs
        // only once.
        if (!m_closingSearch)
            _searchSentences(text.trimmed());
    });
    connect(m_searchField, &SearchField::cleared, this, [this] { closeSearch(); });
    connect(m_searchField, &SearchField::escapePressed, this, [this] { closeSearch(); });
    m_appBar->addTrailing(m_searchField);
    m_searchButton = m_appBar->addButton(Icons::Search, QStringLiteral("Search"), QStringLiteral("homeSearchButton"));
    connect(m_searchButton, &QAbstractButton::clicked, this, [this] { openSearch(); });
    layout->addWidget(m_appBar);

    m_chips = new AppBarChipBar;
    m_chips->setObjectName(QStringLiteral("homeChipBar"));
    layout->addWidget(m_chips);
}

void Homepage::setOnSettings(std::function<QWidget *()> makeSettingsPage) { m_appBar->setOnSettings(std::move(makeSettingsPage)); }

void Homepage::setOnPractice(std::function<QWidget *(std::vector<SentenceModel>)> makePracticePage) {
    m_onPractice = std::move(makePracticePage);
    // Visible only with a factory and while the search is closed. The due count is fetched when
    // m_dueCount is 0, so a count of 0 is fetched again on the next call.
    m_practiceButton->setVisible(m_onPractice && !m_searchOpen);
    if (m_onPractice && !m_dueCount)
        detach(countDue(QPointer<Homepage>(this)), QStringLiteral("Counting due sentences failed"));
}

void Homepage::setOnOpenPlayback(std::function<void(const PlaybackRequest &)> openSheet) {
    // tuneAvailable is compared before and after, so the heights are redone only when the tune
    // button actually appears or disappears.
    const bool had = tuneAvailable();
    m_onOpenPlayback = std::move(openSheet);
    if (had != tuneAvailable()) {
        // Cards with a stored file keep room for the tune button while it can show.
        m_list->invalidateHeights();
        m_list->layoutNow();
    }
}

void Homepage::setOnDictionary(std::function<QCoro::Task<>(QWidget *, QString)> lookUp) {
    m_onDictionary = std::move(lookUp);
}

void Homepage::openSearch() {
    m_searchOpen = true;
    m_appBar->setTitleVisible(false);
    m_practiceButton->setVisible(false);
    m_searchButton->setVisible(false);
    m_searchField->setVisible(true);
    m_searchField->setFocus(Qt::OtherFocusReason);
}

void Homepage::closeSearch() {
    {
        // Filtered once, below; the field's own signals still run so its clear button follows.
        m_closingSearch = true;
        m_searchField->clear();
        m_closingSearch = false;
    }
    m_searchOpen = false;
    // Read before the field is hidden, since hiding it drops its focus; focus then moves to the
    // search button only if the field had it.
    const bool hadFocus = m_searchField->hasFocus();
    m_searchField->clearFocus();
    m_searchField->setVisible(false);
    m_appBar->setTitleVisible(true);
    m_practiceButton->setVisible(bool(m_onPractice));
    m_searchButton->setVisible(true);
    if (hadFocus)
        m_searchButton->setFocus(Qt::OtherFocusReason);
    _searchSentences(QString());
}

bool Homepage::eventFilter(QObject *o, QEvent *e) {
    // A context menu or another window takes the focus only for a while: it comes back to the field.
    if (o == m_searchField && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            QMetaObject::invokeMethod(this, [this] {
                if (m_searchOpen && !m_searchField->hasFocus() && m_searchText.isEmpty() && m_searchField->text().isEmpty())
                    closeSearch();
            }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(o, e);
}

void Homepage::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        restyle();
}

void Homepage::restyle() {
    const PracticeTheme t(this);
    for (QWidget *w : {static_cast<QWidget *>(m_body), m_list->viewport()})
        setBackground(w, t.practiceBg());
    setTextColor(m_empty, t.mutedText());
    // Also redraws the practice button's due-count badge from m_dueCount.
    TabAppBar::showCount(m_practiceButton, m_dueCount);
}

QStringList Homepage::_categories() const { return m_model->categories(); }

QStringList Homepage::_orderedTabs() const {
    // "All" and favourites come first, then the model's categories; settings, when present, may
    // reorder them.
    const QStringList tabs = QStringList{HomeFilter::allTab, HomeFilter::favoriteTab} + _categories();
    return m_settings ? m_settings->orderedTabs(tabs) : tabs;
}

void Homepage::_buildTabBar() {
    QList<AppBarChipData> items;
    for (const QString &tab : _orderedTabs())
        items.append({tab, tab == m_selectedTab, [this, tab] { selectTab(tab); }});
    m_chips->setItems(items);
}

void Homepage::selectTab(const QString &tab) {
    m_selectedTab = tab;
    _buildTabBar();
    _applyFilter();
}

QCoro::Task<> Homepage::_loadSentences() { return loadInto(QPointer<Homepage>(this)); }

QCoro::Task<> Homepage::loadInto(QPointer<Homepage> self) {
    // These lines run before any await, while the constructor still holds the page; self is
    // checked again after the await.
    self->m_loading = true;
    self->m_body->setCurrentIndex(0);
    std::vector<SentenceModel> rows;
    try {
        rows = co_await DatabaseService::getAllSentences();
    } catch (const std::exception &e) {
        // Leave the spinner: show the empty text instead of turning forever.
        logError(QStringLiteral("Loading sentences failed: ") + errorText(e));
    }
    if (!self)
        co_return;
    // On a load failure rows stays empty, so the page ends on the empty text instead of the
    // spinner.
    self->m_model->setAll(std::move(rows));
    self->m_loading = false;
    self->_buildTabBar();
    self->_applyFilter();
    emit self->sentencesLoaded();
}

void Homepage::_applyFilter() {
    // Highlights are part of a card's height: a new search text measures the cards again.
    if (m_searchText != m_filteredText) {
        m_filteredText = m_searchText;
        m_list->invalidateHeights();
    }
    m_model->filter(m_selectedTab, m_searchText);
    // While loading, the spinner stays whatever the filter yields; afterwards, no rows shows the
    // empty text at index 2 and otherwise the list at index 1.
    if (m_loading)
        m_body->setCurrentIndex(0);
    else
        m_body->setCurrentIndex(m_model->rowCount() == 0 ? 2 : 1);
    m_list->layoutNow();
}

void Homepage::_searchSentences(const QString &text) {
    m_searchText = text.trimmed();
    _applyFilter();
}

void Homepage::_updateLocalSentence(const SentenceModel &row) {
    // The row is refiltered after replacement, because a change such as a favourite can move it
    // into or out of the current tab.
    m_model->replace(row);
    _applyFilter();
}

QList<std::int64_t> Homepage::shownIds() const { return m_model->shownIds(); }

SentenceListItem *Homepage::card(std::int64_t originalId) const {
    // Searches only the cards the list has created, and skips unbound ones (no audio); a sentence
    // with no bound card gives null.
    for (QWidget *w : m_list->cards()) {
        auto *item = static_cast<SentenceListItem *>(w);
        if (item->audio() && item->sentence().originalId == originalId)
            return item;
    }
    return nullptr;
}

QCoro::Task<> Homepage::toggleFavorite(QPointer<Homepage> self, std::int64_t id) {
    // The save failure is kept, the row is reread either way, and then the save failure is thrown.
    // A reread error is rethrown only when the save itself succeeded.
    std::exception_ptr failure;
    try {
        co_await DatabaseService::toggleFavorite(id);
    } catch (...) {
        failure = std::current_exception();
    }
    // Saved or not, the card shows what is stored; a failed save is reported by the caller.
    try {
        co_await refreshRow(self, id);
    } catch (...) {
        if (!failure)
            throw;
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> Homepage::refreshRow(QPointer<Homepage> self, std::int64_t id) {
    const auto row = co_await DatabaseService::getSentenceByOriginalId(id);
    if (self && row)
        self->_updateLocalSentence(*row);
}

QCoro::Task<> Homepage::countDue(QPointer<Homepage> self) {
    // Fetched even if the page closes meanwhile; the result is dropped when self is null.
    const int due = co_await SentencePracticeService::dueCount();
    if (!self)
        co_return;
    self->m_dueCount = due;
    self->restyle();
    emit self->dueCountChanged();
}

QCoro::Task<> Homepage::runPractice(QPointer<Homepage> self) {
    // The shared player is stopped before the practice page is built.
    co_await appAudioPlayer().stop();
    if (!self || !self->m_onPractice)
        co_return;
    // The practice set is the sentences shown now, after tab and search filtering; a null page
    // from the factory cancels.
    QWidget *page = self->m_onPractice(self->m_model->shownSentences());
    if (!page)
        co_return;
    // Returns once the practice page has closed.
    co_await Navigator::pushAndWait(self.data(), page);
    if (!self)
        co_return;
    // The list itself is not read again; only the badge's count.
    co_await countDue(self);
}

QCoro::Task<> Homepage::openPlayback(QPointer<Homepage> self, SentenceModel sentence) {
    bool loaded = false;
    bool failed = false;
    QString soundSystemFailure;
    try {
        // Three outcomes: a sound-system failure shows a snackbar and throws nothing, any other
        // load failure rechecks the card's file and throws, and a false result returns quietly.
        loaded = co_await loadSentenceForPlaybackSheet(sentence);
    } catch (const AudioLoadError &e) {
        failed = true;
        if (e.failure() == AudioFailure::SoundSystem)
            soundSystemFailure = e.message();
    }
    if (!soundSystemFailure.isEmpty()) {
        // The clip is fine and stays: said as a tap on play says it.
        if (self)
            showSnackbar(self.data(), QString(), soundSystemFailure, 4000);
        co_return;
    }
    if (failed) {
        // A stored file that was no clip has been removed: the card shows it missing.
        if (self)
            if (SentenceListItem *card = self->card(sentence.originalId))
                co_await card->audio()->checkFileExists();
        // Thrown whether or not the page still exists, so the failure reaches the detached caller.
        throw AudioLoadError(QStringLiteral("The audio of this sentence could not be opened; tap play to fetch it again"));
    }
    if (!loaded)
        co_return;
    if (!self || !self->m_onOpenPlayback)
        co_return;
    const std::int64_t id = sentence.originalId;
    // Reread so the sheet gets the current stored row; if none comes back, the sentence passed in
    // is used.
    const auto row = co_await DatabaseService::getSentenceByOriginalId(id);
    if (!self || !self->m_onOpenPlayback)
        co_return;
    PlaybackRequest request;
    request.sentence = row.value_or(sentence);
    request.context = self.data();
    // Changes made in the sheet reread this row, so its card shows the new values.
    request.onStatsChanged = [self, id] {
        detach(refreshRow(self, id), QStringLiteral("Reading a sentence failed"));
    };
    request.onDictionary = self->m_onDictionary;
    self->m_onOpenPlayback(request);
}
