#pragma once

#include "ui/overlay/confirm_dialog.h"
#include "ui/shared/ink_button.h"

#include <QCoroTask>
#include <functional>


// The Submit action of the listening, reading and writing test pages: a
// compact filled button for the app bar and the confirmation it normally
// leads to. A page uses them through TimedTestPage, which opens the dialog
// itself so that a time-up can close it.
//
//     bar->addWidget(new SubmitTestButton([this] { submit(); }));
//     if (co_await confirmSubmit(page, QStringLiteral("3 of 40 questions are still blank."))) ...
class SubmitTestButton : public InkButton {
    Q_OBJECT
public:
    explicit SubmitTestButton(std::function<void()> onPressed, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    std::function<void()> m_onPressed;
};

// "Submit your test?" with the page's message: true only for "Submit";
// "Keep working", Escape and a tap outside give false.
QCoro::Task<bool> confirmSubmit(const QWidget *context, QString message);
// What that dialog says, for a page that opens it itself.
ConfirmOptions submitConfirmOptions(const QString &message);
