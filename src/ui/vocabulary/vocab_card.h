#pragma once

#include "core/models/vocab_model.h"
#include "ui/shared/icons.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class GlyphView;
class IconButton;
class QAbstractButton;
class QLabel;
class QMenu;
class QVariantAnimation;
class TranslationSpoiler;
class VocabAudioButton;
class VocabWordDetails;

// One choice of the review menu.
struct ReviewInterval {
    QString label;
    int days = 0;
};

// The card of one word in the vocabulary list. Closed: the pronunciation
// button, the word with its status and favourite badges, the covered
// translation and an arrow. Open: also the learning-status pill, the
// favourite button, the review reminder row with its menu, and the word's
// details. The card keeps no state: the page binds a word with its two flags
// and every action goes to a callback. The list reuses cards for other words.
class VocabCard : public QWidget {
    Q_OBJECT
public:
    explicit VocabCard(QWidget *parent = nullptr);
    ~VocabCard() override;

    void bind(const VocabModel &word, bool translationRevealed, bool expanded);
    void unbind();
    bool isBound() const { return m_bound; }
    const VocabModel &word() const { return m_word; }
    bool translationRevealed() const { return m_revealed; }
    bool expanded() const { return m_expanded; }

    std::function<void()> onToggleTranslation;
    std::function<void()> onToggleFavorite;
    std::function<void()> onCycleLearning;
    std::function<void(int days)> onScheduleReview;
    std::function<void()> onClearReview;
    std::function<void()> onToggleExpanded;

    // Green for learned, else amber for learning, else pink for a favourite.
    std::optional<QColor> _accentColor() const;
    struct Badge {
        Icons::Glyph icon;
        QColor color;
    };
    QList<Badge> _statusBadges() const;
    static const QList<ReviewInterval> &reviewIntervals();

    // Parts, for the page and for tests.
    QAbstractButton *header() const;
    VocabAudioButton *audioButton() const { return m_audio; }
    TranslationSpoiler *spoiler() const { return m_spoiler; }
    QAbstractButton *statusPill() const;
    IconButton *favoriteButton() const { return m_favorite; }
    QString reviewText() const;
    IconButton *clearReviewButton() const { return m_clearReview; }
    QAbstractButton *reviewMenuButton() const;
    QMenu *reviewMenu() const { return m_menu; }
    VocabWordDetails *details() const { return m_details; }

    static constexpr QRgb learnedColor = 0xFF10B981;
    static constexpr QRgb learningColor = 0xFFF59E0B;
    static constexpr QRgb favoriteColor = 0xFFEC4899;
    static constexpr int marginH = 12, marginV = 5;

    // The height of the closed card, from the fonts alone: the same for every
    // width, taller when the translation shows.
    static int closedHeight(bool withTranslation);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    class Header;
    class Pill;
    void refresh();
    void placeChildren();
    void restyle();
    void styleReviewText();
    int headerHeight() const;

    VocabModel m_word;
    bool m_bound = false;
    bool m_revealed = false;
    bool m_expanded = false;

    Header *m_header;
    VocabAudioButton *m_audio;
    TranslationSpoiler *m_spoiler;
    QWidget *m_body;
    Pill *m_status;
    IconButton *m_favorite;
    QWidget *m_review;
    GlyphView *m_reviewIcon;
    QLabel *m_reviewText;
    IconButton *m_clearReview;
    Pill *m_menuButton;
    QMenu *m_menu;
    VocabWordDetails *m_details = nullptr;
    QVariantAnimation *m_turn;
    double m_arrowAngle = 0;
};
