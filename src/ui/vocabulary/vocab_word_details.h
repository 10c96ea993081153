#pragma once

#include "core/models/vocab_model.h"
#include "ui/shared/icons.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QVBoxLayout;

// Everything the built-in list says about one word, in up to four sections:
// numbered meanings with their part of speech and example, word forms,
// exam-style examples tagged by skill, and speaking questions with sample
// answers and a tip. A meaning, an example or an answer copies its text when
// tapped (or pressed with Space or Enter) and says so in a snackbar. The
// headword and its translations are left to the host.
class VocabWordDetails : public QWidget {
    Q_OBJECT
public:
    explicit VocabWordDetails(const VocabModel &word, QWidget *parent = nullptr);

    const VocabModel &word() const { return m_word; }
    // Builds the sections again for another word (or the same word changed).
    void setWord(const VocabModel &word);

    // Skill tags match the skill's exact text; anything else gets the default.
    static QColor _skillColor(const std::optional<QString> &skill);
    static Icons::Glyph _skillIcon(const std::optional<QString> &skill);
    // Puts the trimmed text on the clipboard and shows "Copied"; an empty
    // text does nothing.
    void _copy(const QString &text, const QString &label);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *e) override;

private:
    void build();
    void addSection(const QString &title, Icons::Glyph icon, QWidget *content);
    QWidget *_meanings();
    QWidget *_variants();
    QWidget *_examples();
    QWidget *_speaking();
    // The child made tappable: a tap copies text under the label.
    QWidget *_copyable(QWidget *child, const QString &text, const QString &label, double radius,
                       const QColor &fill = QColor(), const QColor &edge = QColor());

    VocabModel m_word;
    QVBoxLayout *m_layout;
    bool m_dark = false;
    bool m_rebuildQueued = false;
};
