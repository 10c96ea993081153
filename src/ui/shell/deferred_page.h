#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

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
