#pragma once

#include "core/idioms/idiom_list_model.h"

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
class IdiomCard;
class IdiomController;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class TabAppBar;

// The Idioms tab: the chips "All", "Favorite" and "Learning" over the idiom
// cards, the Practice action with the number of idioms in learning, and the
// Setting action once its page factory is set:
//   setOnSettings([] { return new Setting; });
// Everything shown comes from the registered IdiomController.
class IdiomsPage : public QWidget {
    Q_OBJECT
public:
    explicit IdiomsPage(QWidget *parent = nullptr);
    ~IdiomsPage() override;

    // The leading "Setting" button pushes the page the factory makes.
    void setOnSettings(std::function<QWidget *()> makeSettingsPage);

    IdiomFilter filter() const { return m_filter; }
    void setFilter(IdiomFilter filter);
    QList<std::int64_t> shownIds() const;
    // The card showing an idiom, or null while it is not near the visible part.
    IdiomCard *card(std::int64_t originalId) const;
    CardList *list() const { return m_list; }
    // The count on the Practice badge; none until counted (or when it could not be).
    std::optional<int> practiceCount() const { return m_practiceCount; }
    bool isExpanded(std::int64_t originalId) const { return m_expanded.contains(originalId); }
    void setExpanded(std::int64_t originalId, bool expanded);

    // Pushes idiom practice, waits for it to close, reloads the list and
    // counts the badge again.
    QCoro::Task<> openPractice();

signals:
    void practiceCountChanged();

protected:
    void changeEvent(QEvent *e) override;

private:
    class Cards;

    void buildAppBar(QVBoxLayout *layout);
    void buildChips();
    void restyle();
    void _applyFilter();
    void countForBadge();
    static QCoro::Task<> countInto(QPointer<IdiomsPage> self);
    static QCoro::Task<> runPractice(QPointer<IdiomsPage> self);

    IdiomController *m_controller;
    IdiomListModel *m_model;
    std::unique_ptr<Cards> m_cards;
    IdiomFilter m_filter = IdiomFilter::all;
    QSet<std::int64_t> m_expanded;
    std::optional<int> m_practiceCount;
    quint64 m_countSerial = 0;

    TabAppBar *m_appBar;
    QLabel *m_title;
    IconButton *m_practiceButton;
    AppBarChipBar *m_chips;
    QStackedWidget *m_body;
    CardList *m_list;
    QLabel *m_empty;
};
