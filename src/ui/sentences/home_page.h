#pragma once

#include "core/models/sentence_model.h"
#include "ui/sentences/sentence_list_item.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppBarChipBar;
class BusyIndicator;
class CardList;
class IconButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class SearchField;
class SentenceListModel;
class SettingsService;
class TabAppBar;

// What the playback sheet gets from the Sentences tab when a card's tune
// button opens it: the sentence's file is loaded on the shared player and
// paused at its start.
struct PlaybackRequest {
    // The sentence's row as stored now.
    SentenceModel sentence;
    // For sheets and dialogs opened over the tab.
    QPointer<QWidget> context;
    // Run after the sheet counted a play: the card's count follows.
    std::function<void()> onStatsChanged;
    // The tab's dictionary action for a word, run over the given view; empty while none is set.
    std::function<QCoro::Task<>(QWidget *context, QString word)> onDictionary;
};

// The Sentences tab: chips, search and the sentence cards.
//
// The Setting and Practice actions of the app bar and the cards' tune
// button appear once their callbacks are set:
//   setOnSettings([] { return new Setting; });
//   setOnPractice([](std::vector<SentenceModel> shown) { return new SentencePracticePage(std::move(shown)); });
//   setOnOpenPlayback([](const PlaybackRequest &r) { showPlaybackControlModal(r.context, r.sentence, ...); });
//   setOnDictionary(&showDictionaryModal);
class Homepage : public QWidget {
    Q_OBJECT
public:
    explicit Homepage(QWidget *parent = nullptr);
    ~Homepage() override;

    // The leading "Setting" button pushes the page the factory makes.
    void setOnSettings(std::function<QWidget *()> makeSettingsPage);
    // The "Practice" button stops the shared player and pushes the page made
    // for the shown sentences; when that page closes, its badge (the number of
    // sentences due for review) is counted again.
    void setOnPractice(std::function<QWidget *(std::vector<SentenceModel> shown)> makePracticePage);
    // The tune button of a card whose audio is stored: loads and pauses the
    // file, then hands the fresh row to the opener.
    void setOnOpenPlayback(std::function<void(const PlaybackRequest &)> openSheet);
    // Handed to the playback sheet as its dictionary action.
    void setOnDictionary(std::function<QCoro::Task<>(QWidget *context, QString word)> lookUp);

    // Page state, readable by tests.
    const QString &searchText() const { return m_searchText; }
    const QString &selectedTab() const { return m_selectedTab; }
    bool searchOpen() const { return m_searchOpen; }
    bool loading() const { return m_loading; }
    QList<std::int64_t> shownIds() const;
    // The card showing a sentence, or null while it is not near the visible part.
    SentenceListItem *card(std::int64_t originalId) const;
    CardList *list() const { return m_list; }
    // The due count on the Practice badge; none until counted.
    std::optional<int> dueCount() const { return m_dueCount; }

    QCoro::Task<> _loadSentences();
    void _applyFilter();
    void _searchSentences(const QString &text);
    QStringList _categories() const;
    QStringList _orderedTabs() const;
    void _updateLocalSentence(const SentenceModel &row);
    void selectTab(const QString &tab);

signals:
    void sentencesLoaded();
    void dueCountChanged();

protected:
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    class Cards;

    void buildAppBar(QVBoxLayout *layout);
    void _buildTabBar();
    void openSearch();
    void closeSearch();
    void restyle();
    bool tuneAvailable() const { return bool(m_onOpenPlayback); }
    static QCoro::Task<> loadInto(QPointer<Homepage> self);
    static QCoro::Task<> toggleFavorite(QPointer<Homepage> self, std::int64_t id);
    static QCoro::Task<> refreshRow(QPointer<Homepage> self, std::int64_t id);
    static QCoro::Task<> countDue(QPointer<Homepage> self);
    static QCoro::Task<> runPractice(QPointer<Homepage> self);
    static QCoro::Task<> openPlayback(QPointer<Homepage> self, SentenceModel sentence);

    SettingsService *m_settings = nullptr;
    SentenceListModel *m_model;
    std::unique_ptr<Cards> m_cards;
    bool m_searchOpen = false;
    bool m_closingSearch = false;
    QString m_searchText;
    QString m_filteredText; // the search text the cards were last measured for
    QString m_selectedTab = QStringLiteral("All");
    bool m_loading = true;
    std::optional<int> m_dueCount;

    std::function<QWidget *(std::vector<SentenceModel>)> m_onPractice;
    std::function<void(const PlaybackRequest &)> m_onOpenPlayback;
    std::function<QCoro::Task<>(QWidget *, QString)> m_onDictionary;

    TabAppBar *m_appBar;
    QLabel *m_title;
    IconButton *m_practiceButton;
    IconButton *m_searchButton;
    SearchField *m_searchField;
    AppBarChipBar *m_chips;
    QStackedWidget *m_body;
    BusyIndicator *m_busy;
    CardList *m_list;
    QLabel *m_empty;
};
