#pragma once

#include "ui/theme/app_theme.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <optional>

struct TextParagraph;

// A wrapped paragraph of plain text in a theme font and a colour role (or a
// colour of its own), painted in the theme of the moment. The question views
// and the answer sheet set their texts with it.
class BlockText : public QWidget {
    Q_OBJECT
public:
    enum class Ink { body, heading, muted };
    BlockText(const QString &text, const FontRole &font, Ink ink = Ink::body, double lineHeight = 0,
              QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // A colour of its own in place of the role's.
    void setColor(const QColor &color);
    QColor color() const;
    FontRole fontRole() const { return m_font; }
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    TextParagraph paragraph() const;

    QString m_text;
    FontRole m_font;
    Ink m_ink;
    double m_lineHeight;
    std::optional<QColor> m_color;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    mutable int m_hfwWidth = -1;
    mutable QFont m_hfwFont;
    mutable int m_hfwHeight = 0;
};
