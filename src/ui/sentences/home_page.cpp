#include "ui/sentences/home_page.h"

#include "core/audio/audio_player.h"
#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/sentences/controller_home_page.h"
#include "core/sentences/home_filter.h"
#include "core/settings/settings_service.h"
#include "ui/shared/app_bar_chips.h"
#include "ui/shared/busy_indicator.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shared/icons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_frame.h"
#include "ui/shared/rich_text_label.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/practice_theme.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kListMaxWidth = 960;
constexpr int kAppBarHeight = 46;
const QString kFooterText = QStringLiteral("New sentences are added regularly — this list is growing fast.");

QString colorCss(const QColor &c) { return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha()); }

QPixmap glyph(Icons::Glyph g, const QColor &c, int size, bool outlined = false) {
    return Icons::icon(g, c, size, outlined).pixmap(size, size);
}

// Colours go through the palette: per-widget style sheets make every card slow to build.
void setTextColor(QWidget *w, const QColor &c) {
    if (w->palette().color(QPalette::WindowText) == c)
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

void setFontIfChanged(QWidget *w, const QFont &f) {
    if (w->font() != f)
        w->setFont(f);
}

void setBackground(QWidget *w, const QColor &c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// The tinted box behind a card's question.
class QuestionBox : public QWidget {
public:
    using QWidget::QWidget;
    QColor tint;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};
} // namespace

// ------------------------------------------------------------------ play column
// The right side of a card: the play button in its four looks.
class PlayColumn : public QWidget {
public:
    PlayColumn(SentenceCardAudio *audio, QWidget *parent) : QWidget(parent), m_audio(audio) {
        setObjectName(QStringLiteral("playColumn"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        m_pending = new BusyIndicator(18, this);
        m_speech = new QWidget(this);
        auto *speechLayout = new QVBoxLayout(m_speech);
        speechLayout->setContentsMargins(0, 0, 0, 0);
        speechLayout->setSpacing(4);
        m_speechLabel = new QLabel(QStringLiteral("AI\nSpeech"), m_speech);
        m_speechLabel->setObjectName(QStringLiteral("speechLabel"));
        m_speechLabel->setAlignment(Qt::AlignCenter);
        m_speechBusy = new BusyIndicator(16, m_speech);
        speechLayout->addWidget(m_speechLabel, 0, Qt::AlignHCenter);
        speechLayout->addWidget(m_speechBusy, 0, Qt::AlignHCenter);
        m_button = new QToolButton(this);
        m_button->setObjectName(QStringLiteral("playButton"));
        m_button->setAutoRaise(true);
        m_button->setCursor(Qt::PointingHandCursor);
        m_button->setIconSize(QSize(40, 40));
        // The tune button joins the column with the playback sheet.
        for (QWidget *w : {static_cast<QWidget *>(m_pending), m_speech, static_cast<QWidget *>(m_button)})
            layout->addWidget(w, 0, Qt::AlignHCenter);
        layout->addStretch();
        setFixedWidth(56);

        connect(m_button, &QToolButton::clicked, this, [this] { detach(m_audio->tapPlay(), QStringLiteral("Play failed")); });
        auto &ctrl = CTRLHomePage();
        ctrl.playingId.onChanged(this, [this] { refresh(); });
        ctrl.loading.onChanged(this, [this] { refresh(); });
        // The card refreshes this column when its audio state changes.
        refresh();
    }

    void refresh() {
        const PracticeTheme t(this);
        const auto exists = m_audio->fileExists();
        const std::int64_t id = m_audio->sentence().originalId;
        auto &ctrl = CTRLHomePage();
        const bool busy = ctrl.isLoading(id);
        m_pending->setVisible(!exists.has_value());
        m_speech->setVisible(exists.has_value() && busy);
        m_button->setVisible(exists.has_value() && !busy);
        setTextColor(m_speechLabel, t.practiceAccent());
        setFontIfChanged(m_speechLabel, AppTheme::instance().font(10, QFont::DemiBold));
        m_speechBusy->setColor(t.practiceAccent());
        QString state;
        if (ctrl.playingId.get() == id) {
            m_button->setIcon(Icons::icon(Icons::PauseCircle, t.practiceWarning(), 40));
            m_button->setToolTip(QStringLiteral("Pause"));
            state = QStringLiteral("playing");
        } else if (exists.value_or(false)) {
            m_button->setIcon(Icons::icon(Icons::PlayCircle, t.practiceSuccess(), 40));
            m_button->setToolTip(QStringLiteral("Play"));
            state = QStringLiteral("stored");
        } else {
            m_button->setIcon(Icons::icon(Icons::MusicNote, t.practiceError(), 30));
            m_button->setToolTip(QStringLiteral("Play"));
            state = QStringLiteral("missing");
        }
        if (busy)
            state = QStringLiteral("busy");
        m_button->setProperty("playState", state);
    }

private:
    SentenceCardAudio *m_audio;
    BusyIndicator *m_pending;
    QWidget *m_speech;
    QLabel *m_speechLabel;
    BusyIndicator *m_speechBusy;
    QToolButton *m_button;
};

// ------------------------------------------------------------------ card
SentenceListItem::SentenceListItem(SentenceModel sentence, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sentenceCard_%1").arg(sentence.originalId));
    m_audio = new SentenceCardAudio(std::move(sentence), this);
    m_audio->onPlayed = [this] {
        if (onPlayed)
            onPlayed();
    };

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    m_questionBox = new QuestionBox(content);
    m_questionBox->setObjectName(QStringLiteral("questionBox"));
    auto *qRow = new QHBoxLayout(m_questionBox);
    qRow->setContentsMargins(10, 8, 10, 8);
    qRow->setSpacing(8);
    auto *qIcon = new QLabel(m_questionBox);
    qIcon->setObjectName(QStringLiteral("questionIcon"));
    qIcon->setAlignment(Qt::AlignTop);
    m_question = new RichTextLabel(m_questionBox);
    m_question->setObjectName(QStringLiteral("question"));
    qRow->addWidget(qIcon);
    qRow->addWidget(m_question, 1);
    m_english = new RichTextLabel(content);
    m_english->setObjectName(QStringLiteral("english"));
    texts->addWidget(m_questionBox);
    texts->addWidget(m_english);
    top->addLayout(texts, 1);
    m_play = new PlayColumn(m_audio, content);
    top->addWidget(m_play, 0, Qt::AlignTop);
    column->addLayout(top);

    auto *bottom = new QHBoxLayout;
    m_favorite = new QWidget(content);
    m_favorite->setObjectName(QStringLiteral("favorite"));
    m_favorite->setCursor(Qt::PointingHandCursor);
    m_favorite->installEventFilter(this);
    auto *favRow = new QHBoxLayout(m_favorite);
    favRow->setContentsMargins(0, 2, 6, 2);
    favRow->setSpacing(5);
    m_favoriteIcon = new QLabel(m_favorite);
    m_favoriteText = new QLabel(m_favorite);
    m_favoriteText->setObjectName(QStringLiteral("favoriteText"));
    favRow->addWidget(m_favoriteIcon);
    favRow->addWidget(m_favoriteText);
    auto *playsBox = new QHBoxLayout;
    playsBox->setSpacing(5);
    m_playsIcon = new QLabel(content);
    m_plays = new QLabel(content);
    m_plays->setObjectName(QStringLiteral("plays"));
    playsBox->addWidget(m_playsIcon);
    playsBox->addWidget(m_plays);
    bottom->addWidget(m_favorite);
    bottom->addStretch();
    bottom->addLayout(playsBox);
    column->addLayout(bottom);

    auto *card = new PracticeCard(content, QMargins(18, 16, 14, 12), QMargins(0, 6, 0, 6), 16, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    connect(m_audio, &SentenceCardAudio::changed, this, [this] { refresh(); });
    refresh();
}

const SentenceModel &SentenceListItem::sentence() const { return m_audio->sentence(); }

void SentenceListItem::setSentence(SentenceModel sentence) { m_audio->setSentence(std::move(sentence)); }

void SentenceListItem::setSearchQuery(const QString &query) {
    // The texts follow when the card comes near the visible part of the list.
    m_query = query;
}

void SentenceListItem::catchUpTexts() {
    if (m_textsQuery != m_query)
        refreshTexts();
}

QString SentenceListItem::_buildHighlightedText(const QString &text, const QString &query, bool dark) {
    const QColor mark = QColor::fromRgba(dark ? 0xFFFBBF24 : 0xFFD97706);
    QColor bg = mark;
    bg.setAlpha(40);
    QString html;
    for (const auto &piece : HomeFilter::highlight(text, query)) {
        const QString escaped = piece.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (piece.highlighted)
            html += QStringLiteral("<span style=\"font-weight:700;color:%1;background-color:%2;\">%3</span>")
                        .arg(mark.name(), colorCss(bg), escaped);
        else
            html += escaped;
    }
    return html;
}

void SentenceListItem::refreshTexts() {
    const bool dark = PracticeTheme(this).isDark();
    const SentenceModel &s = sentence();
    const QString lineHeight = QStringLiteral("<div style=\"line-height:145%;\">%1</div>");
    const bool hasQuestion = s.question && !s.question->isEmpty();
    m_questionBox->setVisible(hasQuestion);
    if (hasQuestion)
        m_question->setText(lineHeight.arg(_buildHighlightedText(*s.question, m_query, dark)));
    m_english->setText(lineHeight.arg(_buildHighlightedText(s.english, m_query, dark)));
    m_textsQuery = m_query;
}

void SentenceListItem::refresh() {
    const PracticeTheme t(this);
    const SentenceModel &s = sentence();
    const QFont bodyFont = AppTheme::instance().font(15);
    const QFont smallFont = AppTheme::instance().font(12);
    for (RichTextLabel *l : {m_question, m_english}) {
        setFontIfChanged(l, bodyFont);
        setTextColor(l, t.headingText());
    }
    setFontIfChanged(m_favoriteText, smallFont);
    setFontIfChanged(m_plays, smallFont);
    static_cast<QuestionBox *>(m_questionBox)->tint = withAlpha(t.practiceAccent(), 28);
    m_questionBox->findChild<QLabel *>(QStringLiteral("questionIcon"))->setPixmap(glyph(Icons::Help, t.practiceAccent(), 20));
    refreshTexts();

    const QColor favColor = s.isFavorite ? t.practiceError() : t.mutedText();
    m_favoriteIcon->setPixmap(glyph(s.isFavorite ? Icons::Favorite : Icons::FavoriteBorder, favColor, 18));
    m_favoriteText->setText(s.isFavorite ? QStringLiteral("Favorite") : QStringLiteral("Add to Favorite"));
    setTextColor(m_favoriteText, favColor);
    m_playsIcon->setPixmap(glyph(Icons::Headphones, t.mutedText(), 16));
    m_plays->setText(QString::number(m_audio->plays()) + QStringLiteral(" plays"));
    setTextColor(m_plays, t.mutedText());
    m_play->refresh();
}

void SentenceListItem::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        refresh();
}

bool SentenceListItem::eventFilter(QObject *o, QEvent *e) {
    if (o == m_favorite && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        if (onFavorite)
            onFavorite();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// ------------------------------------------------------------------ page
Homepage::Homepage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("homepage"));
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

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("homeList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listHost = new QWidget;
    m_listHost->setObjectName(QStringLiteral("homeListHost"));
    m_list = new QVBoxLayout(m_listHost);
    m_list->setSpacing(0);
    m_footer = new GrowingListFooter(kFooterText);
    m_list->addWidget(m_footer);
    m_list->addStretch();
    m_scroll->setWidget(m_listHost);
    m_scroll->viewport()->installEventFilter(this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { refreshNearViewport(); });

    m_empty = new QLabel(QStringLiteral("No sentences found"));
    m_empty->setObjectName(QStringLiteral("homeEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);

    m_body->addWidget(busyHost);
    m_body->addWidget(m_scroll);
    m_body->addWidget(m_empty);
    layout->addWidget(new PracticeFrame(m_body), 1);

    if (m_settings)
        m_settings->tabOrder.onChanged(this, [this] { _buildTabBar(); });
    restyle();
    _buildTabBar();
    detach(_loadSentences(), QStringLiteral("Loading sentences failed"));
}

Homepage::~Homepage() {
    if (appAudioPlayerCreated())
        detach(appAudioPlayer().stop(), QStringLiteral("Stopping playback failed"));
}

void Homepage::buildAppBar(QVBoxLayout *layout) {
    m_appBar = new QWidget;
    m_appBar->setObjectName(QStringLiteral("homeAppBar"));
    m_appBar->setFixedHeight(kAppBarHeight);
    auto *row = new QHBoxLayout(m_appBar);
    row->setContentsMargins(12, 0, 10, 0);
    row->setSpacing(6);
    row->addStretch();
    m_title = new QLabel(QStringLiteral("Quillet"));
    m_title->setObjectName(QStringLiteral("homeTitle"));
    m_logo = new QLabel;
    m_logo->setPixmap(QPixmap(QStringLiteral(":/Assets/quillet64.png")).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    row->addWidget(m_title);
    row->addWidget(m_logo);
    row->addStretch();
    m_searchButton = new QToolButton;
    m_searchButton->setObjectName(QStringLiteral("homeSearchButton"));
    m_searchButton->setToolTip(QStringLiteral("Search"));
    m_searchButton->setAutoRaise(true);
    m_searchButton->setIcon(Icons::icon(Icons::Search, Qt::white, 22));
    m_searchButton->setIconSize(QSize(22, 22));
    connect(m_searchButton, &QToolButton::clicked, this, [this] { openSearch(); });
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("homeSearchField"));
    m_searchField->setPlaceholderText(QStringLiteral("Search ..."));
    m_searchField->setAlignment(Qt::AlignCenter);
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setFixedWidth(220);
    m_searchField->setVisible(false);
    m_searchField->installEventFilter(this);
    m_searchField->setStyleSheet(QStringLiteral("QLineEdit{border-radius:16px;padding:4px 12px;background:white;color:black;}"));
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString &text) { _searchSentences(text.trimmed()); });
    // The field's own clear button empties it and closes the search.
    if (auto *clear = m_searchField->findChild<QAction *>())
        connect(clear, &QAction::triggered, this, [this] { closeSearch(); });
    row->addWidget(m_searchField);
    row->addWidget(m_searchButton);
    layout->addWidget(m_appBar);

    m_chips = new AppBarChipBar;
    m_chips->setObjectName(QStringLiteral("homeChipBar"));
    layout->addWidget(m_chips);
}

void Homepage::openSearch() {
    m_searchOpen = true;
    m_title->setVisible(false);
    m_logo->setVisible(false);
    m_searchButton->setVisible(false);
    m_searchField->setVisible(true);
    m_searchField->setFocus();
}

void Homepage::closeSearch() {
    {
        const QSignalBlocker quiet(m_searchField); // filtered once, below
        m_searchField->clear();
    }
    m_searchOpen = false;
    m_searchField->clearFocus();
    m_searchField->setVisible(false);
    m_title->setVisible(true);
    m_logo->setVisible(true);
    m_searchButton->setVisible(true);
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
    if (m_scroll && o == m_scroll->viewport() && e->type() == QEvent::Resize) {
        const QMargins gutter = practiceGutterForWidth(m_scroll->viewport()->width(), kListMaxWidth);
        m_list->setContentsMargins(std::max(12, gutter.left()), 8, std::max(12, gutter.right()), 0);
        QMetaObject::invokeMethod(this, [this] { refreshNearViewport(); }, Qt::QueuedConnection);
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
    setBackground(m_appBar, t.practiceAppBar());
    setTextColor(m_title, Qt::white);
    m_title->setFont(AppTheme::instance().font(17, QFont::Bold));
    for (QWidget *w : {static_cast<QWidget *>(m_body), m_listHost, m_scroll->viewport()})
        setBackground(w, t.practiceBg());
    setTextColor(m_empty, t.mutedText());
    m_empty->setFont(AppTheme::instance().font(15));
}

QStringList Homepage::_categories() const { return SentenceModel::allCategories(m_all); }

QStringList Homepage::_orderedTabs() const {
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
    self->m_all = std::move(rows);
    self->m_loading = false;
    self->rebuildCards();
    self->_buildTabBar();
    self->_applyFilter();
    emit self->sentencesLoaded();
}

void Homepage::rebuildCards() {
    for (auto *card : std::as_const(m_cards))
        card->deleteLater();
    m_cards.clear();
    int pos = 0;
    for (const auto &s : m_all) {
        auto *card = new SentenceListItem(s, m_listHost);
        const std::int64_t id = s.originalId;
        card->onFavorite = [this, id] { detach(toggleFavorite(QPointer<Homepage>(this), id), QStringLiteral("Favourite failed")); };
        card->onPlayed = [this, id] { detach(refreshRow(QPointer<Homepage>(this), id), QStringLiteral("Reading a sentence failed")); };
        card->setVisible(false);
        m_list->insertWidget(pos++, card);
        m_cards.insert(id, card);
    }
}

void Homepage::_applyFilter() {
    m_shown = HomeFilter::apply(m_all, m_selectedTab, m_searchText);
    QSet<std::int64_t> visible;
    for (int i : m_shown)
        visible.insert(m_all[i].originalId);
    // Cards stay alive and are only hidden, so their state survives filtering.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        it.value()->setSearchQuery(m_searchText);
        it.value()->setVisible(visible.contains(it.key()));
    }
    if (m_loading)
        m_body->setCurrentIndex(0);
    else
        m_body->setCurrentIndex(m_shown.empty() ? 2 : 1);
    m_list->activate();
    refreshNearViewport();
}

void Homepage::refreshNearViewport() {
    // Highlighting every card of a long list on each keystroke is too slow:
    // only cards within a screen of the visible part are brought up to date,
    // the others when scrolling brings them near.
    if (!m_scroll)
        return;
    const int top = m_scroll->verticalScrollBar()->value();
    const int height = std::max(m_scroll->viewport()->height(), 600);
    const QRect near(0, top - height, m_listHost->width() + 1, height * 3);
    for (auto *card : std::as_const(m_cards))
        if (card->isVisibleTo(m_listHost) && card->geometry().intersects(near))
            card->catchUpTexts();
}

void Homepage::_searchSentences(const QString &text) {
    m_searchText = text.trimmed();
    _applyFilter();
}

void Homepage::_updateLocalSentence(const SentenceModel &row) {
    for (auto &s : m_all) {
        if (s.originalId == row.originalId) {
            s = row;
            if (auto *card = m_cards.value(row.originalId))
                card->setSentence(row);
            break;
        }
    }
    _applyFilter();
}

QList<std::int64_t> Homepage::shownIds() const {
    QList<std::int64_t> out;
    for (int i : m_shown)
        out << m_all[i].originalId;
    return out;
}

QCoro::Task<> Homepage::toggleFavorite(QPointer<Homepage> self, std::int64_t id) {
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
