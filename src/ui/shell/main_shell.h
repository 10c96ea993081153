#pragma once

#include "ui/shared/icons.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class IdiomController;
class VocabController;
class QStackedWidget;
class MainShellNavBar;

// The home screen: five study areas side by side, switched by a bottom bar.
// Every page is created with the shell and kept alive while hidden.
class MainShell : public QWidget {
    Q_OBJECT
public:
    explicit MainShell(QWidget *parent = nullptr);

    struct Tab {
        QString label;
        Icons::Glyph icon;
    };
    static const QList<Tab> &tabs();

    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);
    QWidget *page(int index) const;
    int pageCount() const;
    // Badge text of a tab: empty when hidden.
    QString badgeText(int index) const;
    QWidget *navigationBar() const;
    // Builds every page's content: the shown one first, the others one per
    // event-loop turn. Runs by itself after the shell's first frame.
    void buildPages();
    // Puts the bottom bar after the shown page in the window's Tab order.
    void placeBarLastInTabOrder();

    // The bar's height at text scale 1; larger text makes it taller.
    static constexpr int barHeight = 64;

signals:
    void currentIndexChanged(int index);

private:
    int m_index = 0;
    QStackedWidget *m_stack;
    MainShellNavBar *m_bar;
    IdiomController *m_idioms;
    VocabController *m_vocab;
};
