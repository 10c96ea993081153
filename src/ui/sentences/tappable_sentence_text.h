#pragma once

#include "core/sentences/tappable_words.h"

#include <QColor>
#include <QCoroTask>
#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QTextLayout;
class SettingsService;

// What the word menu of a tappable text does with the picked word.
struct WordMenuActions {
    // "Dictionary": looks the word up; context is the text that was tapped.
    std::function<QCoro::Task<>(QWidget *context, QString word)> onDictionary;
    // "Copy word".
    std::function<void(QString word)> onCopy;
    // "Add to Notebook".
    std::function<void(QString word)> onAddToNotebook;
};

// A sentence or question whose single words can be picked. With the
// enable_highlight setting on, the word under the pointer is highlighted
// wherever it occurs; with enable_popup_menu on, a click on a word opens the
// word menu (Dictionary, Copy word, Add to Notebook), and the text takes
// keyboard focus: the arrow keys step from word to word and Enter, Space or
// the menu key open the menu for the marked word. Both settings are followed
// live; with both off it is plain text.
class TappableSentenceText : public QWidget {
    Q_OBJECT
public:
    TappableSentenceText(const QString &text, WordMenuActions actions, QWidget *parent = nullptr);
    ~TappableSentenceText() override;

    QString text() const { return m_text; }
    // The style of every piece: font, colour and line height as a multiple
    // of the font size (0: the font's own spacing).
    void setTextStyle(const QFont &font, const QColor &color, double lineHeight = 0);

    const std::optional<QString> &menuWord() const { return m_menuWord; }
    const std::optional<QString> &hoverWord() const { return m_hoverWord; }
    bool highlightOn() const;
    bool menuOn() const;
    // The pieces drawn highlighted now.
    QList<TappableWords::Piece> highlightedPieces() const;
    // The word under a point of this widget, if any.
    std::optional<QString> wordAtPoint(const QPointF &point) const;
    // Where a character is drawn (for the keyboard mark and the menu's place).
    QRectF characterRect(qsizetype index) const;
    // The word that the keyboard marks; -1 when none.
    int keyboardTarget() const { return m_keyTarget; }

    // Opens the word menu for a word at a point of this widget.
    void _showMenu(const QString &word, const QPoint &at);

    // The values the menu entries return.
    static inline const QString kDictionary = QStringLiteral("dictionary");
    static inline const QString kCopy = QStringLiteral("copy");
    static inline const QString kNotebook = QStringLiteral("notebook");

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void settingsChanged();
    void ensureLayout(int width) const;
    double linePitch() const;
    void setHoverWord(std::optional<QString> word);
    void menuClosed(const QString &value, const QString &word);

    QString m_text;
    WordMenuActions m_actions;
    QFont m_font;
    QColor m_color;
    double m_lineHeight = 0;
    SettingsService *m_settings = nullptr;
    std::optional<QString> m_menuWord;
    std::optional<QString> m_hoverWord;
    QList<TappableWords::Piece> m_pieces;
    QList<TappableWords::Target> m_targets;
    int m_keyTarget = -1;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable int m_layoutWidth = -1;
};
