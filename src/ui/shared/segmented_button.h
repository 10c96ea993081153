#pragma once

#include "ui/shared/icons.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QAbstractButton;

// A row of equally wide segments in one rounded outline, one of them
// selected (tinted in the accent colour, no check mark). Each segment is a
// button of its own: Tab reaches it, Space and Enter choose it.
class SegmentedButton : public QWidget {
    Q_OBJECT
public:
    SegmentedButton(QStringList labels, int selected, std::function<void(int)> onSelect, QWidget *parent = nullptr);

    int selected() const { return m_selected; }
    void setSelected(int index);
    QList<QAbstractButton *> segments() const { return m_segments; }
    // An icon before each label, in the order of the labels.
    void setIcons(const QList<Icons::Glyph> &icons);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QList<QAbstractButton *> m_segments;
    int m_selected;
    std::function<void(int)> m_onSelect;
};
