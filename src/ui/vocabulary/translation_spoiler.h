#pragma once

#include "core/settings/vocab_language.h"
#include "ui/shared/ink_button.h"

#include <cstdint>
#include <functional>

class QVariantAnimation;
class SettingsService;
struct VocabModel;

// A word's short meaning in the language the settings choose, covered until
// tapped: covered, an eye-off icon and the language's own name; uncovered, an
// eye icon and the meaning. Right-to-left languages read right to left and sit
// at the end of the line. Without a language or a meaning it is hidden and
// takes no room. A tap calls onToggle; the owner keeps the covered state.
class TranslationSpoiler : public InkButton {
    Q_OBJECT
public:
    explicit TranslationSpoiler(QWidget *parent = nullptr);

    void setWord(const VocabModel *word);
    void setRevealed(bool revealed);
    bool revealed() const { return m_revealed; }
    std::function<void()> onToggle;

    VocabLanguage language() const { return m_language; }
    // The text the pill shows now: the meaning or the language's own name.
    QString shownText() const;
    // Whether the spoiler shows at all for a word and language.
    static bool showsFor(const VocabModel &word, VocabLanguage language);
    // The language the settings choose (persian without settings).
    static VocabLanguage currentLanguage();
    static int pillHeight();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The settings chose another language: the owner lays the card out again.
    void languageChanged();

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void refresh();
    QFont textFont() const;

    SettingsService *m_settings;
    VocabLanguage m_language = VocabLanguage::persian;
    std::int64_t m_id = -1;
    QString m_persian;
    QString m_translation;
    bool m_revealed = false;
    double m_shown = 0; // 0 covered, 1 uncovered, animated between
    QVariantAnimation *m_fade;
};
