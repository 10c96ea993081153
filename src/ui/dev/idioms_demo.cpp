/*
 * Builds a throw-away idiom database and drives the Idioms tab or the idiom practice page to one
 * named screen. prepare points the app's folders at a static temporary directory, registers the
 * store, settings and IdiomController with the service locator, and seeds idioms with some marked
 * learning, learned or favourite. show either acts on the Idioms tab already in the window or
 * pushes an IdiomPracticePage and steers its model through setup, session start and grading using
 * the two answer helpers. show relies on the seeded data and registered controller, so prepare
 * must finish first.
 */
#include "ui/dev/idioms_demo.h"

#include "core/base/app_paths.h"
#include "core/base/service_locator.h"
#include "core/content/app_idioms.h"
#include "core/idioms/idiom_controller.h"
#include "core/idioms/idiom_practice_model.h"
#include "core/idioms/idiom_service.h"
#include "core/models/database_service.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "ui/idioms/idiom_practice_page.h"
#include "ui/idioms/idioms_page.h"
#include "ui/overlay/overlay_host.h"
#include "ui/theme/app_theme.h"

#include <QPointer>
#include <QTemporaryDir>

namespace IdiomsDemo {
namespace {
using Mode = IdiomPracticeModel::Mode;

// Turns a state name into a card kind, e.g. "meaning" to IdiomMode::meaningMcq; every other state
// gives nullopt, which show takes as nothing more to drive.
std::optional<IdiomMode> modeFor(const QString &state) {
    // Static, so the table is built on the first call and reused.
    static const QHash<QString, IdiomMode> modes = {
        {QStringLiteral("flashcard"), IdiomMode::flashcard},
        {QStringLiteral("meaning"), IdiomMode::meaningMcq},
        {QStringLiteral("idiom"), IdiomMode::idiomMcq},
        {QStringLiteral("context"), IdiomMode::context},
    };
    if (modes.contains(state))
        return modes.value(state);
    return std::nullopt;
}

// Picks a wrong option of a choice card, or turns a flashcard.
void answerWrong(IdiomPracticeModel &m) {
    const auto *card = m.currentCard();
    // A card without mcq is a flashcard, where revealing is the only answer.
    if (!card->mcq) {
        m.reveal();
        return;
    }
    // The comparison ignores case, so an option differing from the answer only in case is not
    // taken as wrong; if every option matches, nothing is picked.
    for (const QString &o : card->mcq->options)
        if (o.compare(card->mcq->answer, Qt::CaseInsensitive) != 0) {
            m.pick(o);
            return;
        }
}

// The counterpart of answerWrong: picks the stored answer on a choice card, turns a flashcard.
void answerRight(IdiomPracticeModel &m) {
    const auto *card = m.currentCard();
    if (card->mcq)
        m.pick(card->mcq->answer);
    else
        m.reveal();
}
} // namespace

QStringList states() {
    return {QStringLiteral("tab"),   QStringLiteral("open"),    QStringLiteral("setup"),
            QStringLiteral("flashcard"), QStringLiteral("meaning"), QStringLiteral("idiom"),
            QStringLiteral("context"), QStringLiteral("summary"), QStringLiteral("empty")};
}

QCoro::Task<> prepare() {
    // Static so the directory outlives prepare; a local one would be deleted on return while the
    // app still writes there.
    static QTemporaryDir root;
    AppPaths::overrideRoot(root.path());
    auto &store = Services::put(co_await KeyValueStore::openDefault());
    auto &settings = Services::put(std::make_unique<SettingsService>(store));
    // The window takes its theme from the settings: keep the one asked for.
    const ThemeSettings &theme = AppTheme::instance().settings();
    settings.darkMode.set(theme.darkMode);
    settings.fontFamily.set(theme.fontFamily);
    settings.fontSizeMultiplier.set(theme.textScale);
    co_await DatabaseService::initialize();
    co_await IdiomService::seedIdioms(appIdioms());
    // Ids 2, 5 and 9 go to learning, 3 to learned; 1, 3 and 7 are flipped to favourite, so id 3 is
    // both. Running prepare again on the same root would flip them back.
    for (std::int64_t id : {2, 5, 9})
        co_await IdiomService::setLearningStatus(id, LearningStatus::learning);
    co_await IdiomService::setLearningStatus(3, LearningStatus::learned);
    for (std::int64_t id : {1, 3, 7})
        co_await IdiomService::toggleFavorite(id);
    Services::put(std::make_unique<IdiomController>());
}

QCoro::Task<> show(const QWidget *context, QString state, bool reveal) {
    // Neither state pushes a page; both act on the IdiomsPage already in the window.
    if (state == QStringLiteral("tab") || state == QStringLiteral("open")) {
        // If the window holds no IdiomsPage, "open" does nothing.
        if (auto *tab = context->window()->findChild<IdiomsPage *>(); tab && state == QStringLiteral("open"))
            tab->setExpanded(1, true);
        co_return;
    }
    // The QPointer turns null if the page is destroyed during an await; each later step checks it,
    // since the raw model pointer m belongs to the page.
    QPointer<IdiomPracticePage> page = new IdiomPracticePage;
    Navigator::push(context, page);
    IdiomPracticeModel *m = page->model();
    co_await m->_loadSetup();
    if (!page || state == QStringLiteral("setup"))
        co_return;
    if (state == QStringLiteral("empty")) {
        // A session over no idioms: what a learner sees before any are stored.
        for (const auto &row : co_await IdiomService::getAllIdioms())
            DatabaseService::handle().writeTxn([&] { DatabaseService::handle().idiomModels().remove(row.id); });
        co_await m->_startSession();
        co_return;
    }
    if (state == QStringLiteral("summary")) {
        co_await m->_startSession();
        // The first eight grades follow pattern[i % 6]: good, again, easy, hard, good, easy, then
        // i = 6 gives good and i = 7 again; later cards get good.
        const IdiomGrade pattern[] = {IdiomGrade::good, IdiomGrade::again, IdiomGrade::easy, IdiomGrade::hard,
                                      IdiomGrade::good, IdiomGrade::easy};
        // Stops once the model leaves the session phase, when the page goes, or after 40 cards at
        // most.
        for (int i = 0; page && m->phase() == IdiomPracticeModel::Phase::session && i < 40; ++i) {
            // The third card is answered wrong, so the summary includes a mistake.
            if (i == 2)
                answerWrong(*m);
            else
                answerRight(*m);
            co_await m->_grade(i < 8 ? pattern[i % 6] : IdiomGrade::good);
        }
        co_return;
    }
    const auto mode = modeFor(state);
    if (!mode)
        co_return;
    // The mode is set before the session starts so the cards drawn are of that kind.
    m->setMode(*mode);
    co_await m->_startSession();
    // No card, no answer; with reveal, answerWrong picks a wrong option or turns the flashcard.
    if (page && reveal && m->currentCard())
        answerWrong(*m);
}

} // namespace IdiomsDemo
