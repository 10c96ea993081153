#pragma once

#include "ui/overlay/overlay_host.h"

class QScrollArea;

struct SheetOptions {
    // A draggable sheet starts at initialFraction of the window height and can
    // be dragged between minFraction and maxFraction; dragging well below the
    // minimum closes it. A plain sheet is as tall as its content, at most
    // maxFraction of the window.
    bool draggable = false;
    double initialFraction = 0.5;
    double minFraction = 0.25;
    double maxFraction = 0.9;
    bool dismissible = true;
    bool showDragHandle = true;
    int maxWidth = 640;
    // The widest share of the window width the sheet takes.
    double maxWidthFraction = 1.0;
    // The content paints its own panel: no surface, no handle strip, and it
    // fills the panel instead of scrolling inside it.
    bool bare = false;
};

// A modal sheet that slides up from the bottom edge of the window.
class BottomSheet : public OverlayLayer {
    Q_OBJECT
public:
    BottomSheet(OverlayHost *host, QWidget *content, SheetOptions options);

    QWidget *content() const { return m_content; }
    const SheetOptions &options() const { return m_options; }
    double fraction() const { return m_fraction; }
    // Draggable sheets only: moves the sheet to a fraction of the window height.
    void setFraction(double fraction);
    QRect panelRect() const override;

    // The sheet that holds a widget; closes it with a result.
    static BottomSheet *of(const QWidget *inside);
    static bool close(const QWidget *inside, QVariant result = {});

    static constexpr int handleHeight = 22;
    static constexpr int cornerRadius = 28;

protected:
    void layoutPanel() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int fullHeight() const;
    int panelWidth() const;
    SheetOptions m_options;
    QWidget *m_panel;
    QWidget *m_handle;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content;
    double m_fraction;
    bool m_dragging = false;
    bool m_closeOnRelease = false;
    double m_dragStartY = 0;
    double m_dragStartFraction = 0;
};

// Opens a sheet over the window that holds context (else the root window).
BottomSheet *openBottomSheet(const QWidget *context, QWidget *content, SheetOptions options = {});
// The same, resuming with the sheet's result once it has closed (no result
// when it was dismissed).
QCoro::Task<QVariant> showModalBottomSheet(const QWidget *context, QWidget *content, SheetOptions options = {});
