#pragma once

#include <QPointer>
#include <QWidget>

class OverlayHost;
class QGraphicsOpacityEffect;
class QTimer;
class QVariantAnimation;

// A short message with a bold title, floating at the bottom of the root host
// over the pages and layers, above the top page's tab bar
// (OverlayHost::setSnackbar). One at a time: a new one replaces the one shown.
// It belongs to the host, not to a page, so it stays when the page below
// changes.
class Snackbar : public QWidget {
    Q_OBJECT
public:
    Snackbar(OverlayHost *host, const QString &title, const QString &message, int durationMs);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    void place();
    // Fades out, then deletes itself.
    void dismiss();
    void dismissNow();
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

    static constexpr int defaultDurationMs = 4000;
    static constexpr int maxWidth = 560;

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;

private:
    QPointer<OverlayHost> m_host;
    QString m_title;
    QString m_message;
    QGraphicsOpacityEffect *m_opacity;
    QVariantAnimation *m_fade;
    QTimer *m_timer;
    bool m_leaving = false;
};

// Shows a snackbar on the host of context (else the root host).
Snackbar *showSnackbar(const QWidget *context, const QString &title, const QString &message = {},
                       int durationMs = Snackbar::defaultDurationMs);
// On the root host.
Snackbar *showSnackbar(const QString &title, const QString &message = {}, int durationMs = Snackbar::defaultDurationMs);
