#include "ui/shell/main_shell.h"

#include "core/base/service_locator.h"
#include "core/idioms/idiom_controller.h"
#include "core/vocabulary/vocab_controller.h"
#include "ui/notebook/notebook_page.h"
#include "ui/sentences/home_page.h"
#include "ui/shared/ink.h"
#include "ui/shell/deferred_page.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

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

QWidget *buildTabPage(int index, QWidget *parent) {
    if (index == 0)
        return new Homepage(parent);
    if (index == 4)
        return new NotebookPage(parent);
    return new EmptyTabPage(parent);
}
} // namespace

// ------------------------------------------------------------------ The nav bar

class MainShellNavBar : public QWidget {
public:
    explicit MainShellNavBar(MainShell *shell) : QWidget(shell), m_shell(shell), m_ripple(new InkRipple(this)) {
        setFixedHeight(MainShell::barHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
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

protected:
    void paintEvent(QPaintEvent *) override {
        if (!m_framed) {
            m_framed = true;
            QTimer::singleShot(0, m_shell, &MainShell::buildPages);
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        p.fillRect(rect(), t.isDark() ? t.practiceAppBar() : QColor(Qt::white));
        // A hairline keeps the bar apart from light pages (no shadow).
        p.fillRect(QRectF(0, 0, width(), 1), t.isDark() ? QColor(255, 255, 255, 10) : t.practiceBorder());
        const auto &tabs = MainShell::tabs();
        for (int i = 0; i < tabs.size(); ++i) {
            const QRectF r = itemRect(i);
            const bool selected = i == m_shell->currentIndex();
            const QColor c = selected ? t.practiceAccent() : t.mutedText();
            if (i == m_pressed) {
                QPainterPath shape;
                shape.addRect(r);
                m_ripple->paint(p, shape, AppColors::highlight(t.isDark()));
            }
            if (i == m_hover && !selected) {
                p.setPen(Qt::NoPen);
                p.setBrush(withAlpha(t.practiceAccent(), 12));
                p.drawRoundedRect(QRectF(r.center().x() - 32, 8, 64, 30), 15, 15);
            }
            const QRectF icon(r.center().x() - 12, 11, 24, 24);
            Icons::paint(p, icon, tabs[i].icon, c, !selected);
            const QFont f = AppTheme::instance().font(12, selected ? QFont::Bold : QFont::Medium);
            p.setFont(f);
            p.setPen(c);
            const QFontMetricsF fm(f);
            p.drawText(QRectF(r.left() + 2, 38, r.width() - 4, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                       fm.elidedText(tabs[i].label, Qt::ElideRight, r.width() - 4));
            const QString badge = m_shell->badgeText(i);
            if (!badge.isEmpty())
                paintBadge(p, icon, badge, t);
        }
    }

    void paintBadge(QPainter &p, const QRectF &icon, const QString &text, const PracticeTheme &t) {
        const QFont f = AppTheme::instance().font(11, QFont::DemiBold);
        const QFontMetricsF fm(f);
        const double h = 16;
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

    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() != Qt::LeftButton)
            return e->ignore();
        m_pressed = itemAt(e->position());
        m_ripple->press(e->position());
    }

    void mouseReleaseEvent(QMouseEvent *e) override {
        if (e->button() != Qt::LeftButton)
            return e->ignore();
        m_ripple->release();
        if (rect().contains(e->position().toPoint()) && itemAt(e->position()) == m_pressed)
            m_shell->setCurrentIndex(m_pressed);
    }

    void mouseMoveEvent(QMouseEvent *e) override {
        const int h = itemAt(e->position());
        if (h != m_hover) {
            m_hover = h;
            update();
        }
    }

    void leaveEvent(QEvent *) override {
        m_hover = -1;
        update();
    }

    bool event(QEvent *e) override {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange)
            update();
        return QWidget::event(e);
    }

private:
    MainShell *m_shell;
    InkRipple *m_ripple;
    int m_pressed = -1;
    int m_hover = -1;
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
    for (int i = 0; i < tabs().size(); ++i)
        m_stack->addWidget(new DeferredPage([i](QWidget *parent) { return buildTabPage(i, parent); }, m_stack));
    m_stack->setCurrentIndex(0);
    // The badges follow the controllers' counts for the whole run.
    m_idioms->learningCount.onChanged(m_bar, [this] { m_bar->update(); });
    m_vocab->learningCount.onChanged(m_bar, [this] { m_bar->update(); });
}

void MainShell::setCurrentIndex(int index) {
    if (index < 0 || index >= m_stack->count() || index == m_index)
        return;
    m_index = index;
    m_stack->setCurrentIndex(index);
    m_bar->update();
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
