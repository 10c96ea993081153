#pragma once

#include "ui/shared/icons.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

class QLabel;

// One row of a settings card: an optional leading mark, a title with a line
// under it, and an optional control at the end. The whole row is one button:
// a click, Space or Enter anywhere on it acts.
class SettingRow : public QAbstractButton {
    Q_OBJECT
public:
    SettingRow(QWidget *leading, const QString &title, const QString &subtitle, QWidget *trailing,
               QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    QWidget *leading() const { return m_leading; }
    QWidget *trailing() const { return m_trailing; }
    void setSubtitle(const QString &text);
    void setTitleRole(const FontRole &role);
    void setSubtitleRole(const FontRole &role);
    // The title's colour; the theme's body text when unset.
    void setTitleColor(std::function<QColor(bool dark)> color);
    // A row that only shows something: no hover, no focus, no clicks.
    void setPassive(bool passive);

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    void restyle();
    QWidget *m_leading;
    QWidget *m_trailing;
    QLabel *m_title;
    QLabel *m_subtitle;
    std::function<QColor(bool)> m_titleColor;
    bool m_passive = false;
};

// A label's text colour for the enabled states; disabled text keeps the
// theme's greyed colour.
void setLabelColor(QLabel *label, const QColor &color);

// Labels whose colour comes from the theme: each gets its colour when added
// and again on every apply.
class LabelTints {
public:
    void add(QLabel *label, std::function<QColor(bool dark)> color, bool dark);
    void apply(bool dark) const;

private:
    std::vector<std::pair<QPointer<QLabel>, std::function<QColor(bool dark)>>> m_labels;
};

// A row's icon: its colour is asked for at each paint and greyed while the
// row is disabled.
class GlyphView *settingIcon(Icons::Glyph glyph, std::function<QColor()> color, int size = 24);
class GlyphView *settingIcon(Icons::Glyph glyph, const QColor &color, int size = 24);
