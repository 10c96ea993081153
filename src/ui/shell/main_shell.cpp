#include "ui/shell/main_shell.h"

#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/idioms/idiom_controller.h"
#include "core/vocabulary/vocab_controller.h"
#include "ui/dictionary/dictionary_modal_sheet.h"
#include "ui/idioms/idioms_page.h"
#include "ui/notebook/notebook_editor_sheet.h"
#include "ui/notebook/notebook_page.h"
#include "ui/sentences/home_page.h"
#include "ui/sentences/playback_control_modal.h"
#include "ui/sentences/sentence_practice_page.h"
#include "ui/settings/setting_page.h"
#include "ui/shared/focus_group.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/shell/deferred_page.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"
#include "ui/vocabulary/vocab_practice_page.h"
#include "ui/vocabulary/vocab_word_details.h"
#include "ui/vocabulary/vocabulary_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

// --------------------------------------------------------------- The tab pages

namespace {
// Page of a study area that has no content yet.
class EmptyTabPage : public QWidget {
public:
    explicit EmptyTabPage(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), AppThemeColors(this).pageBg());
    }
};

// The Sentences tab with the pages and sheets it opens.
Homepage *buildSentencesTab(QWidget *parent) {
    auto *home = new Homepage(parent);
    home->setOnSettings([] { return new Setting; });
    home->setOnPractice([](std::vector<SentenceModel> shown) { return new SentencePracticePage(std::move(shown)); });
    home->setOnDictionary(&showDictionaryModal);
    home->setOnOpenPlayback([](const PlaybackRequest &request) {
        PlaybackSheetActions actions;
        actions.onPlayed = [counted = request.onStatsChanged](const SentenceModel &) {
            if (counted)
                counted();
        };
        actions.onDictionary = request.onDictionary;
        actions.onAddToNotebook = &openNotebookEditorForSentence;
        detach(showPlaybackControlModal(request.context, request.sentence, std::move(actions)),
               QStringLiteral("Opening the playback sheet failed"));
    });
    return home;
}

QWidget *buildTabPage(int index, QWidget *parent) {
    if (index == 0)
        return buildSentencesTab(parent);
    if (index == 1) {
        auto *idioms = new IdiomsPage(parent);
        idioms->setOnSettings([] { return new Setting; });
        return idioms;
    }
    if (index == 2) {
        auto *vocabulary = new VocabularyPage(parent);
        vocabulary->setOnSettings([] { return new Setting; });
        vocabulary->setOnPractice([] {
            return new VocabPracticePage([](const VocabModel &word) { return new VocabWordDetails(word); });
        });
        return vocabulary;
    }
    if (index == 4)
        return new NotebookPage(parent);
    return new EmptyTabPage(parent);
}
} // namespace

// ------------------------------------------------------------------ The nav bar

namespace {
constexpr int kIconTop = 11, kIconPx = 24, kLabelTop = 38;

QFont navLabelFont(bool selected) { return AppTheme::instance().font(12, selected ? QFont::Bold : QFont::Medium); }

// One tab of the bar: its icon, label and badge; a button for the mouse,
// the keyboard and accessibility alike.
class NavItem : public InkButton {
public:
    NavItem(MainShell *shell, int index, QWidget *parent)
        : InkButton(parent), m_shell(shell), m_index(index) {
        setText(MainShell::tabs()[index].label);
        setAccessibleName(text());
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        connect(this, &QAbstractButton::clicked, shell, [shell, index] { shell->setCurrentIndex(index); });
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        const bool selected = m_index == m_shell->currentIndex();
        const QColor c = selected ? t.practiceAccent() : t.mutedText();
        const QRectF r = rect();
        QPainterPath shape;
        shape.addRect(r);
        m_ripple->paint(p, shape, AppColors::highlight(t.isDark()));
        if (underMouse() && !selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(t.practiceAccent(), 12));
            p.drawRoundedRect(QRectF(r.center().x() - 32, 8, 64, 30), 15, 15);
        }
        const QRectF icon(r.center().x() - kIconPx / 2.0, kIconTop, kIconPx, kIconPx);
        Icons::paint(p, icon, MainShell::tabs()[m_index].icon, c, !selected);
        const QFont f = navLabelFont(selected);
        p.setFont(f);
        p.setPen(c);
        const QFontMetricsF fm(f);
        const QRectF label(r.left() + 2, kLabelTop, r.width() - 4, fm.height());
        p.drawText(label, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(text(), Qt::ElideRight, label.width()));
        if (showsFocusRing(this)) {
            p.setPen(QPen(t.practiceAccent(), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 10, 10);
        }
        const QString badge = m_shell->badgeText(m_index);
        if (!badge.isEmpty())
            paintBadge(p, icon, badge, t);
    }

    void paintBadge(QPainter &p, const QRectF &icon, const QString &text, const PracticeTheme &t) {
        const QFont f = AppTheme::instance().font(11, QFont::DemiBold);
        const QFontMetricsF fm(f);
        const double h = std::max(16.0, std::ceil(fm.height()));
        const double w = std::max(h, fm.horizontalAdvance(text) + 8);
        // Pinned near the icon's top end corner, reaching outward as it grows.
        const QRectF pill(icon.right() - 6, icon.top() - 4, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(t.practiceWarning());
        p.drawRoundedRect(pill, h / 2, h / 2);
        p.setPen(AppTheme::instance().scheme(t.isDark()).onError);
        p.setFont(f);
        p.drawText(pill, Qt::AlignCenter, text);
    }

private:
    MainShell *m_shell;
    int m_index;
};
} // namespace

// The bottom bar: one Tab stop whose items Tab walks; its height grows with
// the text scale so the labels are never cut.
class MainShellNavBar : public QWidget {
public:
    explicit MainShellNavBar(MainShell *shell) : QWidget(shell), m_shell(shell) {
        setFixedHeight(currentHeight());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::TabFocus);
        for (int i = 0; i < MainShell::tabs().size(); ++i)
            m_items << new NavItem(shell, i, this);
    }

    static int currentHeight() {
        const QFontMetricsF fm(navLabelFont(true));
        return std::max(MainShell::barHeight, kLabelTop + int(std::ceil(fm.height())) + 6);
    }

    QRectF itemRect(int i) const {
        const int n = int(MainShell::tabs().size());
        const double w = double(width()) / n;
        return QRectF(i * w, 0, w, height());
    }

    int itemAt(QPointF pos) const {
        const int n = int(MainShell::tabs().size());
        return std::clamp(int(pos.x() / (double(width()) / n)), 0, n - 1);
    }

    void refresh() {
        update();
        for (QWidget *item : std::as_const(m_items))
            item->update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        if (!m_framed) {
            m_framed = true;
            QTimer::singleShot(0, m_shell, &MainShell::buildPages);
        }
        QPainter p(this);
        const PracticeTheme t(this);
        p.fillRect(rect(), t.isDark() ? t.practiceAppBar() : QColor(Qt::white));
        // A hairline keeps the bar apart from light pages (no shadow).
        p.fillRect(QRectF(0, 0, width(), 1), t.isDark() ? QColor(255, 255, 255, 10) : t.practiceBorder());
    }

    void resizeEvent(QResizeEvent *) override {
        for (int i = 0; i < m_items.size(); ++i)
            m_items[i]->setGeometry(itemRect(i).toAlignedRect().adjusted(0, 1, 0, 0));
    }

    // Taps that reach the bar itself (between items) pick the item below.
    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() != Qt::LeftButton)
            return e->ignore();
        m_pressed = itemAt(e->position());
    }

    void mouseReleaseEvent(QMouseEvent *e) override {
        if (e->button() != Qt::LeftButton)
            return e->ignore();
        if (rect().contains(e->position().toPoint()) && itemAt(e->position()) == m_pressed)
            m_shell->setCurrentIndex(m_pressed);
    }

    void focusInEvent(QFocusEvent *e) override {
        const bool tab = e->reason() == Qt::TabFocusReason;
        if (tab || e->reason() == Qt::BacktabFocusReason)
            FocusGroup::step(this, m_items, tab);
        else
            QWidget::focusInEvent(e);
    }

    bool focusNextPrevChild(bool next) override {
        const QWidget *focus = QApplication::focusWidget();
        if (!focus || !isAncestorOf(focus))
            return QWidget::focusNextPrevChild(next);
        return FocusGroup::step(this, m_items, next);
    }

    bool event(QEvent *e) override {
        if (e->type() == QEvent::FontChange) {
            setFixedHeight(currentHeight());
            m_shell->setProperty("snackbarBottomInset", currentHeight());
            refresh();
        } else if (e->type() == QEvent::PaletteChange) {
            refresh();
        }
        return QWidget::event(e);
    }

private:
    MainShell *m_shell;
    QList<QWidget *> m_items;
    int m_pressed = -1;
    bool m_framed = false;
};

// -------------------------------------------------------------------- MainShell

const QList<MainShell::Tab> &MainShell::tabs() {
    static const QList<Tab> list = {
        {QStringLiteral("Sentences"), Icons::FormatQuote},  {QStringLiteral("Idioms"), Icons::AutoStories},
        {QStringLiteral("Vocabulary"), Icons::Psychology}, {QStringLiteral("Mock Test"), Icons::Assignment},
        {QStringLiteral("Notebook"), Icons::MenuBook},
    };
    return list;
}

MainShell::MainShell(QWidget *parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)), m_bar(new MainShellNavBar(this)),
      m_idioms(&Services::get<IdiomController>()), m_vocab(&Services::get<VocabController>()) {
    setObjectName(QStringLiteral("mainShell"));
    setProperty("snackbarBottomInset", barHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_bar);
    for (int i = 0; i < tabs().size(); ++i) {
        auto *page = new DeferredPage([i](QWidget *parent) { return buildTabPage(i, parent); }, m_stack);
        connect(page, &DeferredPage::contentBuilt, this, &MainShell::placeBarLastInTabOrder);
        m_stack->addWidget(page);
    }
    m_stack->setCurrentIndex(0);
    // The first tab is part of the window's first frame; the others follow it.
    qobject_cast<DeferredPage *>(m_stack->widget(0))->build();
    // The badges follow the controllers' counts for the whole run.
    m_idioms->learningCount.onChanged(m_bar, [this] { m_bar->refresh(); });
    m_vocab->learningCount.onChanged(m_bar, [this] { m_bar->refresh(); });
}

void MainShell::setCurrentIndex(int index) {
    if (index < 0 || index >= m_stack->count() || index == m_index)
        return;
    m_index = index;
    m_stack->setCurrentIndex(index);
    m_bar->refresh();
    placeBarLastInTabOrder();
    emit currentIndexChanged(index);
}

void MainShell::buildPages() {
    QList<DeferredPage *> order;
    for (int i = 0; i < m_stack->count(); ++i) {
        auto *page = qobject_cast<DeferredPage *>(m_stack->widget(i));
        if (!page)
            continue;
        page->arm();
        if (!page->built())
            i == m_index ? order.prepend(page) : order.append(page);
    }
    int turn = 0;
    for (DeferredPage *page : order)
        QTimer::singleShot(turn++, page, &DeferredPage::build);
}

void MainShell::placeBarLastInTabOrder() {
    // Pages are built after the bar, so Qt's Tab chain puts their controls
    // after it; the bar belongs after the shown page's last Tab stop.
    QWidget *page = m_stack->currentWidget();
    QWidget *last = nullptr;
    QWidget *w = window();
    do {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            last = w;
        w = w->nextInFocusChain();
    } while (w && w != window());
    if (last)
        QWidget::setTabOrder(last, m_bar);

}

QWidget *MainShell::page(int index) const { return m_stack->widget(index); }
int MainShell::pageCount() const { return m_stack->count(); }
QWidget *MainShell::navigationBar() const { return m_bar; }

QString MainShell::badgeText(int index) const {
    int count = 0;
    if (index == 1)
        count = m_idioms->learningCount();
    else if (index == 2)
        count = m_vocab->learningCount();
    return count > 0 ? QString::number(count) : QString();
}
