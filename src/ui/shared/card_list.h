#pragma once

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <vector>

class QTimer;

// How a page turns its rows into cards for a CardList.
class CardListDelegate {
public:
    virtual ~CardListDelegate() = default;
    // A new card. The list owns it and reuses it for other rows.
    virtual QWidget *createCard(QWidget *parent) = 0;
    // Shows the row on the card, which may have shown another row before.
    virtual void bindCard(QWidget *card, const QModelIndex &index) = 0;
    // The card stops showing its row (scrolled far away, filtered out) and
    // waits hidden for reuse: drop what ties it to the row.
    virtual void unbindCard(QWidget *card) { Q_UNUSED(card) }
    // The row's card height for a card width, computed without a widget. The
    // list asks only for rows near the visible part at once, and for the rest
    // a slice at a time while the event loop is idle; it keeps every answer
    // per row and width until the row changes or invalidateHeights().
    // A card whose hasHeightForWidth() is true has the last word for its row:
    // its own heightForWidth() is taken when it is bound and whenever it calls
    // updateGeometry(), so state made or learnt while binding (and any later
    // change the model does not signal) still sizes the row.
    virtual int heightForWidth(const QModelIndex &index, int width) const = 0;
    // A row's identity across filtering and model resets: cached heights and
    // the card that shows a row follow it. The row number by default.
    virtual qint64 rowKey(const QModelIndex &index) const;
};

// A vertical list of cards that stays fast at any length: rows come from a
// one-column model, and only the rows near the visible part have a card, a
// real widget whose buttons, hover, focus marks and accessible names work as
// anywhere else. Cards are reused as the list scrolls.
//
//     auto *list = new CardList;
//     list->setDelegate(&myDelegate);      // makes, binds and measures cards
//     list->setModel(&myModel);            // a QAbstractListModel of the rows
//     list->setFooter(new GrowingListFooter(text));
//
// Model signals keep the list current: a reset, inserted, removed or moved
// rows re-read the row keys (heights are kept per key), and dataChanged()
// measures and binds the changed rows again. When a card's look depends on
// something outside the model (a search text), call invalidateHeights().
//
// Keyboard: the list is one Tab stop. Tab enters the first visible card,
// walks each card's controls and then the next card's (scrolling it into
// view), and leaves after the last row. Controls on cards therefore take
// Qt::ClickFocus; the list strips Qt::TabFocus from every card it makes.
class CardList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CardList(QWidget *parent = nullptr);
    ~CardList() override;

    // Set the delegate first; neither is owned.
    void setDelegate(CardListDelegate *delegate);
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return m_model; }
    // A widget under the last card, owned by the list; sized by heightForWidth().
    void setFooter(QWidget *footer);
    QWidget *footer() const { return m_footer; }
    // Cards are centred and at most maxWidth wide (0: no limit), at least
    // minSide from either edge; top and bottom are the space above the first
    // card and below the footer.
    void setContentMargins(int maxWidth, int minSide, int top, int bottom);

    // The card showing a row, or null when the row is not near the visible part.
    QWidget *cardForRow(int row) const;
    int rowOfCard(const QWidget *card) const;
    // The cards showing rows, in row order.
    QList<QWidget *> cards() const;
    // A row's place in viewport coordinates; rows not measured yet have an
    // estimated height until they come near.
    QRect rowRect(int row) const;
    void scrollToRow(int row);
    int rowCount() const { return int(m_rows.size()); }
    // Rows whose height is known for the current width.
    int measuredRowCount() const;

    // Measure every row again (their look depends on something outside the
    // model); rows near the visible part at once, the rest when idle.
    void invalidateHeights();
    // Lays out and binds now instead of at the next event-loop turn.
    void layoutNow();

protected:
    bool viewportEvent(QEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *e) override;

private:
    struct Row {
        qint64 key;
        int height;
        bool fresh; // measured for the current width and generation
    };
    struct Measured {
        int width;
        quint32 generation;
        int height;
    };

    void resetRows();
    void onDataChanged(const QModelIndex &from, const QModelIndex &to);
    void requestLayout();
    void layoutCards();
    void measure(int row);
    void measureWhileIdle();
    void recomputeTops();
    int estimate() const;
    int cardWidth() const;
    int cardLeft() const;
    int footerHeight() const;
    int contentHeight() const;
    int rowAtContentY(int y) const;
    void bindVisible(int scroll);
    // Takes the bound card's own height for its row when it reports one;
    // true when the row's height changed.
    bool followCard(QWidget *card, int row);
    bool followBoundCards();
    void releaseCard(QWidget *card);
    QWidget *takeCard();
    int rowOfKey(qint64 key) const;
    QWidget *focusedCard() const;
    QList<QWidget *> focusItems(QWidget *card) const;
    bool focusRow(int row, bool next);
    // Focuses the first row from row on (onwards, or backwards when !next)
    // whose card has a control; false when none is near.
    bool focusFirstRowFrom(int row, bool next);
    void ensureFocusVisible();

    CardListDelegate *m_delegate = nullptr;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_modelConnections;
    QWidget *m_footer = nullptr;
    int m_maxWidth = 0, m_minSide = 12, m_top = 8, m_bottom = 0;

    std::vector<Row> m_rows;
    std::vector<int> m_tops{0}; // row i spans [m_tops[i], m_tops[i + 1]) below the top margin
    bool m_topsDirty = false;
    QHash<qint64, int> m_rowOfKey;
    QHash<qint64, Measured> m_heights;
    quint32 m_generation = 0;
    int m_width = -1;
    qint64 m_measuredSum = 0;
    int m_measuredCount = 0;
    int m_idleCursor = 0;
    QTimer *m_idle;
    QTimer *m_deferred;

    QHash<qint64, QWidget *> m_bound;
    QHash<const QWidget *, qint64> m_keyOfCard;
    QList<QWidget *> m_pool;
    QSet<qint64> m_rebind;
    bool m_rebindAll = false;
    bool m_inLayout = false;
};
