#pragma once

#include "core/mocktest/question_marks.h"
#include "ui/shared/ink_button.h"

#include <functional>

// What a verdict chip, an option tile and a letter button share: an
// OptionMark and the look it gives (state colour, fill, border, label), a tap
// that acts only while the mark is enabled, and the arrow keys, which move
// to the previous or next button of the same group (the buttons of one
// parent). Each is a Tab stop of its own with a focus ring.
class MarkButton : public InkButton {
    Q_OBJECT
public:
    OptionMark mark() const { return m_mark; }
    // Repaints only when the mark changed; a disabled mark takes no input.
    void setMark(const OptionMark &mark);

    // c: green when accepted, else the accent (or warm once marked) when
    // chosen, else the theme's border colour.
    QColor stateColor() const;
    QColor fillColor() const;
    double borderWidth() const;
    // A chip's or letter's label; a tile keeps its text in the body colour.
    QColor labelColor() const;

protected:
    struct Look {
        int selectedFillAlpha; // the state colour's opacity as a selected fill, of 255
        double emphasisedBorder;
        bool neutralIsCard; // an unselected tile is the card surface, others the subtle fill
    };
    MarkButton(Look look, const QString &name, std::function<void()> onTap, QWidget *parent);

    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;
    // The ring of keyboard focus, just inside r.
    void paintFocusRing(class QPainter &p, const QRectF &r, double radius) const;
    // A chip's or letter's look: shape filled and outlined in the state
    // colour, the label centred in r, the focus ring.
    void paintLabelled(QPainter &p, const class QPainterPath &shape, const QRectF &r, const QFont &font,
                       double radius);

private:
    Look m_look;
    OptionMark m_mark;
    std::function<void()> m_onTap;
};
