#pragma once

#include "core/vocabulary/vocab_filter.h"

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AppBarChipBar;
class CardList;
class IconButton;
class QLabel;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class SearchField;
class TabAppBar;
class VocabCard;
class VocabController;
class VocabListModel;

// The Vocabulary tab: four filter chips, a search across the words, their
// meanings in every language, their definitions and forms, and the word
// cards in one column, or two from 700 px of width. The list follows
// VocabController: every load shows again with the chip and search kept.
//
// The Setting and Practice actions of the app bar appear once their
// factories are set:
//   setOnSettings([] { return new Setting; });
//   setOnPractice([] { return new VocabPracticePage; });
// Practice pushes the page and waits for it to close, then loads the words
// again and renews its badge (the number of words due for review).
class VocabularyPage : public QWidget {
    Q_OBJECT
public:
    explicit VocabularyPage(QWidget *parent = nullptr);
    ~VocabularyPage() override;

    void setOnSettings(std::function<QWidget *()> makeSettingsPage);
    void setOnPractice(std::function<QWidget *()> makePracticePage);

    // Page state, readable by tests.
    VocabFilter filter() const { return m_filter; }
    void selectFilter(VocabFilter filter);
    // The text the list is filtered by: set 250 ms after typing stops.
    const QString &query() const { return m_query; }
    const QSet<std::int64_t> &expandedIds() const { return m_expanded; }
    const QSet<std::int64_t> &revealedIds() const { return m_revealed; }
    void toggleExpanded(std::int64_t originalId);
    void toggleRevealed(std::int64_t originalId);
    QList<std::int64_t> shownIds() const;
    bool twoColumns() const;
    // The empty text, or "" while words show.
    QString emptyText() const;
    // The due count on the Practice badge; none until counted.
    std::optional<int> dueCount() const { return m_dueCount; }
    // The card showing a word, or null while it is not near the visible part.
    VocabCard *card(std::int64_t originalId) const;
    CardList *list() const { return m_list; }
    VocabListModel *model() const { return m_model; }
    SearchField *searchField() const { return m_search; }

    // Called on every change of the search field.
    void _onSearchChanged(const QString &text);
    // Filters the list by the text now, as the search timer does when it fires.
    void setQuery(const QString &query);

signals:
    void dueCountChanged();

protected:
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    class Cards;

    void buildAppBar(QVBoxLayout *layout);
    void buildChips();
    void restyle();
    void showWords();
    void updateBody();
    void followWidth();
    static QCoro::Task<> countDue(QPointer<VocabularyPage> self);
    static QCoro::Task<> runPractice(QPointer<VocabularyPage> self);

    VocabController *m_controller;
    VocabListModel *m_model;
    std::unique_ptr<Cards> m_cards;
    QSet<std::int64_t> m_expanded;
    QSet<std::int64_t> m_revealed;
    VocabFilter m_filter = VocabFilter::all;
    QString m_query;
    std::optional<int> m_dueCount;
    QTimer *m_debounce;

    std::function<QWidget *()> m_onPractice;

    TabAppBar *m_appBar;
    QLabel *m_title;
    IconButton *m_practiceButton;
    QWidget *m_band;
    SearchField *m_search;
    AppBarChipBar *m_chips;
    QStackedWidget *m_body;
    CardList *m_list;
    QLabel *m_empty;
};
