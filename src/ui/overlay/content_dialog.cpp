/*
 * Wraps any widget in a centred DialogPanel with no padding. The dialog is as wide as the options
 * and the window allow and as tall as the content wants at that width, and it scales up while it
 * fades in. openContentDialog opens it on the context's host, and of and close let code inside the
 * content find the dialog and finish it.
 */
#include "ui/overlay/content_dialog.h"

#include "ui/overlay/dialog_panel.h"

#include <QVBoxLayout>

ContentDialog::ContentDialog(OverlayHost *host, QWidget *content, ContentDialogOptions options)
    : OverlayLayer(host, true), m_options(options), m_panel(new DialogPanel(this, options.background, options.radius)),
      m_content(content) {
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Reparented into the panel, so the content is deleted together with the dialog.
    content->setParent(m_panel);
    layout->addWidget(content);
    setCloseDuration(120);
}

QRect ContentDialog::panelRect() const { return m_panel->geometry(); }

void ContentDialog::layoutPanel() {
    const int m = m_options.margin;
    // The window less a margin on each side, capped at maxWidth and never negative: a 360 px
    // window with the default margin of 16 gives 328.
    const int w = std::max(0, std::min(m_options.maxWidth, width() - 2 * m));
    QLayout *layout = m_panel->layout();
    const int natural = layout->hasHeightForWidth() ? layout->totalHeightForWidth(w) : layout->totalSizeHint().height();
    const int h = std::max(0, std::min(natural, height() - 2 * m));
    // Grows from 94 % to full size while it fades in.
    const double s = 0.94 + 0.06 * shown();
    const int sw = int(w * s), sh = int(h * s);
    m_panel->setGeometry((width() - sw) / 2, (height() - sh) / 2, sw, sh);
}

ContentDialog *ContentDialog::of(const QWidget *inside) { return enclosingWidget<ContentDialog>(inside); }

bool ContentDialog::close(const QWidget *inside) {
    ContentDialog *dialog = of(inside);
    if (!dialog)
        return false;
    // Finishes with no result.
    dialog->finish();
    return true;
}

ContentDialog *openContentDialog(const QWidget *context, QWidget *content, ContentDialogOptions options) {
    OverlayHost *host = OverlayHost::of(context);
    if (!host) {
        // The caller handed over the content and nothing else would own it, so it is deleted here.
        delete content;
        return nullptr;
    }
    auto *dialog = new ContentDialog(host, content, options);
    dialog->open(150);
    return dialog;
}
