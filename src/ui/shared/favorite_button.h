#pragma once

#include "ui/shared/ink_button.h"

// The favourite control of a card: a heart and a short text, tappable as a
// whole. Set: a filled heart and "Favorite" in the error colour; not set: an
// outlined heart and "Add to Favorite" in the muted colour. It takes focus
// from the keyboard (with a visible mark) and toggles on Space or Enter; the
// owner decides what a click does and calls setFavorite() with the outcome.
class FavoriteButton : public InkButton {
    Q_OBJECT
public:
    explicit FavoriteButton(QWidget *parent = nullptr);

    bool isFavorite() const { return m_favorite; }
    void setFavorite(bool favorite);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int iconPx = 18;
    static constexpr int padH = 6;
    static constexpr int padV = 3;
    static constexpr int gap = 5;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    QFont labelFont() const;
    bool m_favorite = false;
};
