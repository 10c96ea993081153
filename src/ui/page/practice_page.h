#pragma once

#include "core/base/detach.h"
#include "ui/theme/app_theme.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>

class AppBar;
class PracticeHeader;
class QBoxLayout;
class QStackedWidget;
class QVBoxLayout;

// What the practice pages share: the app bar with a back arrow and a centred
// title over the screen of the model's phase. Each phase shows a screen built
// anew in place of the last one, and the keyboard follows to its first
// control. A session screen is the header, the card (scrolling) and a bottom
// bar pinned under it; a card that changes replaces these in place. The
// model's failures show in an error snackbar.
//
// A page builds its screens and cards; its constructor ends with follow(model).
class PracticePage : public QWidget {
    Q_OBJECT
public:
    AppBar *appBar() const { return m_appBar; }
    // The screen of the current phase.
    QWidget *currentScreen() const { return m_screen; }
    PracticeHeader *header() const { return m_header; }

    // The first control inside root that Tab would reach; scroll areas, which
    // take focus only for scrolling by keys, are passed over.
    static QWidget *firstFocusable(QWidget *root);

protected:
    PracticePage(const QString &title, QWidget *parent);

    // Shows the model's phases and failures from now on and reads its setup.
    template <class Model>
    void follow(Model *model, const QString &setupFailure) {
        connect(model, &Model::phaseChanged, this, &PracticePage::showPhase);
        connect(model, &Model::failed, this, &PracticePage::showFailure);
        // Colours are read when the screens are built: build the shown one again.
        connect(&AppTheme::instance(), &AppTheme::changed, this, &PracticePage::showPhase);
        showPhase();
        detach(model->_loadSetup(), setupFailure);
    }

    // The screen of the model's phase, made anew.
    virtual QWidget *buildScreen() = 0;
    // Where the keyboard starts on a session screen; none: the screen's first control.
    virtual QWidget *sessionFocus() const = 0;

    void showPhase();
    // Back to the page below.
    void close();
    // Stops the shared player, then pushes the page make() gives over
    // context's window and resumes once it has been closed.
    static QCoro::Task<> openAfterStopping(const QWidget *context, std::function<QWidget *()> make);

    static QWidget *loadingScreen();
    // A session screen: the header, the card in a scroll area and the bar
    // pinned under it, with barBottom pixels below the bar.
    QWidget *sessionScreen(PracticeHeader *header, QWidget *card, QWidget *bar, int barBottom = 16);
    QWidget *card() const { return m_card; }
    QWidget *bar() const { return m_bar; }
    // Where the keyboard goes after a reveal: the middle grade, "Good" (a
    // second Space must not grade "Repeat"), if the bar shows the grades.
    QWidget *gradeButton() const;

    // Where the keyboard was before the parts of a session screen are replaced.
    struct CardFocus {
        bool follows = false; // it was on this page, or nowhere: it moves to the new parts
        Qt::FocusReason reason = Qt::OtherFocusReason;
    };
    CardFocus cardFocus() const;
    // The old parts may still be inside their own click handler: they go
    // later, and take no more input meanwhile (a second click of a double
    // click must not reach the next card).
    void replaceHeader(PracticeHeader *header);
    void replaceCard(QWidget *card);
    void replaceBar(QWidget *bar);
    void scrollToTop();
    // Puts the keyboard on target, else on the bar's or the card's first control.
    void focusCardControl(const CardFocus &focus, QWidget *target);

    // "Repeat", "Hard", "Good" and "Easy" in a row; a tap hands on the grade
    // of that name (again, hard, good or easy).
    template <class Grade>
    void addGradeButtons(QBoxLayout *row, std::function<void(Grade)> onGrade) {
        static_assert(int(Grade::again) == 0 && int(Grade::hard) == 1 && int(Grade::good) == 2 &&
                      int(Grade::easy) == 3);
        addGradeButtons(row, std::function<void(int)>([onGrade](int grade) { onGrade(Grade(grade)); }));
    }
    // The second press of a double click lands on whatever button the bar
    // shows after the first one acted: it must not grade or reveal the next card.
    static void ignoreDoubleClick(QWidget *button);

    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;

private:
    void addGradeButtons(QBoxLayout *row, std::function<void(int)> onGrade);
    void showFailure(const QString &message);
    // Puts the keyboard on the screen's first control unless it is in use elsewhere.
    void focusFirstControl();
    void replaceInLayout(QLayout *layout, QWidget *old, QWidget *replacement, bool disableOld);

    AppBar *m_appBar;
    QStackedWidget *m_stack;
    QWidget *m_screen = nullptr;
    PracticeHeader *m_header = nullptr;
    QVBoxLayout *m_cardHost = nullptr;
    QWidget *m_card = nullptr;
    QVBoxLayout *m_barHost = nullptr;
    QWidget *m_bar = nullptr;
};
