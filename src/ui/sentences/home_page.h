#pragma once

#include "core/models/sentence_model.h"

#include <QCoroTask>
#include <QMap>
#include <QWidget>
#include <functional>
#include <vector>

class AppBarChipBar;
class BusyIndicator;
class QLabel;
class RichTextLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SentenceCardAudio;
class SettingsService;
class PlayColumn;

// One sentence of the home list: question, English text with the search
// highlighted, the play column, the favourite control and the play count.
class SentenceListItem : public QWidget {
    Q_OBJECT
public:
    explicit SentenceListItem(SentenceModel sentence, QWidget *parent = nullptr);

    const SentenceModel &sentence() const;
    void setSentence(SentenceModel sentence);
    void setSearchQuery(const QString &query);
    // Rebuilds the highlighted texts when the query changed since they were built.
    void catchUpTexts();
    SentenceCardAudio *audio() const { return m_audio; }

    std::function<void()> onFavorite;
    std::function<void()> onPlayed;

    // Rich text of text with every match of query highlighted.
    static QString _buildHighlightedText(const QString &text, const QString &query, bool dark);

protected:
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void refresh();
    void refreshTexts();

    SentenceCardAudio *m_audio;
    QString m_query;
    QString m_textsQuery; // the query the shown texts were built for
    QWidget *m_questionBox;
    RichTextLabel *m_question;
    RichTextLabel *m_english;
    PlayColumn *m_play;
    QWidget *m_favorite;
    QLabel *m_favoriteIcon;
    QLabel *m_favoriteText;
    QLabel *m_playsIcon;
    QLabel *m_plays;
};

// The Sentences tab: chips, search and the sentence cards.
class Homepage : public QWidget {
    Q_OBJECT
public:
    explicit Homepage(QWidget *parent = nullptr);
    ~Homepage() override;

    // Page state, readable by tests.
    const QString &searchText() const { return m_searchText; }
    const QString &selectedTab() const { return m_selectedTab; }
    bool searchOpen() const { return m_searchOpen; }
    bool loading() const { return m_loading; }
    QList<std::int64_t> shownIds() const;
    SentenceListItem *card(std::int64_t originalId) const { return m_cards.value(originalId); }

    QCoro::Task<> _loadSentences();
    void _applyFilter();
    void _searchSentences(const QString &text);
    QStringList _categories() const;
    QStringList _orderedTabs() const;
    void _updateLocalSentence(const SentenceModel &row);
    void selectTab(const QString &tab);

signals:
    void sentencesLoaded();

protected:
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildAppBar(QVBoxLayout *layout);
    void _buildTabBar();
    void openSearch();
    void closeSearch();
    void restyle();
    void rebuildCards();
    void refreshNearViewport();
    static QCoro::Task<> loadInto(QPointer<Homepage> self);
    static QCoro::Task<> toggleFavorite(QPointer<Homepage> self, std::int64_t id);
    static QCoro::Task<> refreshRow(QPointer<Homepage> self, std::int64_t id);

    SettingsService *m_settings = nullptr;
    std::vector<SentenceModel> m_all;
    std::vector<int> m_shown;
    bool m_searchOpen = false;
    QString m_searchText;
    QString m_selectedTab = QStringLiteral("All");
    bool m_loading = true;

    QWidget *m_appBar;
    QLabel *m_title;
    QLabel *m_logo;
    QToolButton *m_searchButton;
    QLineEdit *m_searchField;
    AppBarChipBar *m_chips;
    QStackedWidget *m_body;
    BusyIndicator *m_busy;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_listHost;
    QVBoxLayout *m_list;
    QWidget *m_footer;
    QLabel *m_empty;
    QMap<std::int64_t, SentenceListItem *> m_cards;
};
