#pragma once

#include <QLineEdit>

class QAction;

// The search field of app bars: a pill as high as the text needs, with the
// text centred. Its hint shows whenever it is empty, focused or not (a
// centred QLineEdit hides its placeholder while focused); the clear button
// shows only while it holds text; its colours follow the theme (a dark
// surface in the dark theme). The clear button empties the field and emits
// cleared(); Escape emits escapePressed().
class SearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit SearchField(const QString &hint, QWidget *parent = nullptr);

    QString hint() const { return m_hint; }
    // The look for a navy app bar: translucent white, white text from the
    // start edge after a search icon, a thin white edge while focused.
    void setOnBar(bool onBar);
    bool onBar() const { return m_onBar; }
    QAction *clearAction() const { return m_clear; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void cleared();
    void escapePressed();

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void restyle();
    void placeCursor();
    QString m_hint;
    QAction *m_clear;
    bool m_restyling = false;
    bool m_onBar = false;
};
