#pragma once

#include "ui/overlay/overlay_host.h"

#include <QColor>

class QAbstractButton;
class QLayout;

struct ConfirmOptions {
    QString title;
    QString message;
    QString confirmLabel = QStringLiteral("OK");
    QString cancelLabel = QStringLiteral("Cancel");
    // The confirm button in the error colour, for actions that delete; Cancel
    // is then the default button.
    bool destructive = false;
    // Cancel is the default button, where confirming ends or throws away the
    // learner's work (a test's submit and abort); destructive implies it.
    bool cancelByDefault = false;
    // A filled confirm button in this colour with a white label (the mock
    // tests' Submit and Abort); none: the accent, or the error colour.
    QColor confirmColor;
    // A smaller muted line under the message.
    QString note;
    double notePx = 13;
    // A third, text button between cancel and confirm (none when empty).
    QString alternativeLabel;
};

// Which button closed the dialog; none when Escape or a tap outside did.
enum class DialogAnswer { none, cancel, alternative, confirm };

// A centred modal card with a title, a message and two or three buttons,
// which stand in one row wherever the window has the room.
class ConfirmDialog : public OverlayLayer {
    Q_OBJECT
public:
    ConfirmDialog(OverlayHost *host, ConfirmOptions options);
    QRect panelRect() const override;
    QAbstractButton *confirmButton() const { return m_confirm; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    // What Enter presses when no button has the focus, and where the focus starts.
    QAbstractButton *defaultButton() const { return cancelIsDefault() ? m_cancel : m_confirm; }
    // None without an alternative label.
    QAbstractButton *alternativeButton() const { return m_alternative; }

protected:
    void layoutPanel() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool cancelIsDefault() const { return m_options.destructive || m_options.cancelByDefault; }

    ConfirmOptions m_options;
    QWidget *m_panel;
    QAbstractButton *m_confirm;
    QAbstractButton *m_cancel;
    QAbstractButton *m_alternative = nullptr;
    QLayout *m_buttons;
};

ConfirmDialog *openConfirmDialog(const QWidget *context, ConfirmOptions options);
// True only when the user confirmed; cancel, Escape and a tap outside give false.
QCoro::Task<bool> showConfirmDialog(const QWidget *context, ConfirmOptions options);
// For a dialog of three buttons: which one closed it.
QCoro::Task<DialogAnswer> askDialog(const QWidget *context, ConfirmOptions options);
// A dialog's result (cancel false, confirm true) read as the answer.
DialogAnswer dialogAnswer(const QVariant &result);
