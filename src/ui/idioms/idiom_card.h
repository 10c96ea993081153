#pragma once

#include "core/models/idiom_model.h"

#include <QWidget>
#include <functional>
#include <memory>

class IconButton;
class QAbstractButton;

// One idiom of the Idioms tab: the idiom over its meaning, opened by a tap
// on that header to show the status chip, the heart and the sections
// (examples, origin, IELTS examples, related idioms). The texts are painted;
// the header, the chip and the heart are real buttons. The list reuses a
// card for other idioms as it scrolls: bind() brings the idiom and whether
// it is open.
class IdiomCard : public QWidget {
    Q_OBJECT
public:
    explicit IdiomCard(QWidget *parent = nullptr);
    ~IdiomCard() override;

    void bind(const IdiomModel &idiom, bool expanded);
    void unbind();
    const IdiomModel &idiom() const { return m_idiom; }
    bool isBound() const { return m_bound; }
    bool expanded() const { return m_expanded; }

    // Set by the page for the bound idiom.
    std::function<void()> onToggleExpanded;
    std::function<void()> onToggleFavorite;
    std::function<void()> onCycleLearning;

    QAbstractButton *headerButton() const;
    QAbstractButton *statusChip() const;
    IconButton *favoriteButton() const { return m_heart; }
    // The titles of the sections shown when open, in order.
    QStringList sectionTitles() const;

    // The status chip's icon and label: "Remind me", "Learning" or "Learned".
    static QString statusLabel(LearningStatus status);
    // The card's height at a width, without a widget.
    static int heightFor(const IdiomModel &idiom, bool expanded, int width);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    struct Layout;
    class Header;
    class StatusChip;
    const Layout &layout() const;
    void refresh();
    void placeControls();

    IdiomModel m_idiom;
    bool m_bound = false;
    bool m_expanded = false;
    Header *m_header;
    StatusChip *m_chip;
    IconButton *m_heart;
    mutable std::unique_ptr<Layout> m_layout;
    mutable int m_layoutWidth = -1;
};
