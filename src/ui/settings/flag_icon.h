#pragma once

#include "core/settings/vocab_language.h"

#include <QWidget>

// The small flag of a translation language; for "no translation" a grey
// card with a crossed-out eye instead.
class FlagIcon : public QWidget {
    Q_OBJECT
public:
    FlagIcon(VocabLanguage language, double size, QWidget *parent = nullptr);

    VocabLanguage language() const { return m_language; }
    // The picture's resource path; empty for none, which has no picture.
    static QString assetFor(VocabLanguage language);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    VocabLanguage m_language;
    double m_size;
};
