/*
 * Builds one scrolling page that shows the shared practice controls, chips and overlays together.
 * The PracticeGallery constructor stacks an app bar, a chip bar and a scroll area whose column
 * holds sections of badges, a card of options, buttons, fields and overlay triggers, each under a
 * heading from sectionTitle. The overlay buttons start coroutines through detach that await a
 * bottom sheet or confirm dialog and report the outcome in a snackbar. These hold the gallery
 * through a QPointer so that, if the gallery is gone once the overlay closes, they stop instead of
 * reporting. paintEvent paints the page background in the practice theme colour.
 */
#include "ui/dev/practice_gallery.h"

#include "core/base/detach.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/app_bar.h"
#include "ui/shared/app_bar_chips.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_card.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_option.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Heading text in muted colour; the colour is read from the parent's theme colours once, when the
// label is built.
QLabel *sectionTitle(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    setThemeFont(label, FontRole(12, QFont::Bold));
    label->setContentsMargins(16, 14, 16, 6);
    QPalette pal = label->palette();
    // QLabel paints its text with the WindowText role, so setting it recolours the heading.
    pal.setColor(QPalette::WindowText, AppThemeColors(parent).mutedText());
    label->setPalette(pal);
    return label;
}

// Content for a bottom sheet: a title and option rows, eight for the draggable sheet and three
// otherwise.
QWidget *sheetContent(bool draggable) {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(20, 4, 20, 20);
    l->setSpacing(0);
    auto *title = new QLabel(draggable ? QStringLiteral("Draggable sheet") : QStringLiteral("Bottom sheet"), w);
    setThemeFont(title, FontRole(18, QFont::DemiBold));
    l->addWidget(title);
    l->addSpacing(12);
    for (int i = 0; i < (draggable ? 8 : 3); ++i)
        l->addWidget(new PracticeOption(QStringLiteral("Choice %1").arg(i + 1), PracticeOptionState::idle,
                                        [w, i] { BottomSheet::close(w, i); }, i));
    return w;
}

// Tapping a chip selects it, as a tab would.
void selectChip(AppBarChipBar *bar, int picked) {
    static const QStringList labels = {
        QStringLiteral("All"),         QStringLiteral("Favorite"),   QStringLiteral("Learning"),
        QStringLiteral("Daily Life"),  QStringLiteral("Education"),  QStringLiteral("Environment"),
        QStringLiteral("Technology"),  QStringLiteral("Travel"),     QStringLiteral("Work"),
    };
    QList<AppBarChipData> items;
    for (int i = 0; i < labels.size(); ++i)
        items << AppBarChipData{labels[i], i == picked, [bar, i] { selectChip(bar, i); }};
    bar->setItems(items);
}

// Takes the gallery as a QPointer by value, so the coroutine can tell after the await whether the
// gallery still exists.
QCoro::Task<> openSheetAndReport(QPointer<QWidget> gallery, bool draggable) {
    SheetOptions options;
    options.draggable = draggable;
    options.initialFraction = 0.55;
    // The result is invalid when the sheet is dismissed without a choice; otherwise it is the
    // index from BottomSheet::close, so index 1 gives "Picked choice 2".
    const QVariant result = co_await showModalBottomSheet(gallery, sheetContent(draggable), options);
    // The gallery may have been destroyed while the sheet was open; there is then nothing to show
    // the snackbar on.
    if (!gallery)
        co_return;
    showSnackbar(gallery, QStringLiteral("Sheet closed"),
                 result.isValid() ? QStringLiteral("Picked choice %1").arg(result.toInt() + 1)
                                  : QStringLiteral("Dismissed without a choice"));
}

QCoro::Task<> confirmAndReport(QPointer<QWidget> gallery) {
    ConfirmOptions o;
    o.title = QStringLiteral("Delete this entry?");
    o.message = QStringLiteral("The note and its examples are removed from your notebook.");
    o.confirmLabel = QStringLiteral("Delete");
    o.destructive = true;
    // ok is true only when the dialog is confirmed, and decides which snackbar text is shown.
    const bool ok = co_await showConfirmDialog(gallery, o);
    if (gallery)
        showSnackbar(gallery, ok ? QStringLiteral("Confirmed") : QStringLiteral("Cancelled"));
}
} // namespace

PracticeGallery::PracticeGallery(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("practiceGallery"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The theme colours for badges and buttons are read once here, when the page is built.
    const PracticeTheme t(this);
    outer->addWidget(new AppBar(QStringLiteral("Practice controls"), true, this));
    // Created without a parent; adding it to the layout of this widget reparents it.
    auto *chipBar = new AppBarChipBar;
    outer->addWidget(chipBar);
    // Fills the chip bar with "All" selected.
    selectChip(chipBar, 0);

    auto *scroll = new QScrollArea(this);
    // Lets the body take the viewport's width, so long option text wraps instead of scrolling
    // sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Neither the viewport nor the body fills its own background, so the colour painted in
    // paintEvent shows through.
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 24);
    col->setSpacing(0);

    col->addWidget(new PracticeHeader(new PracticeBadge(Icons::Bolt, QStringLiteral("Cloze"), t.practiceInfo()), 2, 20));

    col->addWidget(sectionTitle(QStringLiteral("BADGES"), this));
    auto *badges = new QHBoxLayout;
    badges->setContentsMargins(16, 0, 16, 0);
    badges->setSpacing(8);
    badges->addWidget(new PracticeBadge(Icons::Bolt, QStringLiteral("Info"), t.practiceInfo()));
    badges->addWidget(new PracticeBadge(Icons::CheckCircle, QStringLiteral("Success"), t.practiceSuccess()));
    badges->addWidget(new PracticeBadge(Icons::Warning, QStringLiteral("Warning"), t.practiceWarning()));
    badges->addWidget(new PracticeBadge(Icons::Error, QStringLiteral("Error"), t.practiceError()));
    badges->addWidget(new PracticeBadge(Icons::School, QStringLiteral("Accent"), t.practiceAccent()));
    badges->addStretch(1);
    col->addLayout(badges);

    col->addWidget(sectionTitle(QStringLiteral("CARD AND OPTIONS"), this));
    auto *cardBody = new QWidget;
    auto *cardCol = new QVBoxLayout(cardBody);
    cardCol->setContentsMargins(0, 0, 0, 0);
    cardCol->setSpacing(0);
    auto *question = new QLabel(QStringLiteral("Which word completes the sentence: \"The results were ____ than expected.\""));
    question->setWordWrap(true);
    setThemeFont(question, FontRole(17, QFont::DemiBold));
    cardCol->addWidget(question);
    cardCol->addSpacing(14);
    auto *live = new PracticeOption(QStringLiteral("better (tap me: idle, correct, wrong, dimmed)"), PracticeOptionState::idle,
                                    {}, 0);
    live->setOnTap([live] {
        // Each tap moves to the next of the four states and wraps: (3 + 1) % 4 = 0 returns to the
        // first.
        live->setState(PracticeOptionState((int(live->state()) + 1) % 4));
    });
    cardCol->addWidget(live);
    cardCol->addWidget(new PracticeOption(QStringLiteral("more good"), PracticeOptionState::correct, {}, 1));
    cardCol->addWidget(new PracticeOption(QStringLiteral("gooder"), PracticeOptionState::wrong, {}, 2));
    cardCol->addWidget(new PracticeOption(QStringLiteral("best — a longer option whose text wraps onto a second line when the card is narrow"),
                                          PracticeOptionState::dimmed, {}, 3));
    // Built without an index, which the label marks as the row without a letter marker.
    cardCol->addWidget(new PracticeOption(QStringLiteral("An option without a letter marker"), PracticeOptionState::idle, [] {}));
    // A right-to-left option, to check that the layout mirrors.
    cardCol->addWidget(new PracticeOption(QStringLiteral("نتایج بهتر از انتظار بود"), PracticeOptionState::correct, {}, 0,
                                          Qt::RightToLeft, 16));
    col->addWidget(new PracticeCard(cardBody, QMargins(20, 20, 20, 20), QMargins(12, 6, 12, 6), 20));

    col->addWidget(sectionTitle(QStringLiteral("BUTTONS"), this));
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->setSpacing(10);
    buttons->addWidget(new PracticePrimaryButton(QStringLiteral("Check answer"), Icons::Done, [] {}));
    // Built without a callback, which the label marks as the disabled look.
    buttons->addWidget(new PracticePrimaryButton(QStringLiteral("Disabled"), Icons::Done));
    auto *grades = new QHBoxLayout;
    grades->setSpacing(8);
    grades->addWidget(new PracticeGradeButton(QStringLiteral("Again"), t.practiceError()));
    grades->addWidget(new PracticeGradeButton(QStringLiteral("Hard"), t.practiceWarning()));
    grades->addWidget(new PracticeGradeButton(QStringLiteral("Good"), t.practiceAccent()));
    grades->addWidget(new PracticeGradeButton(QStringLiteral("Easy"), t.practiceSuccess()));
    buttons->addLayout(grades);
    col->addLayout(buttons);

    col->addWidget(sectionTitle(QStringLiteral("FIELDS"), this));
    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(16, 0, 16, 0);
    fields->setSpacing(10);
    auto *practiceField = new QLineEdit;
    // The practice-styled field, with a plain QLineEdit after it to compare against.
    practiceInputDecoration(practiceField, QStringLiteral("Type the missing word"));
    fields->addWidget(practiceField);
    auto *plainField = new QLineEdit;
    plainField->setPlaceholderText(QStringLiteral("A plain text field"));
    fields->addWidget(plainField);
    col->addLayout(fields);

    col->addWidget(sectionTitle(QStringLiteral("OVERLAYS"), this));
    auto *overlays = new QHBoxLayout;
    overlays->setContentsMargins(16, 0, 16, 0);
    overlays->setSpacing(8);
    // Captured by every overlay handler, so they and the coroutines they start can check the
    // gallery is still alive.
    QPointer<QWidget> self(this);
    overlays->addWidget(new PracticeGradeButton(QStringLiteral("Sheet"), t.practiceAccent(),
                                                [self] { detach(openSheetAndReport(self, false), "gallery sheet"); }));
    overlays->addWidget(new PracticeGradeButton(QStringLiteral("Draggable"), t.practiceAccent(),
                                                [self] { detach(openSheetAndReport(self, true), "gallery sheet"); }));
    overlays->addWidget(new PracticeGradeButton(QStringLiteral("Snackbar"), t.practiceInfo(), [self] {
        showSnackbar(self, QStringLiteral("Saved"), QStringLiteral("The word was added to your notebook."));
    }));
    overlays->addWidget(new PracticeGradeButton(QStringLiteral("Confirm"), t.practiceError(),
                                                [self] { detach(confirmAndReport(self), "gallery dialog"); }));
    col->addLayout(overlays);

    col->addWidget(new GrowingListFooter(QStringLiteral("New sentences are added regularly — this list is growing fast.")));
    // Keeps the sections packed at the top when the viewport is taller than the content.
    col->addStretch(1);
}

// Fills the whole page in the practice background colour, read from the theme on each paint.
void PracticeGallery::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), PracticeTheme(this).practiceBg());
}
