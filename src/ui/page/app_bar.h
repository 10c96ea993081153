#pragma once

#include "ui/shared/icons.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;

// The navy bar on top of a page: an optional back arrow, the title and icon
// actions on the right. The back arrow pops the page (as Escape does).
class AppBar : public QWidget {
    Q_OBJECT
public:
    explicit AppBar(const QString &title, bool showBack = false, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    // Adds an icon button at the right end; returns it.
    QWidget *addAction(Icons::Glyph icon, const QString &tooltip, std::function<void()> onTap);
    QWidget *backButton() const { return m_back; }
    // Centres the title over the whole bar instead of after the back arrow.
    void setTitleCentered(bool centered);
    QSize sizeHint() const override;

    static constexpr int barHeight = 56;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_title;
    QWidget *m_back = nullptr;
    bool m_centered = false;
    QHBoxLayout *m_actions;
};
