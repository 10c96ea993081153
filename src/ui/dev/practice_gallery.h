#pragma once

#include <QWidget>

// Developer tool: every practice control, chip and overlay in one scrolling
// page, to check both themes by eye. Not reachable from the app itself.
class PracticeGallery : public QWidget {
    Q_OBJECT
public:
    explicit PracticeGallery(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};
