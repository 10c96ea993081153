#pragma once

#include <QWidget>

class QVBoxLayout;

// A skill's list of tests: the centred app bar over a scrolling column on the
// page background. A list adds its cards to column() and ends with finish().
class TestListPage : public QWidget {
    Q_OBJECT
public:
    TestListPage(const QString &name, const QString &title, int spacing, QWidget *parent = nullptr);

protected:
    QWidget *content() const { return m_content; }
    QVBoxLayout *column() const { return m_column; }
    // The "growing" footer under the cards, then the column in its scroll area.
    void finish(const QString &footer);
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *m_content;
    QVBoxLayout *m_column;
};
