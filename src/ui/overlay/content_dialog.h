#pragma once

#include "ui/overlay/overlay_host.h"

#include <QColor>

struct ContentDialogOptions {
    // Panel fill; an invalid colour takes the theme's sheet surface.
    QColor background;
    int maxWidth = 600;
    // Space kept free between the panel and the window's edges.
    int margin = 16;
    double radius = 24;
};

// A centred modal panel holding any content, as tall as the content (at most
// the window less the margins; content that must scroll brings its own scroll
// area). A tap outside, Escape or the back button closes it.
class ContentDialog : public OverlayLayer {
    Q_OBJECT
public:
    ContentDialog(OverlayHost *host, QWidget *content, ContentDialogOptions options = {});

    QWidget *content() const { return m_content; }
    QRect panelRect() const override;

    // The dialog that holds a widget; closes it.
    static ContentDialog *of(const QWidget *inside);
    static bool close(const QWidget *inside);

protected:
    void layoutPanel() override;

private:
    ContentDialogOptions m_options;
    QWidget *m_panel;
    QWidget *m_content;
};

ContentDialog *openContentDialog(const QWidget *context, QWidget *content, ContentDialogOptions options = {});
