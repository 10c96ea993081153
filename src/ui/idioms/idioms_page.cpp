/*
 * Builds the Idioms tab: an app bar with a Practice button, a chip bar of three filters, and a
 * stacked body that shows either a card list or an empty-state label. Rows live in an
 * IdiomListModel that _applyFilter refills from the controller's idioms whenever the filter or
 * those idioms change. The nested Cards delegate makes, binds and measures IdiomCard widgets for
 * the CardList. Expansion is kept on the page as a set of original ids, so it survives card reuse
 * and filter changes. The Practice badge count is fetched asynchronously, and a serial makes sure
 * only the latest request is applied.
 */
#include "ui/idioms/idioms_page.h"

#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/idioms/idiom_controller.h"
#include "core/idioms/idiom_practice_service.h"
#include "ui/idioms/idiom_card.h"
#include "ui/idioms/idiom_practice_page.h"
#include "ui/overlay/overlay_host.h"
#include "ui/page/tab_app_bar.h"
#include "ui/shared/app_bar_chips.h"
#include "ui/shared/card_list.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/practice_frame.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"
#include "ui/theme/widget_palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kListMaxWidth = 960;
const QString kFooterText = QStringLiteral("New idioms are added regularly — this list is growing fast.");
} // namespace

// ------------------------------------------------------------------ cards
// Makes, binds and measures the idiom cards of the list.
class IdiomsPage::Cards : public CardListDelegate {
public:
    // Holds a raw page pointer. The page owns this delegate through m_cards, and its destructor
    // deletes the list first.
    explicit Cards(IdiomsPage *page) : m_page(page) {}

    QWidget *createCard(QWidget *parent) override { return new IdiomCard(parent); }

    // The callbacks capture the idiom's originalId and QPointers to the page and controller, not
    // the row. A tap on a card that outlives either of them does nothing, and each rebind replaces
    // all three callbacks.
    void bindCard(QWidget *card, const QModelIndex &index) override {
        auto *item = static_cast<IdiomCard *>(card);
        const IdiomModel &idiom = m_page->m_model->idiom(index.row());
        const std::int64_t id = idiom.originalId;
        QPointer<IdiomsPage> page(m_page);
        QPointer<IdiomController> controller(m_page->m_controller);
        item->onToggleExpanded = [page, id] {
            if (page)
                page->setExpanded(id, !page->isExpanded(id));
        };
        item->onCycleLearning = [controller, id] {
            if (controller)
                detach(controller->cycleLearning(id), QStringLiteral("Changing the learning status failed"));
        };
        item->onToggleFavorite = [controller, id] {
            if (controller)
                detach(controller->toggleFavorite(id), QStringLiteral("Changing the favourite failed"));
        };
        // The expanded flag is read from the page's set on every bind, so a reused card shows the
        // right state for whichever idiom it now holds.
        item->bind(idiom, m_page->isExpanded(id));
    }

    void unbindCard(QWidget *card) override { static_cast<IdiomCard *>(card)->unbind(); }

    // Gives IdiomCard::heightFor the same idiom and expanded flag that bindCard uses, so the
    // measured height matches what the bound card draws at that width.
    int heightForWidth(const QModelIndex &index, int width) const override {
        const IdiomModel &idiom = m_page->m_model->idiom(index.row());
        return IdiomCard::heightFor(idiom, m_page->isExpanded(idiom.originalId), width);
    }

    // Rows are identified by originalId, the same key the expanded set uses, rather than by row
    // index.
    qint64 rowKey(const QModelIndex &index) const override { return m_page->m_model->idiom(index.row()).originalId; }

private:
    IdiomsPage *m_page;
};

// ------------------------------------------------------------------ page

IdiomsPage::IdiomsPage(QWidget *parent)
    : QWidget(parent), m_controller(&Services::get<IdiomController>()), m_model(new IdiomListModel(this)),
      m_cards(std::make_unique<Cards>(this)) {
    // Order of construction: the app bar first, then the list wired to its delegate and model, the
    // stacked body, and the controller subscription. Last, restyle, the chips, the first fill and
    // the first badge count each run once.
    setObjectName(QStringLiteral("idiomsPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildAppBar(layout);

    m_list = new CardList;
    m_list->setObjectName(QStringLiteral("idiomList"));
    m_list->setAccessibleName(QStringLiteral("Idioms"));
    m_list->setContentMargins(kListMaxWidth, 12, 8, 8);
    // m_cards owns the delegate; the list gets only its raw pointer.
    m_list->setDelegate(m_cards.get());
    m_list->setModel(m_model);
    m_list->setFooter(new GrowingListFooter(kFooterText));

    m_empty = new QLabel(QStringLiteral("No idioms here yet"));
    m_empty->setObjectName(QStringLiteral("idiomsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    setThemeFont(m_empty, FontRole(15));

    // Index 0 is the list and index 1 the empty label; _applyFilter switches between them.
    m_body = new QStackedWidget;
    m_body->addWidget(m_list);
    m_body->addWidget(m_empty);
    layout->addWidget(new PracticeFrame(m_body), 1);

    // Each change to the controller's idioms refills the rows and recounts the badge. The page is
    // the context of the subscription.
    m_controller->idioms.onChanged(this, [this] {
        _applyFilter();
        countForBadge();
    });
    restyle();
    buildChips();
    _applyFilter();
    countForBadge();
}

// Members such as m_cards are destroyed after this body runs but before QWidget deletes its
// children. Deleting m_list here removes the cards while their delegate still exists.
IdiomsPage::~IdiomsPage() {
    // The list's cards go before the delegate that made them.
    delete m_list;
}

void IdiomsPage::buildAppBar(QVBoxLayout *layout) {
    m_title = new QLabel(QStringLiteral("Idioms"));
    m_title->setObjectName(QStringLiteral("idiomsTitle"));
    setThemeFont(m_title, FontRole(17, QFont::Bold));
    m_appBar = new TabAppBar(QStringLiteral("idioms"), m_title, new GlyphView(Icons::Book, 22, QColor(Qt::white)), 8);
    m_appBar->setTrailingMargin(12);
    // The returned button is kept so restyle can put the count badge on it.
    m_practiceButton = m_appBar->addButton(Icons::FitnessCenter, QStringLiteral("Practice"), QStringLiteral("idiomsPracticeButton"));
    // The task from openPractice is handed to detach together with a failure message.
    connect(m_practiceButton, &QAbstractButton::clicked, this,
            [this] { detach(openPractice(), QStringLiteral("Idiom practice failed")); });
    layout->addWidget(m_appBar);

    m_chips = new AppBarChipBar;
    m_chips->setObjectName(QStringLiteral("idiomsChipBar"));
    layout->addWidget(m_chips);
}

// Only forwards to the app bar, which buildAppBar has already created in the constructor.
void IdiomsPage::setOnSettings(std::function<QWidget *()> makeSettingsPage) { m_appBar->setOnSettings(std::move(makeSettingsPage)); }

// Rebuilds all three chips each time so the selected flag follows m_filter. Each callback copies
// its own filter through an init-capture, because a structured binding cannot be captured directly
// before C++20.
void IdiomsPage::buildChips() {
    const QList<std::pair<QString, IdiomFilter>> chips = {
        {QStringLiteral("All"), IdiomFilter::all},
        {QStringLiteral("Favorite"), IdiomFilter::favorite},
        {QStringLiteral("Learning"), IdiomFilter::learning},
    };
    QList<AppBarChipData> items;
    for (const auto &[label, filter] : chips)
        items.append({label, filter == m_filter, [this, filter = filter] { setFilter(filter); }});
    m_chips->setItems(items);
}

// Stores the filter, rebuilds the chips to move the selection, refills the rows and recounts.
// Choosing the current filter again still does all of it.
void IdiomsPage::setFilter(IdiomFilter filter) {
    m_filter = filter;
    buildChips();
    _applyFilter();
    countForBadge();
}

// Refills the model from the controller's current idioms and the filter. With zero rows the empty
// label replaces the list, for example under Favorite when no idiom is a favourite. layoutNow then
// lays the list out at once.
void IdiomsPage::_applyFilter() {
    m_model->setRows(m_controller->idioms(), m_filter);
    m_body->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget *>(m_empty) : m_list);
    m_list->layoutNow();
}

// Returns early when the set already matches the request, for example when expanding an id that is
// already expanded. Otherwise the set changes first, because rebinding and measuring the row read
// isExpanded.
void IdiomsPage::setExpanded(std::int64_t originalId, bool expanded) {
    if (expanded == m_expanded.contains(originalId))
        return;
    if (expanded)
        m_expanded.insert(originalId);
    else
        m_expanded.remove(originalId);
    // The row is measured and bound again.
    m_model->touch(m_model->rowOf(originalId));
    m_list->layoutNow();
}

// Ids in the model's current row order, that is, after filtering.
QList<std::int64_t> IdiomsPage::shownIds() const {
    QList<std::int64_t> out;
    for (const IdiomModel &m : m_model->rows())
        out << m.originalId;
    return out;
}

// Searches only the cards the list currently holds and skips unbound ones. An idiom whose row has
// no bound card returns null.
IdiomCard *IdiomsPage::card(std::int64_t originalId) const {
    for (QWidget *w : m_list->cards()) {
        auto *item = static_cast<IdiomCard *>(w);
        if (item->isBound() && item->idiom().originalId == originalId)
            return item;
    }
    return nullptr;
}

// Each call starts a new count. The QPointer lets the coroutine notice if the page is deleted
// while it waits.
void IdiomsPage::countForBadge() { detach(countInto(QPointer<IdiomsPage>(this)), QStringLiteral("Counting idioms in learning failed")); }

// The serial is bumped before the await. For example, call A takes serial 1 and call B takes
// serial 2; if A finishes after B, 1 differs from 2 and A returns without touching the badge.
QCoro::Task<> IdiomsPage::countInto(QPointer<IdiomsPage> self) {
    // Only the latest count is shown, whichever finishes first.
    const quint64 serial = ++self->m_countSerial;
    // Stays empty when the service throws, so the badge is cleared rather than left showing an
    // older count.
    std::optional<int> count;
    try {
        count = co_await IdiomPracticeService::learningCount();
    } catch (const std::exception &) {
        // Without a count the button shows no badge.
    }
    // The pointer is checked first because the page may have been deleted during the await.
    if (!self || serial != self->m_countSerial)
        co_return;
    self->m_practiceCount = count;
    self->restyle();
    emit self->practiceCountChanged();
}

// Forwards to a static coroutine with a QPointer, so the code after each await checks that the
// page still exists instead of using this.
QCoro::Task<> IdiomsPage::openPractice() { return runPractice(QPointer<IdiomsPage>(this)); }

// pushAndWait resumes only after the practice page closes. The page is checked after each await
// before the controller reloads and the badge is recounted.
QCoro::Task<> IdiomsPage::runPractice(QPointer<IdiomsPage> self) {
    co_await Navigator::pushAndWait(self.data(), new IdiomPracticePage);
    if (!self)
        co_return;
    co_await self->m_controller->load();
    if (!self)
        co_return;
    self->countForBadge();
}

void IdiomsPage::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    // Only colours: the texts keep their theme fonts by themselves.
    if (e->type() == QEvent::PaletteChange)
        restyle();
}

// Sets the practice background on the stack and on the list viewport, the muted colour on the
// empty label, and the current count on the Practice button. An empty optional is passed to
// showCount as it is.
void IdiomsPage::restyle() {
    const PracticeTheme t(this);
    for (QWidget *w : {static_cast<QWidget *>(m_body), m_list->viewport()})
        setBackground(w, t.practiceBg());
    setTextColor(m_empty, t.mutedText());
    TabAppBar::showCount(m_practiceButton, m_practiceCount);
}
