/*
 * Shows a scrolling form in a bottom sheet for adding a notebook entry or editing an existing one.
 * The constructor builds a header (icon, title, close button), four labelled fields filled from
 * NotebookDraft::from, and a Save button. Saving turns the four field texts into a draft and then
 * an entry. runSave awaits the NotebookController's save, closing the sheet on success and
 * re-enabling Save on failure. showNotebookEditor places the sheet in a modal bottom sheet, and
 * openNotebookEditorForSentence starts that without waiting on it.
 */
#include "ui/notebook/notebook_editor_sheet.h"

#include "core/base/clock.h"
#include "core/base/detach.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/notebook/notebook_controller.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/error_snackbar.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/icons.h"
#include "ui/shared/ink.h"
#include "ui/shared/plain_text_editor.h"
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
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr double kSheetRadius = 20;
constexpr int kPad = 16;
constexpr int kFieldGap = 12;

QFont themeFont(double px, int weight = QFont::Normal) { return AppTheme::instance().font(px, weight); }

// The full-width Save button: a save icon and the label, white on teal.
class SaveButton : public QAbstractButton {
public:
    explicit SaveButton(QWidget *parent = nullptr) : QAbstractButton(parent) {
        setText(QStringLiteral("Save"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        trackKeyboardFocus(this);
    }

    // The width is a 20 px icon, an 8 px gap, the label and 48 px of side room; a 40 px label
    // gives 116. The height is the larger of the icon and the text height, plus 14 px above and
    // below.
    QSize sizeHint() const override {
        const QFontMetricsF fm(labelFont());
        return {int(std::ceil(20 + 8 + fm.horizontalAdvance(text()) + 48)),
                int(std::ceil(std::max(20.0, fm.height()) + 2 * 14))};
    }
    QSize minimumSizeHint() const override { return {80, sizeHint().height()}; }

protected:
    QFont labelFont() const { return themeFont(15, QFont::DemiBold); }

    // Hover and press brighten the teal with a white overlay, 20 or 40 alpha. The focus ring is an
    // outer 2 px focus-coloured outline with a white inner line. The icon and label are centred
    // together as one group.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(NotebookEditorSheet::teal));
        p.drawRoundedRect(r, 12, 12);
        if (underMouse() || isDown()) {
            p.setBrush(QColor(255, 255, 255, isDown() ? 40 : 20));
            p.drawRoundedRect(r, 12, 12);
        }
        if (showsFocusRing(this)) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
            p.setPen(QPen(Qt::white, 1.5));
            p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 10, 10);
        }
        const QFont f = labelFont();
        const QFontMetricsF fm(f);
        const double textW = fm.horizontalAdvance(text());
        const double iconS = 20;
        const double total = iconS + 8 + textW;
        const double x = r.center().x() - total / 2;
        Icons::paint(p, QRectF(x, r.center().y() - iconS / 2, iconS, iconS), Icons::Save, Qt::white);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(x + iconS + 8, r.top(), textW + 2, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

    // Keys that clickOnEnter does not take go to the normal button handling.
    void keyPressEvent(QKeyEvent *e) override {
        if (!clickOnEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }
};

// A multi-line field as high as its number of lines in its own font, with
// the practice field's padding and border; longer text scrolls inside it.
class EditorField : public PlainTextEditor {
public:
    EditorField(int lines, QWidget *parent = nullptr) : PlainTextEditor(parent), m_lines(lines) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    int lines() const { return m_lines; }
    // The height is the line count times the line spacing, plus the document margin and 11 px of
    // padding on each side. Four lines at 20 px spacing with a margin of 4 give 80 + 8 + 22 = 110.
    // The fixed vertical policy keeps the field at this height.
    QSize sizeHint() const override {
        const double lineH = QFontMetricsF(font()).lineSpacing();
        const double doc = document()->documentMargin();
        return {256, int(std::ceil(m_lines * lineH + 2 * doc + 2 * 11))};
    }
    QSize minimumSizeHint() const override { return {96, sizeHint().height()}; }

private:
    int m_lines;
};

} // namespace

NotebookEditorSheet::NotebookEditorSheet(std::optional<NotebookEntry> existing, std::optional<QString> initialHeadword,
                                         std::optional<std::int64_t> sourceSentenceId, QWidget *parent)
    : QWidget(parent), m_existing(std::move(existing)), m_sourceSentenceId(sourceSentenceId) {
    setObjectName(QStringLiteral("notebookEditor"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // widgetResizable makes the form follow the sheet's width. With horizontal scrolling off, long
    // lines wrap instead of scrolling sideways.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    outer->addWidget(m_scroll);

    m_form = new QWidget;
    m_form->setAutoFillBackground(false);
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(kPad, kPad, kPad, kPad);
    form->setSpacing(kFieldGap);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new GlyphView(Icons::MenuBook, 24, QColor::fromRgba(teal)));
    // The title depends only on whether an existing entry was passed in.
    m_title = new QLabel(m_existing ? QStringLiteral("Edit Entry") : QStringLiteral("Add to Notebook"));
    m_title->setObjectName(QStringLiteral("editorTitle"));
    setThemeFont(m_title, FontRole(18, QFont::Bold));
    header->addWidget(m_title, 1);
    auto *close = new IconButton(Icons::Close, QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("editorClose"));
    close->setSizes(22, 36);
    connect(close, &QAbstractButton::clicked, this, [this] { BottomSheet::close(this); });
    m_close = close;
    header->addWidget(close);
    form->addLayout(header);

    // _field appends to m_form's layout, so the fields appear in the order of these calls, after
    // the header. The numbers are each field's height in lines.
    _headword = _field(QStringLiteral("Word or sentence"), 2);
    _headword->setObjectName(QStringLiteral("headwordField"));
    _description = _field(QStringLiteral("Description / meaning"), 4);
    _description->setObjectName(QStringLiteral("descriptionField"));
    _examples = _field(QStringLiteral("Examples (one per line)"), 4);
    _examples->setObjectName(QStringLiteral("examplesField"));
    _related = _field(QStringLiteral("Related words (comma separated)"), 2);
    _related->setObjectName(QStringLiteral("relatedField"));

    const NotebookDraft start = NotebookDraft::from(m_existing, initialHeadword);
    _headword->setPlainText(start.headword);
    _description->setPlainText(start.description);
    _examples->setPlainText(start.examples);
    _related->setPlainText(start.related);

    form->addSpacing(4);
    m_save = new SaveButton;
    m_save->setObjectName(QStringLiteral("editorSave"));
    connect(m_save, &QAbstractButton::clicked, this, [this] { _save(); });
    form->addWidget(m_save);
    // The stretch keeps the form at the top when the sheet is taller than its contents.
    form->addStretch();

    m_scroll->setWidget(m_form);
    restyle();
}

NotebookEditorSheet::~NotebookEditorSheet() = default;

// Relies on m_form already having the QVBoxLayout set in the constructor. The caption is made the
// field's buddy, and restyle and eventFilter later use that link to colour the caption.
QPlainTextEdit *NotebookEditorSheet::_field(const QString &label, int maxLines) {
    auto *form = static_cast<QVBoxLayout *>(m_form->layout());
    auto *box = new QVBoxLayout;
    box->setSpacing(4);
    auto *caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("fieldLabel"));
    setThemeFont(caption, FontRole(12, QFont::Medium));
    auto *edit = new EditorField(maxLines);
    setThemeFont(edit, FontRole(15));
    practiceInputDecoration(edit, QString());
    // With this, Tab moves to the next field instead of typing a tab character.
    edit->setTabChangesFocus(true);
    edit->setAccessibleName(label);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The sheet watches each field's focus so it can colour that field's label.
    edit->installEventFilter(this);
    caption->setBuddy(edit);
    box->addWidget(caption);
    box->addWidget(edit);
    form->addLayout(box);
    m_labels << caption;
    return edit;
}

QString NotebookEditorSheet::title() const { return m_title->text(); }

NotebookDraft NotebookEditorSheet::draft() const {
    // The raw texts of the four fields, in field order, untrimmed.
    return {_headword->toPlainText(), _description->toPlainText(), _examples->toPlainText(), _related->toPlainText()};
}

// m_saving and the disabled button stop a second save while one is in progress. When toEntry
// yields no entry, a prompt for a word is shown and nothing is saved.
void NotebookEditorSheet::_save() {
    if (m_saving)
        return;
    std::optional<NotebookEntry> entry = draft().toEntry(m_existing, m_sourceSentenceId, AppClock::now());
    if (!entry) {
        showSnackbar(this, QStringLiteral("Please enter a word or sentence"), QString(), 4000);
        return;
    }
    m_saving = true;
    m_save->setEnabled(false);
    // The QPointer lets the coroutine tell after its await whether the sheet still exists.
    detach(runSave(QPointer<NotebookEditorSheet>(this), std::move(*entry)), QStringLiteral("Saving the notebook entry failed"));
}

// A missing controller is thrown as an AppError so that it goes through the same failure path as a
// failed save.
QCoro::Task<> NotebookEditorSheet::runSave(QPointer<NotebookEditorSheet> self, NotebookEntry entry) {
    QString failure;
    try {
        NotebookController *controller = Services::find<NotebookController>();
        if (!controller)
            throw AppError(QStringLiteral("The notebook is not loaded"));
        co_await controller->save(std::move(entry));
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (failure.isEmpty()) {
        if (self)
            BottomSheet::close(self);
        co_return;
    }
    // The sheet stays open with what was typed, so Save can be pressed again.
    logError(QStringLiteral("Saving the notebook entry failed: ") + failure);
    const QString message = withReason(QStringLiteral("The entry could not be saved."), failure);
    // The sheet was destroyed while saving, so the error is shown without it.
    if (!self) {
        showSnackbar(QStringLiteral("Error"), message, kErrorSnackbarMs);
        co_return;
    }
    self->m_saving = false;
    self->m_save->setEnabled(true);
    showSnackbar(self, QStringLiteral("Error"), message, kErrorSnackbarMs);
}

// The width is ignored: the sheet asks for its form's preferred height at any width.
int NotebookEditorSheet::heightForWidth(int) const { return m_form->sizeHint().height(); }

QSize NotebookEditorSheet::sizeHint() const { return {560, m_form->sizeHint().height()}; }

void NotebookEditorSheet::restyle() {
    const PracticeTheme t(this);
    setTextColor(m_title, t.headingText());
    static_cast<IconButton *>(m_close)->setColor(t.headingText());
    // A caption is coloured by whether its field has focus, so a theme change keeps the accent on
    // the focused field's label.
    for (QLabel *caption : std::as_const(m_labels)) {
        const auto *field = qobject_cast<QWidget *>(caption->buddy());
        setTextColor(caption, field && field->hasFocus() ? t.practiceAccent() : t.mutedText());
    }
    // The Save button's size hint comes from the theme font, so its layout size is refreshed.
    m_save->updateGeometry();
    update();
}

void NotebookEditorSheet::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the top corners are rounded, at kSheetRadius. Enlarging the rect by 1 px makes the fill
    // reach the last row and column.
    p.fillPath(topRoundedPath(QRectF(rect()).adjusted(0, 0, 1, 1), kSheetRadius), AppThemeColors(this).pageBg());
}

void NotebookEditorSheet::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Only the first show moves the focus, so showing the sheet again keeps where the user was.
    if (m_focused)
        return;
    m_focused = true;
    // After the sheet has taken the focus for itself.
    QTimer::singleShot(0, this, [this] {
        _headword->setFocus(Qt::OtherFocusReason);
        // The cursor goes to the end so typing continues after any prefilled headword.
        _headword->moveCursor(QTextCursor::End);
    });
}

bool NotebookEditorSheet::eventFilter(QObject *o, QEvent *e) {
    // A field's label takes the accent colour while the field has the focus.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        const PracticeTheme t(this);
        for (QLabel *caption : std::as_const(m_labels))
            if (caption->buddy() == o)
                setTextColor(caption, e->type() == QEvent::FocusIn ? t.practiceAccent() : t.mutedText());
    }
    // The base result is returned, so focus events still reach the fields.
    return QWidget::eventFilter(o, e);
}

void NotebookEditorSheet::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        restyle();
}

// The sheet is created without a parent and handed to showModalBottomSheet. It is bare and has no
// drag handle because it paints its own rounded background.
QCoro::Task<> showNotebookEditor(const QWidget *context, std::optional<NotebookEntry> existing,
                                 std::optional<QString> initialHeadword, std::optional<std::int64_t> sourceSentenceId) {
    auto *sheet = new NotebookEditorSheet(std::move(existing), std::move(initialHeadword), sourceSentenceId);
    SheetOptions options;
    options.bare = true;
    options.showDragHandle = false;
    co_await showModalBottomSheet(context, sheet, options);
}

// Opens the editor for a new entry with the headword prefilled and the source sentence id passed
// on to toEntry, without waiting for the sheet to close.
void openNotebookEditorForSentence(QWidget *context, QString headword, std::int64_t sourceSentenceId) {
    detach(showNotebookEditor(context, std::nullopt, std::move(headword), sourceSentenceId),
           QStringLiteral("Opening the notebook editor failed"));
}
