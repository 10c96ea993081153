#pragma once

#include "core/models/sentence_model.h"
#include "core/sentences/home_filter.h"

#include <QMetaObject>
#include <QTextLayout>
#include <QWidget>
#include <functional>
#include <memory>

class FavoriteButton;
class PlayColumn;
class SentenceCardAudio;

// One sentence of the home list: the question box, the English text with the
// search highlighted, the play column, the favourite control and the play
// count. The texts are painted; the controls are real buttons. The list
// reuses a card for other sentences as it scrolls: bind() brings the
// sentence's audio state (which outlives the card) and the search text.
class SentenceListItem : public QWidget {
    Q_OBJECT
public:
    explicit SentenceListItem(QWidget *parent = nullptr);
    ~SentenceListItem() override;

    void bind(SentenceCardAudio *audio, const QString &searchQuery);
    void unbind();
    SentenceCardAudio *audio() const { return m_audio; }
    const SentenceModel &sentence() const;
    const QString &searchQuery() const { return m_query; }

    // Set by the page for the bound sentence. The tune button shows while
    // onTune is set and the sentence's audio file is stored.
    std::function<void()> onFavorite;
    std::function<void()> onTune;
    void setTuneAvailable(bool available);

    // What the card shows.
    bool hasQuestionBox() const;
    QString playsText() const;
    FavoriteButton *favoriteButton() const { return m_favorite; }
    // The question and the English text cut into highlighted and plain pieces, as painted.
    QList<HomeFilter::Piece> questionPieces() const;
    QList<HomeFilter::Piece> englishPieces() const;

    // The search highlight of a text as character formats: bold, in the
    // warning colour on a tint of it.
    static QList<QTextLayout::FormatRange> _buildHighlightedText(const QString &text, const QString &query, bool dark);
    // The card's height at a width, without a widget. withTune keeps room
    // for the tune button, which shows once the sentence's file is stored.
    static int heightFor(const SentenceModel &sentence, const QString &query, int width, bool withTune);
    // The height the card needs for what it shows now; the list follows it.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    struct Layout;
    void refresh();
    void placeControls();
    const Layout &layout() const;
    // The tune button shows: it is offered and the file is stored.
    bool showsTune() const;

    SentenceCardAudio *m_audio = nullptr;
    QMetaObject::Connection m_audioConnection;
    QString m_query;
    bool m_tuneAvailable = false;
    PlayColumn *m_play;
    FavoriteButton *m_favorite;
    mutable std::unique_ptr<Layout> m_layout;
    mutable int m_layoutWidth = -1;
    mutable bool m_layoutDark = false;
};
