#include "support/test_main.h"
#include "ui/shared/card_list.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Rows with an id and a height; the key is the id, so a row keeps its card
// and its measured height when rows move.
class Rows : public QAbstractListModel {
public:
    struct Row {
        qint64 id;
        int height;
    };
    std::vector<Row> rows;

    int rowCount(const QModelIndex & = {}) const override { return int(rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(rows[index.row()].id) : QVariant();
    }
    void reset(std::vector<Row> r) {
        beginResetModel();
        rows = std::move(r);
        endResetModel();
    }
    void setHeight(int row, int height) {
        rows[row].height = height;
        emit dataChanged(index(row), index(row));
    }
};

// A card with two buttons, named after the row it shows.
class Card : public QWidget {
public:
    explicit Card(QWidget *parent) : QWidget(parent) {
        first = new QPushButton(QStringLiteral("first"), this);
        second = new QPushButton(QStringLiteral("second"), this);
        auto *l = new QVBoxLayout(this);
        l->addWidget(first);
        l->addWidget(second);
    }
    qint64 id = -1;
    QPushButton *first;
    QPushButton *second;
    // A card that measures itself reports this height once it is over 0.
    int own = 0;
    bool hasHeightForWidth() const override { return own > 0; }
    int heightForWidth(int) const override { return own; }
};

class Cards : public CardListDelegate {
public:
    explicit Cards(Rows &rows) : m_rows(rows) {}
    int created = 0;
    mutable int measured = 0;
    // What a card learns of its row when bound (none: it does not measure itself).
    QHash<qint64, int> ownHeights;

    QWidget *createCard(QWidget *parent) override {
        ++created;
        return new Card(parent);
    }
    void bindCard(QWidget *card, const QModelIndex &index) override {
        auto *c = static_cast<Card *>(card);
        c->id = m_rows.rows[index.row()].id;
        c->own = ownHeights.value(c->id);
        c->setObjectName(QStringLiteral("card%1").arg(c->id));
    }
    void unbindCard(QWidget *card) override { static_cast<Card *>(card)->id = -1; }
    int heightForWidth(const QModelIndex &index, int) const override {
        ++measured;
        return m_rows.rows[index.row()].height;
    }
    qint64 rowKey(const QModelIndex &index) const override { return m_rows.rows[index.row()].id; }

private:
    Rows &m_rows;
};

std::vector<Rows::Row> rowsOf(int count, int height = 100) {
    std::vector<Rows::Row> out;
    for (int i = 0; i < count; ++i)
        out.push_back({i, height});
    return out;
}

Card *cardOf(CardList &list, int row) { return static_cast<Card *>(list.cardForRow(row)); }
} // namespace

class TestCardList : public QObject {
    Q_OBJECT

    // A window with a button before and after the list, as a page has.
    struct Window {
        QWidget window;
        QPushButton *before;
        CardList *list;
        QPushButton *after;
        Rows rows;
        Cards cards{rows};

        explicit Window(int count, int height = 100) {
            rows.rows = rowsOf(count, height);
            auto *l = new QVBoxLayout(&window);
            before = new QPushButton(QStringLiteral("before"));
            list = new CardList;
            after = new QPushButton(QStringLiteral("after"));
            l->addWidget(before);
            l->addWidget(list, 1);
            l->addWidget(after);
            list->setContentMargins(0, 0, 0, 0);
            list->setDelegate(&cards);
            list->setModel(&rows);
            window.resize(400, 600);
            window.show();
            QApplication::setActiveWindow(&window);
        }
    };

private slots:
    void onlyRowsNearTheViewHaveCards() {
        Window w(10000);
        const int vh = w.list->viewport()->height();
        // Ten thousand rows: shown with a screenful of cards and measures, not ten thousand.
        QVERIFY(w.cards.created <= vh / 100 * 3);
        QVERIFY(w.cards.measured <= vh / 100 * 3);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QVERIFY(cardOf(*w.list, 0));
        QVERIFY(!cardOf(*w.list, 500));
        QCOMPARE(w.list->rowRect(0), QRect(0, 0, w.list->viewport()->width(), 100));

        // Scrolling far shows the rows there on reused cards.
        const int created = w.cards.created;
        w.list->scrollToRow(5000);
        Card *card = cardOf(*w.list, 5000);
        QVERIFY(card);
        QCOMPARE(card->id, 5000);
        QVERIFY(card->isVisible());
        QVERIFY(!cardOf(*w.list, 0));
        QVERIFY(w.cards.created <= std::max(created, vh / 100 * 3));
        const QRect r = w.list->rowRect(5000);
        QVERIFY(r.top() >= 0 && r.bottom() < vh);
        QCOMPARE(card->geometry(), r);

        // While idle the list learns every height, so the scroll range is exact.
        QTRY_COMPARE_WITH_TIMEOUT(w.list->measuredRowCount(), 10000, 20000);
        QCOMPARE(w.list->verticalScrollBar()->maximum(), 10000 * 100 - vh);
    }

    // A list on a tab not shown yet makes no cards: each would be polished
    // and kept in memory for nothing. Shown, it has them at once.
    void aHiddenListMakesCardsWhenShown() {
        QStackedWidget stack;
        stack.addWidget(new QWidget);
        Rows rows;
        Cards cards{rows};
        auto *list = new CardList;
        stack.addWidget(list);
        list->setDelegate(&cards);
        list->setModel(&rows);
        stack.resize(400, 600);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        rows.reset(rowsOf(50));
        QTest::qWait(50);
        QCOMPARE(cards.created, 0);
        stack.setCurrentIndex(1);
        QVERIFY(cardOf(*list, 0));
        QVERIFY(cardOf(*list, 0)->isVisible());
    }

    void rowsKeepTheirCardAndHeightAcrossResets() {
        Window w(50);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        Card *third = cardOf(*w.list, 2);
        QCOMPARE(third->id, 2);
        const int measured = w.cards.measured;
        // Filtering the first two rows away: row 2 moves to the top on the same card,
        // measured heights are kept.
        auto rows = w.rows.rows;
        rows.erase(rows.begin(), rows.begin() + 2);
        w.rows.reset(rows);
        QCOMPARE(cardOf(*w.list, 0), third);
        QCOMPARE(third->geometry().top(), 0);
        QCOMPARE(w.cards.measured, measured);

        // A changed row is measured again; the rows below it move.
        w.rows.setHeight(0, 250);
        QCOMPARE(third->height(), 250);
        QCOMPARE(w.list->rowRect(1).top(), 250);
        QCOMPARE(cardOf(*w.list, 1)->geometry().top(), 250);
    }

    // A card that measures itself has the last word for its row: bound with
    // another height than the row was measured at, or growing later without
    // the model saying so, it pushes the rows below.
    void cardsThatMeasureThemselvesSizeTheirRow() {
        Window w(30);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.cards.ownHeights = {{0, 160}, {2, 40}};
        w.rows.reset(rowsOf(30)); // binds every card again; the measures are kept
        QCOMPARE(w.list->rowRect(0).height(), 160);
        QCOMPARE(w.list->rowRect(1).top(), 160);
        QCOMPARE(w.list->rowRect(2).height(), 40);
        QCOMPARE(w.list->rowRect(3).top(), 300);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(cardOf(*w.list, row)->geometry(), w.list->rowRect(row));

        Card *first = cardOf(*w.list, 0);
        first->own = 220;
        first->updateGeometry();
        QTRY_COMPARE(w.list->rowRect(0).height(), 220);
        QCOMPARE(first->height(), 220);
        QCOMPARE(cardOf(*w.list, 1)->geometry().top(), 220);
        // The scroll range follows: the last row still ends at the bottom.
        QTRY_COMPARE(w.list->measuredRowCount(), 30);
        w.list->verticalScrollBar()->setValue(w.list->verticalScrollBar()->maximum());
        QCOMPARE(w.list->rowRect(29).bottom(), w.list->viewport()->height() - 1);
    }

    void topRowStaysPutWhenRowsAboveChange() {
        Window w(200);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QTRY_COMPARE(w.list->measuredRowCount(), 200);
        w.list->verticalScrollBar()->setValue(100 * 100 + 30); // row 100, 30 px into it
        QCOMPARE(w.list->rowRect(100).top(), -30);
        // Every row above doubles in height; the rows on screen must not jump.
        for (auto &r : w.rows.rows)
            r.height = 200;
        w.list->invalidateHeights();
        w.list->layoutNow();
        QCOMPARE(w.list->rowRect(100).top(), -30);
        QCOMPARE(cardOf(*w.list, 100)->geometry().top(), -30);
    }

    void tabWalksCardsInRowOrderAndLeaves() {
        Window w(40);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // Cards made after the window's other widgets still come between them.
        w.before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cardOf(*w.list, 0)->first);
        QList<QString> seen;
        for (int i = 0; i < 80; ++i) {
            QWidget *f = QApplication::focusWidget();
            auto *card = static_cast<Card *>(f->parentWidget());
            seen << QStringLiteral("%1.%2").arg(card->id).arg(f == card->first ? 1 : 2);
            // The focused control is scrolled into view.
            const QRect r(f->mapTo(w.list->viewport(), QPoint(0, 0)), f->size());
            QVERIFY2(w.list->viewport()->rect().contains(r), qPrintable(seen.last()));
            QTest::keyClick(f, Qt::Key_Tab);
        }
        QCOMPARE(seen.first(), "0.1");
        QCOMPARE(seen[1], "0.2");
        QCOMPARE(seen[2], "1.1");
        QCOMPARE(seen.last(), "39.2");
        QCOMPARE(QApplication::focusWidget(), w.after);
        // Back into the list: the last card's last control, then backwards.
        QTest::keyClick(w.after, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), cardOf(*w.list, 39)->second);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), cardOf(*w.list, 39)->first);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), cardOf(*w.list, 38)->second);
    }

    void focusedCardIsNotReusedWhileScrolledAway() {
        Window w(500);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        Card *card = cardOf(*w.list, 1);
        card->second->setFocus(Qt::TabFocusReason);
        w.list->scrollToRow(400);
        QCOMPARE(cardOf(*w.list, 1), card);
        QCOMPARE(card->id, 1);
        QVERIFY(card->second->hasFocus());
        // Tab goes on from the focused card, not from the visible part.
        QTest::keyClick(card->second, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cardOf(*w.list, 2)->first);
    }

    void emptyListPassesTheFocusOn() {
        Window w(0);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.after);
    }
};

QUILLET_TEST_MAIN(TestCardList)
#include "tst_shared_card_list.moc"
