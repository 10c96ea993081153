#pragma once

#include "ui/shared/icons.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

class InkRipple;
class QBoxLayout;
class QVariantAnimation;

enum class PracticeOptionState { idle, correct, wrong, dimmed };

// One answer tile: letter marker, text and the state's trailing mark.
class PracticeOption : public QWidget {
    Q_OBJECT
public:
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

// The options of a choice question, marked A, B, C… and named "mcqOption",
// added to column. Until the card is revealed each one is tappable and hands
// its text to onPick; then the answer (case aside) shows as correct, a wrong
// pick as wrong and the rest dimmed. Returns the first option while they are
// tappable, else null.
PracticeOption *addChoiceOptions(QBoxLayout *column, const QStringList &options, const QString &answer,
                                 const std::optional<QString> &picked, bool revealed,
                                 std::function<void(const QString &)> onPick);
