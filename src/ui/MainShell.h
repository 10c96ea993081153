#pragma once

#include "shared/icons.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class IdiomController;
class VocabController;
class QStackedWidget;
class _MainShellNavBar;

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

    static constexpr int barHeight = 64;

signals:
    void currentIndexChanged(int index);

private:
    int m_index = 0;
    QStackedWidget *m_stack;
    _MainShellNavBar *m_bar;
    IdiomController *m_idioms;
    VocabController *m_vocab;
};

// A tab page whose content is built after the window's first frame, so the
// shell appears at once however heavy the page is.
class DeferredPage : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(QWidget *parent)>;
    // Nothing is built until build() runs (the shell calls it after its first
    // frame, or when the page is first shown).
    explicit DeferredPage(Builder builder, QWidget *parent = nullptr);
    QWidget *content() const { return m_content; }
    bool built() const { return m_content != nullptr; }
    // From now on showing the page builds it on the next turn.
    void arm() { m_armed = true; }
    // Builds now when not yet built.
    void build();

signals:
    void contentBuilt(QWidget *content);

protected:
    void showEvent(QShowEvent *e) override;

private:
    Builder m_builder;
    QPointer<QWidget> m_content;
    bool m_armed = false;
};
