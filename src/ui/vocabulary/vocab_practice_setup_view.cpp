/*
 * Builds the setup screen: the due banner, pool chips, either the word-count choice or the
 * struggled-word checklist, the mode tiles, the start button and the progress card. The content
 * widget sits in a holder that stays inside the scroll area. Each control writes its choice to the
 * model, and the model's setupChanged signal calls rebuild. rebuild builds new content, swaps it
 * in, keeps the scroll position and moves the focus to the control with the same focus key. Focus
 * keys are strings such as "pool:3" or "word:42", stored as a widget property by setFocusKey.
 */
#include "ui/vocabulary/vocab_practice_setup_view.h"

#include "core/base/detach.h"
#include "core/base/ecma_text.h"
#include "ui/shared/bar_chart.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/choice_chip.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/flow_layout.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/ink.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_label.h"
#include "ui/shared/practice_mode_tile.h"
#include "ui/shared/practice_outlined_button.h"
#include "ui/shared/segmented_button.h"
#include "ui/shared/setup_tile.h"
#include "ui/shared/text_paragraph.h"
#include "ui/shared/tinted_box.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Where the keyboard was, so that the rebuilt screen can put it back.
const char *kFocusKey = "setupFocusKey";

// The key must stay the same across rebuilds for the same choice. rebuild matches on it to move
// the focus to the new copy of a control.
void setFocusKey(QWidget *w, const QString &key) { w->setProperty(kFocusKey, key); }

// One ticked or unticked struggled word: the box, the headword and its translation.
class CheckRow : public QAbstractButton {
public:
    // A checkable button drawn by hand. The model listens to toggled, and the row's checked state
    // comes from the caller.
    CheckRow(const QString &title, const QString &subtitle, bool checked, QWidget *parent = nullptr)
        : QAbstractButton(parent), m_subtitle(subtitle) {
        setText(title);
        setAccessibleName(title);
        setCheckable(true);
        setChecked(checked);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Height is the title line, plus the subtitle line and 2 px when there is a subtitle, plus 14
    // px of padding, rounded up to at least 40. With a 20 px title and a 17 px subtitle that gives
    // 53; a 20 px title alone gives 34, so the row is 40.
    QSize sizeHint() const override {
        const QFontMetricsF title(titleFont()), sub(subtitleFont());
        const double h = title.height() + (m_subtitle.isEmpty() ? 0 : sub.height() + 2) + 14;
        return {200, int(std::ceil(std::max(40.0, h)))};
    }

protected:
    // Draws a light accent wash on hover, a 24 px checkbox 4 px in from the left, and the text
    // block centred vertically, starting 14 px right of the box and ending 6 px from the edge.
    // Both lines are elided to that width, and the focus ring shows only when showsFocusRing
    // allows it.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(t.practiceAccent(), 14));
            p.drawRoundedRect(r, 8, 8);
        }
        const QRectF box(r.left() + 4, r.center().y() - 12, 24, 24);
        Icons::paint(p, box, isChecked() ? Icons::CheckBox : Icons::CheckBoxBlank,
                     isChecked() ? t.practiceAccent() : t.mutedText());
        const QFontMetricsF tf(titleFont()), sf(subtitleFont());
        const double textH = tf.height() + (m_subtitle.isEmpty() ? 0 : sf.height() + 2);
        double y = r.center().y() - textH / 2;
        const double x = box.right() + 14;
        const double w = r.right() - x - 6;
        p.setFont(titleFont());
        p.setPen(t.headingText());
        p.drawText(QRectF(x, y, w, tf.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   tf.elidedText(text(), Qt::ElideRight, w));
        if (!m_subtitle.isEmpty()) {
            y += tf.height() + 2;
            p.setFont(subtitleFont());
            p.setPen(t.mutedText());
            // A Persian or Arabic translation reads from the right.
            QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
            option.setTextDirection(TextParagraph::directionOf(m_subtitle));
            option.setWrapMode(QTextOption::NoWrap);
            p.drawText(QRectF(x, y, w, sf.height()), sf.elidedText(m_subtitle, Qt::ElideRight, w), option);
        }
        if (showsFocusRing(this)) {
            p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
        }
    }
    // Enter clicks the row through clickOnEnter; every other key, Space included, goes to
    // QAbstractButton.
    void keyPressEvent(QKeyEvent *e) override {
        if (!clickOnEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }
    // A theme change can change the fonts, so the size hint is asked for again.
    void changeEvent(QEvent *e) override {
        if (isThemeEvent(e))
            updateGeometry();
        QAbstractButton::changeEvent(e);
    }

private:
    // Fonts are read from the theme on each call, so the measurements follow theme changes.
    static QFont titleFont() { return AppTheme::instance().font(14.5, QFont::DemiBold); }
    static QFont subtitleFont() { return AppTheme::instance().font(12.5); }
    QString m_subtitle;
};

QLabel *sectionTitle(const QString &text, const QWidget *context, double px = 16) {
    return practiceLabel(text, px, QFont::Bold, AppThemeColors(context).headingText());
}

// Falls back to the shuffle icon for a mode value none of the cases matches.
Icons::Glyph modeIcon(VocabMode mode) {
    switch (mode) {
    case VocabMode::mixed: return Icons::Shuffle;
    case VocabMode::flashcard: return Icons::Style;
    case VocabMode::enToFa: return Icons::GTranslate;
    case VocabMode::reverse: return Icons::Translate;
    case VocabMode::meaningMcq: return Icons::Checklist;
    case VocabMode::wordMcq: return Icons::Quiz;
    case VocabMode::spelling: return Icons::Spellcheck;
    }
    return Icons::Shuffle;
}
} // namespace

// The list's order is the order of the pool chips on screen. It is built once, on first use.
const QList<VocabPracticeSetupView::PoolInfo> &VocabPracticeSetupView::pools() {
    static const QList<PoolInfo> list = {
        {VocabPool::smart, Icons::AutoAwesome},    {VocabPool::random, Icons::Casino},
        {VocabPool::struggled, Icons::WarningAmber}, {VocabPool::fresh, Icons::FiberNew},
        {VocabPool::learning, Icons::TrendingUp},  {VocabPool::learned, Icons::CheckCircleOutline},
    };
    return list;
}

VocabPracticeSetupView::VocabPracticeSetupView(VocabPracticeModel *model, QWidget *parent)
    : QWidget(parent), m_model(model) {
    setObjectName(QStringLiteral("vocabSetup"));
    // The content is swapped inside a holder that stays in the scroll area.
    auto *holder = new QWidget;
    m_holder = new QVBoxLayout(holder);
    m_holder->setContentsMargins(0, 0, 0, 0);
    m_content = buildContent();
    m_holder->addWidget(m_content);
    m_scroll = practiceScroll(holder, QMargins(16, 16, 16, 24));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // A choice can change what the screen holds (the pool swaps the word
    // count for the struggled list): build it again. The tapped control is
    // only hidden now and deleted later, as it is still in its handler.
    connect(model, &VocabPracticeModel::setupChanged, this, &VocabPracticeSetupView::rebuild);
}

// The focus key, and whether the focus ring was showing, are kept only when the focused widget
// lies inside the content about to be replaced.
void VocabPracticeSetupView::rebuild() {
    QWidget *focus = QApplication::focusWidget();
    QString key;
    bool keyboard = false;
    if (focus && m_content->isAncestorOf(focus)) {
        key = focus->property(kFocusKey).toString();
        keyboard = showsFocusRing(focus);
    }
    const int scrolled = m_scroll->verticalScrollBar()->value();
    QWidget *old = m_content;
    m_content = buildContent();
    // replaceWidget hands back the old layout item, which the caller must delete; the widget
    // itself stays alive.
    delete m_holder->replaceWidget(old, m_content); // the layout hands its old item over
    old->setEnabled(false);
    old->hide();
    old->deleteLater();
    m_content->show();
    // The layout is activated before the scroll value is set, so the new content's range is in
    // place and the old position is not clamped to a stale range.
    m_scroll->widget()->layout()->activate();
    m_scroll->verticalScrollBar()->setValue(scrolled);
    if (key.isEmpty())
        return;
    // The focus goes to the first enabled widget with the same key. Tab focus reason is used when
    // the ring was showing, so keyboard users keep seeing it.
    for (QWidget *w : m_content->findChildren<QWidget *>()) {
        if (w->property(kFocusKey).toString() == key && w->isEnabled()) {
            w->setFocus(keyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
            return;
        }
    }
}

QWidget *VocabPracticeSetupView::buildContent() {
    VocabPracticeModel *model = m_model;
    const VocabLanguage language = VocabPracticeModel::_language();
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    const auto &progress = model->progress();
    // The due banner appears only when there is progress and at least one word is due.
    if (progress && progress->due > 0) {
        col->addWidget(dueBanner(progress->due));
        col->addSpacing(18);
    }
    auto *words = sectionTitle(QStringLiteral("Words"), this);
    words->setObjectName(QStringLiteral("wordsHeading"));
    col->addWidget(words);
    col->addSpacing(10);
    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("poolChips"));
    auto *flow = new FlowLayout(chips, 8, 8, Qt::AlignLeft);
    for (const PoolInfo &info : pools())
        flow->addWidget(_poolChip(info.pool, info.icon));
    col->addWidget(chips);
    col->addSpacing(18);

    // The struggled pool replaces the word count with the list of struggled words to choose from.
    if (model->pool() == VocabPool::struggled) {
        col->addWidget(_struggledList());
    } else {
        auto *many = sectionTitle(QStringLiteral("How many words"), this);
        many->setObjectName(QStringLiteral("countHeading"));
        col->addWidget(many);
        col->addSpacing(10);
        QStringList labels;
        // Stays -1 when the model's count is none of the offered counts, so no segment starts
        // selected.
        int selected = -1;
        for (int i = 0; i < int(std::size(VocabPracticeModel::counts)); ++i) {
            labels << QString::number(VocabPracticeModel::counts[i]);
            if (VocabPracticeModel::counts[i] == model->count())
                selected = i;
        }
        auto *segments = new SegmentedButton(labels, selected, [model](int i) {
            model->setCount(VocabPracticeModel::counts[i]);
        });
        segments->setObjectName(QStringLiteral("countChoice"));
        for (int i = 0; i < segments->segments().size(); ++i)
            setFocusKey(segments->segments()[i], QStringLiteral("count:%1").arg(i));
        col->addWidget(segments);
    }
    col->addSpacing(22);

    auto *heading = sectionTitle(QStringLiteral("Choose a mode"), this);
    heading->setObjectName(QStringLiteral("modeHeading"));
    col->addWidget(heading);
    col->addSpacing(10);
    for (VocabMode mode : VocabPracticeModel::shownModes(language)) {
        col->addWidget(_modeTile(mode));
        col->addSpacing(8);
    }
    col->addSpacing(12);
    // Stays empty when the model cannot start, so the start button gets no action.
    std::function<void()> start;
    if (model->canStart())
        start = [model] { detach(model->_startSession(), QStringLiteral("Vocabulary practice failed")); };
    auto *startButton = new PracticePrimaryButton(QStringLiteral("Start practice"), Icons::PlayArrow, start);
    startButton->setObjectName(QStringLiteral("startPractice"));
    startButton->setMinimumHeight(52);
    setFocusKey(startButton, QStringLiteral("start"));
    col->addWidget(startButton);
    if (progress) {
        col->addSpacing(20);
        col->addWidget(_progressCard(*progress));
    }
    return content;
}

// Fill strengths and corner radius for the due banner, given separately for dark and light themes.
QWidget *VocabPracticeSetupView::dueBanner(int due) {
    BannerTint tint;
    tint.darkFill = 46;
    tint.lightFill = 36;
    tint.radius = 12;
    auto *box = practiceBanner(Icons::NotificationsActive, VocabPracticeModel::dueBannerText(due), QStringLiteral("dueText"),
                               this, tint);
    box->setObjectName(QStringLiteral("dueBanner"));
    return box;
}

// The chip's label comes from the model and includes the current progress. Its selection is a
// predicate on the model's pool, and it is disabled when the model reports that pool as
// unavailable. The int icon is cast back to a glyph.
QWidget *VocabPracticeSetupView::_poolChip(VocabPool pool, int icon) {
    VocabPracticeModel *model = m_model;
    auto *chip = new ChoiceChip(
        Icons::Glyph(icon), VocabPracticeModel::poolChipLabel(pool, model->progress()),
        [model, pool] { return model->pool() == pool; }, [model, pool] { model->setPool(pool); });
    chip->setObjectName(QStringLiteral("poolChip"));
    chip->setProperty("pool", int(pool));
    chip->setEnabled(model->poolEnabled(pool));
    setFocusKey(chip, QStringLiteral("pool:%1").arg(int(pool)));
    return chip;
}

QWidget *VocabPracticeSetupView::_modeTile(VocabMode mode) {
    VocabPracticeModel *model = m_model;
    const VocabLanguage language = VocabPracticeModel::_language();
    // The screen is built again when the choice changes: no refresh needed.
    auto *tile = new PracticeModeTile(modeIcon(mode), VocabPracticeModel::modeTitle(mode, language),
                                      VocabPracticeModel::modeSubtitle(mode, language),
                                      [model, mode] { model->setMode(mode); },
                                      [model, mode] { return model->mode() == mode; });
    // The mode is stored as a property and the focus key, so the new copy of a tile can be found
    // after a rebuild.
    tile->setProperty("mode", int(mode));
    tile->layout()->setContentsMargins(12, 12, 12, 12);
    setFocusKey(tile, QStringLiteral("mode:%1").arg(int(mode)));
    return tile;
}

// The header shows how many words are selected out of the total, next to a button that reads
// "Select none" when all are selected and "Select all" otherwise. Below, one row per struggled
// word is ticked from the model's selected ids.
QWidget *VocabPracticeSetupView::_struggledList() {
    VocabPracticeModel *model = m_model;
    const PracticeTheme t(this);
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    const int total = int(model->struggledWords().size());
    auto *count = practiceLabel(VocabPracticeModel::selectedText(int(model->selectedIds().size()), total), 14,
                                QFont::DemiBold, t.headingText());
    count->setObjectName(QStringLiteral("selectedText"));
    head->addWidget(count, 1);
    auto *all = new PracticeOutlinedButton(model->allSelected() ? QStringLiteral("Select none")
                                                                : QStringLiteral("Select all"),
                                           std::nullopt, [model] { model->toggleSelectAll(); },
                                           PracticeOutlinedButton::Look::text);
    all->setObjectName(QStringLiteral("selectAll"));
    setFocusKey(all, QStringLiteral("selectAll"));
    head->addWidget(all);
    col->addLayout(head);
    col->addSpacing(4);
    col->addWidget(practiceDivider(this));
    col->addSpacing(4);
    for (const VocabModel &w : model->struggledWords()) {
        const QString translation = ecma::trimmed(VocabPracticeModel::_translationOf(w));
        const std::int64_t id = w.originalId;
        // The subtitle is the trimmed translation; when it is blank the row is shorter and draws
        // the title only.
        auto *row = new CheckRow(w.word, translation, model->selectedIds().contains(id));
        row->setObjectName(QStringLiteral("struggledRow"));
        row->setProperty("originalId", qlonglong(id));
        setFocusKey(row, QStringLiteral("word:%1").arg(id));
        // A toggle writes straight to the model, which then triggers a rebuild through
        // setupChanged.
        connect(row, &QAbstractButton::toggled, model, [model, id](bool on) { model->setSelected(id, on); });
        col->addWidget(row);
    }
    auto *card = practiceCardShell(body);
    card->setObjectName(QStringLiteral("struggledList"));
    return card;
}

// Shows learned, learning and new counts in their theme colours, with the model's text for the
// total.
QWidget *VocabPracticeSetupView::_progressCard(const VocabProgress &progress) {
    const PracticeTheme t(this);
    return practiceProgressCard(
        {
            {QStringLiteral("Learned"), progress.learned, t.practiceSuccess()},
            {QStringLiteral("Learning"), progress.learning, t.practiceWarning()},
            {QStringLiteral("New"), progress.fresh, t.mutedText()},
        },
        VocabPracticeModel::totalText(progress.total), this);
}
