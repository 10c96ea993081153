#pragma once

#include "core/mocktest/question_marks.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

// One gap of a gapped text: a 150 px pill holding the gap's number and a
// one-line text field, its border the accent while the test runs and green
// or warm once marked; under a wrong gap, the accepted answers. Return moves
// to the next gap field of the window.
class GapField : public QWidget {
    Q_OBJECT
public:
    explicit GapField(int number, QWidget *parent = nullptr);

    int number() const { return m_number; }
    QLineEdit *edit() const { return m_edit; }
    QString text() const;
    // Leaves the field (and its caret) alone when it already holds text.
    void setText(const QString &text);
    // Called with the field's whole text after every edit by the candidate.
    void setOnEdited(std::function<void(const QString &)> onEdited) { m_onEdited = std::move(onEdited); }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    void setTone(Tone tone);
    Tone tone() const { return m_tone; }
    QColor borderColor() const;
    // The accepted answers under the pill; none hides the line.
    void setAccepted(const std::optional<QString> &accepted);
    std::optional<QString> accepted() const { return m_accepted; }

    // The pill's rectangle within the field.
    QRectF pillRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int pillWidth = 150;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    double pillHeight() const;
    double numberWidth() const;
    void focusNextGap();
    void restyleEdit();

    int m_number;
    QLineEdit *m_edit;
    Tone m_tone = Tone::chosen;
    std::optional<QString> m_accepted;
    std::function<void(const QString &)> m_onEdited;
};
