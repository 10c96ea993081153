/*
 * Shows the Notebook tab. A list model is filled from the notebook controller's entries, and
 * refresh switches the stacked body between the empty view and the card list. The Cards delegate
 * builds each card and gives it Edit and Delete callbacks that carry only the entry's id, so
 * editEntry and deleteEntry look the entry up again when the button is pressed. Delete goes
 * through a confirm dialog, and the removal then runs on its own. The floating New button is not
 * in any layout: placeNewButton sets its position by hand after every resize and restyle.
 */
#include "ui/notebook/notebook_page.h"

#include "core/base/detach.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/notebook/notebook_controller.h"
#include "core/notebook/notebook_list_model.h"
#include "ui/notebook/notebook_card.h"
#include "ui/notebook/notebook_editor_sheet.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/error_snackbar.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/card_list.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"
#include "ui/theme/widget_palette.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int kListMaxWidth = 960;
constexpr int kAppBarHeight = 46;
// Room under the last card, so the floating button never covers it.
constexpr int kListBottom = 88;
constexpr int kFabMargin = 16;
// The headword as the delete dialog quotes it.
constexpr int kQuotedMaxChars = 300;
// The same text is painted by the empty view and used as its accessible name, so what is read
// aloud matches what is shown.
const QString kEmptyText =
    QStringLiteral("Your notebook is empty.\nTap a word in playback or use \u201cNew\u201d to add an entry.");

QFont themeFont(double px, int weight = QFont::Normal) { return AppTheme::instance().font(px, weight); }

// The floating "New" button: a plus and the label, white on the accent colour.
class NewEntryButton : public QAbstractButton {
public:
    // WA_Hover makes the widget repaint when the pointer enters and leaves it, which the
    // underMouse tint in paintEvent relies on.
    explicit NewEntryButton(QWidget *parent) : QAbstractButton(parent) {
        setText(QStringLiteral("New"));
        setAccessibleName(QStringLiteral("New entry"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
    }

    // The height is at least 48 and grows with the font. Every side also gets kShadow of room for
    // the shadow. For example, a label 30 wide with a font height of 20 gives 18+22+8+30+18+16 =
    // 112 wide and 48+16 = 64 tall.
    QSize sizeHint() const override {
        const QFontMetricsF fm(labelFont());
        const double h = std::max(48.0, fm.height() + 24);
        return {int(std::ceil(kPadH + kIcon + kGap + fm.horizontalAdvance(text()) + kPadH + 2 * kShadow)),
                int(std::ceil(h + 2 * kShadow))};
    }

protected:
    // kShadow is the margin kept around the pill on every side so the soft shadow can be drawn
    // inside the widget's own rectangle.
    static constexpr int kPadH = 18, kIcon = 22, kGap = 8, kShadow = 8;
    static QFont labelFont() { return themeFont(15, QFont::DemiBold); }

    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PracticeTheme t(this);
        // The pill is inset by kShadow and moved up 2 pixels, so the shadow shows more below it
        // than above.
        const QRectF r = QRectF(rect()).adjusted(kShadow, kShadow - 2, -kShadow, -kShadow - 2);
        const double radius = 16;
        // The shadow is darker in the dark theme, alpha 90 against 50.
        paintSoftShadow(p, r, radius, QColor(0, 0, 0, t.isDark() ? 90 : 50), 3, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(t.practiceAccent());
        p.drawRoundedRect(r, radius, radius);
        // A white wash goes over the accent colour: alpha 24 while hovered and 46 while pressed.
        if (underMouse() || isDown()) {
            p.setBrush(QColor(255, 255, 255, isDown() ? 46 : 24));
            p.drawRoundedRect(r, radius, radius);
        }
        if (showsFocusRing(this)) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::white, 1.5));
            p.drawRoundedRect(r.adjusted(3, 3, -3, -3), radius - 3, radius - 3);
        }
        const QRectF icon(r.left() + kPadH, r.center().y() - kIcon / 2.0, kIcon, kIcon);
        Icons::paint(p, icon, Icons::Add, Qt::white);
        p.setFont(labelFont());
        p.setPen(Qt::white);
        p.drawText(QRectF(icon.right() + kGap, r.top(), r.right() - icon.right() - kGap, r.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
    }

    // Any key that clickOnEnter does not handle falls through to the normal button handling.
    void keyPressEvent(QKeyEvent *e) override {
        if (!clickOnEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }

    // The label width depends on the font, so a font change must update the geometry for the new
    // sizeHint to be used.
    void changeEvent(QEvent *e) override {
        QAbstractButton::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            updateGeometry();
    }
};

// The empty notebook: an outlined book over the two lines of text.
class EmptyNotebookView : public QWidget {
public:
    explicit EmptyNotebookView(QWidget *parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("notebookEmpty"));
        setAccessibleName(kEmptyText);
    }

protected:
    static constexpr int kIcon = 54, kGap = 14, kSide = 24;

    TextParagraph block() const {
        TextParagraph b;
        b.text = kEmptyText;
        b.font = themeFont(15);
        b.lineHeight = 1.5;
        b.alignment = Qt::AlignHCenter;
        b.color = PracticeTheme(this).mutedText();
        return b;
    }

    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const TextParagraph b = block();
        // Leaves kSide on each side. The floor of 1 keeps the text width positive when the view is
        // narrower than 2*kSide.
        const double textW = std::max(1, width() - 2 * kSide);
        const double textH = b.heightForWidth(textW);
        // Centres the icon, gap and text as one block. For example, a height of 400 and text 45
        // tall give a top of (400-113)/2 = 143.5.
        const double top = (height() - (kIcon + kGap + textH)) / 2;
        Icons::paint(p, QRectF((width() - kIcon) / 2.0, top, kIcon, kIcon), Icons::MenuBook, b.color, true);
        b.paint(p, QRectF(kSide, top + kIcon + kGap, textW, textH));
    }
};

// Waits for the controller's delete. A failure is caught here, logged and shown in a snackbar with
// its reason, so it never reaches the caller.
QCoro::Task<> removeEntry(NotebookController *controller, std::int64_t id) {
    try {
        co_await controller->deleteEntry(id);
    } catch (const std::exception &e) {
        logError(QStringLiteral("Deleting the notebook entry failed: ") + errorText(e));
        showSnackbar(QStringLiteral("Error"), withReason(QStringLiteral("The entry could not be deleted."), errorText(e)),
                     kErrorSnackbarMs);
    }
}
} // namespace

// ------------------------------------------------------------------ cards
// Makes, binds and measures the entry cards of the list.
class NotebookPage::Cards : public CardListDelegate {
public:
    explicit Cards(NotebookPage *page) : m_page(page) {}

    QWidget *createCard(QWidget *parent) override { return new NotebookCard(parent); }

    // The callbacks capture the entry id, not the row, because rows move as entries change. The
    // QPointers make a press do nothing once the page or the card is gone.
    void bindCard(QWidget *card, const QModelIndex &index) override {
        auto *c = static_cast<NotebookCard *>(card);
        const NotebookEntry &entry = m_page->m_model->entry(index.row());
        c->bind(entry);
        const std::int64_t id = entry.id;
        QPointer<NotebookPage> page(m_page);
        QPointer<QWidget> context(card);
        c->onEdit = [page, context, id] {
            if (page && context)
                page->editEntry(context, id);
        };
        c->onDelete = [page, context, id] {
            if (page && context)
                page->deleteEntry(context, id);
        };
    }

    // Clears the card before the list reuses it or lets it go.
    void unbindCard(QWidget *card) override { static_cast<NotebookCard *>(card)->unbind(); }

    // Gets the height from the entry alone, so the list can measure rows that have no card.
    int heightForWidth(const QModelIndex &index, int width) const override {
        return NotebookCard::heightFor(m_page->m_model->entry(index.row()), width);
    }

    // The entry id is the row's key, which keeps a card tied to its entry when rows shift.
    qint64 rowKey(const QModelIndex &index) const override { return m_page->m_model->entry(index.row()).id; }

private:
    NotebookPage *m_page;
};

// ------------------------------------------------------------------ page

NotebookPage::NotebookPage(QWidget *parent)
    : QWidget(parent), m_model(new NotebookListModel(this)), m_cards(std::make_unique<Cards>(this)) {
    setObjectName(QStringLiteral("notebookPage"));
    // The controller may not be registered. Every use checks for null, and then the page just
    // shows the empty text.
    m_controller = Services::find<NotebookController>();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_appBar = new QWidget;
    m_appBar->setObjectName(QStringLiteral("notebookAppBar"));
    m_appBar->setFixedHeight(kAppBarHeight);
    auto *bar = new QHBoxLayout(m_appBar);
    bar->setContentsMargins(12, 0, 12, 0);
    bar->setSpacing(6);
    m_title = new QLabel(QStringLiteral("Notebook"));
    m_title->setObjectName(QStringLiteral("notebookTitle"));
    setThemeFont(m_title, FontRole(17, QFont::Bold));
    // The stretches on both sides centre the title and the book glyph in the bar.
    bar->addStretch();
    bar->addWidget(m_title);
    bar->addWidget(new GlyphView(Icons::MenuBook, 22, QColor(Qt::white)));
    bar->addStretch();
    layout->addWidget(m_appBar);

    // Made before the list, so Tab reaches it before walking the cards.
    m_new = new NewEntryButton(this);
    m_new->setObjectName(QStringLiteral("notebookNew"));
    // The editor runs as a detached task, and a failure is reported with the given message.
    connect(m_new, &QAbstractButton::clicked, this,
            [this] { detach(showNotebookEditor(this), QStringLiteral("Opening the notebook editor failed")); });

    m_body = new QStackedWidget;
    m_list = new CardList;
    m_list->setObjectName(QStringLiteral("notebookList"));
    m_list->setAccessibleName(QStringLiteral("Notebook entries"));
    m_list->setContentMargins(kListMaxWidth, 12, 8, kListBottom);
    m_list->setDelegate(m_cards.get());
    m_list->setModel(m_model);
    // The empty view is added first, so it is the page the stack shows before the first refresh.
    m_empty = new EmptyNotebookView;
    m_body->addWidget(m_empty);
    m_body->addWidget(m_list);
    layout->addWidget(m_body, 1);
    // The button was created before the body, so the body would stack above it. Raising it keeps
    // it on top of the list.
    m_new->raise();

    // Every change to the controller's entries reloads the model, tied to this page's lifetime.
    if (m_controller)
        m_controller->entries.onChanged(this, [this] { refresh(); });
    restyle();
    refresh();
}

NotebookPage::~NotebookPage() {
    // The list's cards go before the delegate that made them.
    delete m_list;
}

// A missing controller gives an empty vector and so the empty view. layoutNow lays the cards out
// at once instead of waiting.
void NotebookPage::refresh() {
    m_model->setEntries(m_controller ? m_controller->entries() : std::vector<NotebookEntry>{});
    // The cast gives both branches of the conditional the same type.
    m_body->setCurrentWidget(m_model->rowCount() == 0 ? m_empty : static_cast<QWidget *>(m_list));
    m_list->layoutNow();
}

bool NotebookPage::showsEmptyText() const { return m_body->currentWidget() == m_empty; }

NotebookCard *NotebookPage::card(std::int64_t id) const {
    return static_cast<NotebookCard *>(m_list->cardForRow(m_model->rowOf(id)));
}

// Looks the entry up again by id. If it has been deleted since the card was bound, nothing opens.
void NotebookPage::editEntry(QWidget *context, std::int64_t id) {
    if (!m_controller)
        return;
    std::optional<NotebookEntry> entry = m_controller->entryById(id);
    if (!entry)
        return;
    detach(showNotebookEditor(context, std::move(*entry)), QStringLiteral("Opening the notebook editor failed"));
}

void NotebookPage::deleteEntry(QWidget *context, std::int64_t id) {
    if (!m_controller)
        return;
    std::optional<NotebookEntry> entry = m_controller->entryById(id);
    if (!entry)
        return;
    // The task gets the controller pointer and its own copy of the entry, so the dialog does not
    // need to reach the page while it waits.
    detach(_confirmDelete(context, m_controller, std::move(*entry)), QStringLiteral("Deleting the notebook entry failed"));
}

QCoro::Task<> NotebookPage::_confirmDelete(QPointer<QWidget> context, NotebookController *controller, NotebookEntry entry) {
    // Long headwords are cut so the whole quote is at most kQuotedMaxChars. For example, 305
    // characters become the first 299 plus an ellipsis, 300 in all.
    QString quoted = entry.headword;
    if (quoted.size() > kQuotedMaxChars)
        quoted = quoted.left(kQuotedMaxChars - 1) + QChar(0x2026);
    ConfirmOptions o;
    o.title = QStringLiteral("Delete entry?");
    o.message = QStringLiteral("Remove \u201c") + quoted + QStringLiteral("\u201d from your notebook?");
    o.confirmLabel = QStringLiteral("Delete");
    o.cancelLabel = QStringLiteral("Cancel");
    o.destructive = true;
    // context is a QPointer, so the card may go away while the dialog is open.
    const bool confirmed = co_await showConfirmDialog(context, o);
    if (confirmed)
        detach(removeEntry(controller, entry.id), QStringLiteral("Deleting the notebook entry failed"));
}

void NotebookPage::placeNewButton() {
    // Adding 8, the button's shadow margin, back places the visible pill kFabMargin from the
    // edges. For example, a 400x600 page and a 112x64 hint give x = 280 and y = 528, and the
    // pill's right edge is at 384 = 400-16.
    const QSize s = m_new->sizeHint();
    // The button's own shadow margin sits inside its rectangle.
    m_new->setGeometry(width() - kFabMargin - s.width() + 8, height() - kFabMargin - s.height() + 8, s.width(),
                       s.height());
}

void NotebookPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    placeNewButton();
}

// A font change resizes the button, and restyle places it again.
void NotebookPage::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        restyle();
}

// The title is white on the app bar in both themes. The body, the list's viewport and the empty
// view all share the practice background.
void NotebookPage::restyle() {
    const PracticeTheme t(this);
    setBackground(m_appBar, t.practiceAppBar());
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(pal);
    for (QWidget *w : {static_cast<QWidget *>(m_body), m_list->viewport(), m_empty})
        setBackground(w, t.practiceBg());
    placeNewButton();
}
