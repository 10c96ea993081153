#pragma once

#include "ui/shared/icons.h"

#include <QWidget>

// One rule of a test briefing: a warm icon and the rule's text, which wraps
// under itself, never under the icon. The briefing sheet stacks them; each
// keeps 12 px free under itself.
class Rule : public QWidget {
    Q_OBJECT
public:
    Rule(Icons::Glyph icon, const QString &text, QWidget *parent = nullptr);

    Icons::Glyph icon() const { return m_icon; }
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    Icons::Glyph m_icon;
    QString m_text;
};
