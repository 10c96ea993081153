#pragma once

#include "ui/shared/ink_button.h"

#include <QCoroTask>
#include <functional>

class ConfirmDialog;

// The Submit action of the listening, reading and writing test pages: a
// compact filled button for the app bar and the confirmation it normally
// leads to. A page uses them through TimedTestPage, which asks with
// openSubmitConfirm() so that a time-up can close the dialog.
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
// The same dialog, open; its result is true for "Submit". None without a window.
ConfirmDialog *openSubmitConfirm(const QWidget *context, const QString &message);
