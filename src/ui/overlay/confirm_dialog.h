#pragma once

#include "ui/overlay/overlay_host.h"

class QAbstractButton;

struct ConfirmOptions {
    QString title;
    QString message;
    QString confirmLabel = QStringLiteral("OK");
    QString cancelLabel = QStringLiteral("Cancel");
    // The confirm button in the error colour, for actions that delete; Cancel
    // is then the default button.
    bool destructive = false;
};

// A centred modal card with a title, a message and two buttons.
class ConfirmDialog : public OverlayLayer {
    Q_OBJECT
public:
    ConfirmDialog(OverlayHost *host, ConfirmOptions options);
    QRect panelRect() const override;
    QAbstractButton *confirmButton() const { return m_confirm; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    // What Enter presses when no button has the focus, and where the focus starts.
    QAbstractButton *defaultButton() const { return m_options.destructive ? m_cancel : m_confirm; }

protected:
    void layoutPanel() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    ConfirmOptions m_options;
    QWidget *m_panel;
    QAbstractButton *m_confirm;
    QAbstractButton *m_cancel;
};

ConfirmDialog *openConfirmDialog(const QWidget *context, ConfirmOptions options);
// True only when the user confirmed; cancel, Escape and a tap outside give false.
QCoro::Task<bool> showConfirmDialog(const QWidget *context, ConfirmOptions options);
