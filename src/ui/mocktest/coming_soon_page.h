#pragma once

#include "ui/shared/icons.h"

#include <QColor>
#include <QWidget>

// Stands in for a skill's list of tests until that list is built: the
// skill's name on the app bar and a line saying its tests are coming.
class ComingSoonPage : public QWidget {
    Q_OBJECT
public:
    ComingSoonPage(const QString &skill, Icons::Glyph icon, const QColor &color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};
