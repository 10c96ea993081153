/*
 * Declares the painted widgets of a practice page: a frame and a card that host one child widget,
 * a coloured badge, a session header with counter and progress bar, answer tiles, two kinds of
 * button, and a sideways row of app-bar chips. Most of them draw themselves in paintEvent and
 * handle theme and state changes in changeEvent. PracticeHeader takes a PracticeBadge and lays it
 * beside its counter. PracticePrimaryButton and PracticeGradeButton share PracticeButtonBase's
 * press callback and ripple. AppBarChipBar builds one AppBarChip per AppBarChipData inside a
 * scroll area.
 */
#pragma once

#include "shared/icons.h"
#include "shared/practice_theme.h"

#include <QAbstractButton>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

// Only pointers to these types appear below, so forward declarations are enough and includers do
// not need their headers.
class InkRipple;
class QScrollArea;
class QHBoxLayout;
class QVariantAnimation;

// The body frame of a practice page: the child over the whole area (a desktop
// window has no insets to keep clear of).
class PracticeFrame : public QWidget {
    Q_OBJECT
public:
    // The child goes into a zero-margin vertical layout; a null child is allowed and leaves the
    // frame empty.
    explicit PracticeFrame(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }

private:
    QWidget *m_child;
};

// A full-width rounded card with a soft shadow; content is clipped to it.
class PracticeCard : public QWidget {
    Q_OBJECT
public:
    // The card keeps the child, padding, margin and radius; child() returns the widget passed in.
    PracticeCard(QWidget *child, QMargins padding, std::optional<QMargins> margin = std::nullopt, double radius = 16,
                 QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    QMargins padding() const { return m_padding; }
    QMargins margin() const { return m_margin; }
    double radius() const { return m_radius; }
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QWidget *m_child;
    QWidget *m_body;
    QMargins m_padding;
    QMargins m_margin;
    double m_radius;
};

// A pill with an icon and a label in one colour, toned for dark cards.
class PracticeBadge : public QWidget {
    Q_OBJECT
public:
    PracticeBadge(Icons::Glyph icon, const QString &label, const QColor &color, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QColor color() const { return m_color; }
    void setLabel(const QString &label);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    Icons::Glyph m_icon;
    QString m_label;
    QColor m_color;
};

// Session header: badge, "n / total" and a progress bar.
class PracticeHeader : public QWidget {
    Q_OBJECT
public:
    // index is zero-based and total is the session length; the badge is reparented to the header
    // and may be null.
    PracticeHeader(PracticeBadge *badge, int index, int total, QWidget *parent = nullptr);
    PracticeBadge *badge() const { return m_badge; }
    int index() const { return m_index; }
    int total() const { return m_total; }
    // Sets both numbers at once and then re-places the badge, because the counter's width depends
    // on how many digits the two numbers have.
    void setPosition(int index, int total);
    QString counterText() const;
    double progress() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;

private:
    QMargins contentMargins() const;
    QFont counterFont() const;
    double counterWidth() const;
    int rowHeight() const;
    void placeBadge();

    PracticeBadge *m_badge;
    int m_index;
    int m_total;
    // Starts at -1, which no window width can equal, so the first paint always places the badge.
    int m_windowWidth = -1;
};

enum class PracticeOptionState { idle, correct, wrong, dimmed };

// One answer tile: letter marker, text and the state's trailing mark.
class PracticeOption : public QWidget {
    Q_OBJECT
public:
    // Passing an empty onTap makes the tile not tappable. Without an index, markerLetter returns
    // an empty string.
    PracticeOption(const QString &text, PracticeOptionState state, std::function<void()> onTap = {},
                   std::optional<int> index = std::nullopt, std::optional<Qt::LayoutDirection> textDirection = std::nullopt,
                   double fontSize = 15, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    PracticeOptionState state() const { return m_state; }
    std::optional<int> index() const { return m_index; }
    // "A" for index 0; empty without an index.
    QString markerLetter() const;
    double fontSize() const { return m_fontSize; }
    Qt::LayoutDirection effectiveDirection() const;
    // The tile is tappable exactly when the stored callback is non-empty. setOnTap with an empty
    // function turns tapping off.
    bool tappable() const { return bool(m_onTap); }

    void setState(PracticeOptionState state);
    void setOnTap(std::function<void()> onTap);

    // Geometry of the parts, for painting and tests.
    QRectF tileRect() const;
    QRectF markerRect() const;
    QRectF textRect() const;
    QRectF trailingRect() const;
    QColor currentFill() const;
    QColor currentBorder() const;
    double currentBorderWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Returning true makes a layout ask heightForWidth for the tile's height at the width it
    // offers, instead of relying only on sizeHint.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    static constexpr int animationMs = 180;
    static constexpr int spaceBelow = 10;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    // The colours and border width that one option state is drawn with; an empty trailing means no
    // trailing mark for that state.
    struct Look {
        QColor fill, border, text, marker;
        double borderWidth;
        std::optional<Icons::Glyph> trailing;
    };
    Look look(PracticeOptionState s) const;
    QFont textFont() const;
    double textWidthFor(int width) const;
    void updateCursor();
    void activate();

    QString m_text;
    PracticeOptionState m_state;
    // Kept next to m_state, so paint code has both the earlier state and the current one
    // available.
    PracticeOptionState m_fromState;
    std::function<void()> m_onTap;
    std::optional<int> m_index;
    std::optional<Qt::LayoutDirection> m_direction;
    double m_fontSize;
    double m_anim = 1.0;
    bool m_hover = false;
    QVariantAnimation *m_animation;
    InkRipple *m_ripple;
};

// What the practice buttons share: the label, a tap ripple and the callback
// that a click runs.
class PracticeButtonBase : public QAbstractButton {
    Q_OBJECT
protected:
    // The constructor is protected, so only the concrete button classes can create this base.
    PracticeButtonBase(const QString &label, std::function<void()> onPressed, QWidget *parent);
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

    // The callback is protected so subclasses can reach it; PracticePrimaryButton exposes
    // setOnPressed to replace it.
    std::function<void()> m_onPressed;
    InkRipple *m_ripple;
};

// Full-width filled accent button with a white icon and label.
class PracticePrimaryButton : public PracticeButtonBase {
    Q_OBJECT
public:
    PracticePrimaryButton(const QString &label, Icons::Glyph icon, std::function<void()> onPressed = {},
                          QWidget *parent = nullptr);
    void setOnPressed(std::function<void()> onPressed);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont labelFont() const;
    Icons::Glyph m_glyph;
};

// Tinted outlined button; several in a row share the width equally.
class PracticeGradeButton : public PracticeButtonBase {
    Q_OBJECT
public:
    PracticeGradeButton(const QString &label, const QColor &color, std::function<void()> onPressed = {},
                        QWidget *parent = nullptr);
    // Returns the tint the button was built with, stored in m_color.
    QColor color() const { return m_color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont labelFont() const;
    QColor m_color;
};

// One chip of an app-bar chip bar.
struct AppBarChipData {
    QString label;
    bool selected = false;
    std::function<void()> onTap;
};

class AppBarChip : public QWidget {
    Q_OBJECT
public:
    explicit AppBarChip(AppBarChipData data, QWidget *parent = nullptr);
    const AppBarChipData &data() const { return m_data; }
    // Replaces the chip's data in place, so the same widget can show a new label or selection.
    void setData(AppBarChipData data);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int animationMs = 150;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QFont labelFont(bool selected) const;
    AppBarChipData m_data;
    double m_selectedness;
    QVariantAnimation *m_animation;
    InkRipple *m_ripple;
};

// The 38 px filter bar under a tab's app bar: a sideways-scrolling row of chips.
class AppBarChipBar : public QWidget {
    Q_OBJECT
public:
    // By default the row has 10 px of side padding and no vertical padding.
    explicit AppBarChipBar(QList<AppBarChipData> items = {}, QMargins padding = QMargins(10, 0, 10, 0),
                           QWidget *parent = nullptr);
    // Chips are reused by position, so selection changes animate.
    void setItems(QList<AppBarChipData> items);
    // Returns the current chip widgets in position order.
    QList<AppBarChip *> chips() const { return m_chips; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QSize sizeHint() const override;
    static constexpr int barHeight = 38;

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QScrollArea *m_scroll;
    QWidget *m_row;
    QHBoxLayout *m_layout;
    // Holds one chip per item. setItems reuses them by index rather than rebuilding them all.
    QList<AppBarChip *> m_chips;
};
