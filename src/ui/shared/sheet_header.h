#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class PracticeTheme;

// The coloured band on top of a sheet, its top corners rounded as the
// sheet's; optionally a line along its bottom edge. Colours are asked for at
// every paint, so they follow the theme.
class SheetHeader : public QWidget {
    Q_OBJECT
public:
    using Role = std::function<QColor(const PracticeTheme &)>;

    SheetHeader(Role fill, double radius, QWidget *parent = nullptr);
    void setBottomLine(Role line);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Role m_fill;
    Role m_line;
    double m_radius;
};
