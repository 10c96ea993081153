/*
 * Builds the detail panel for one vocabulary word from up to four sections (meanings, word forms,
 * IELTS examples, speaking practice), each added only when the word has entries of that kind and
 * always in that order, under an accent-coloured heading. The constructor and setWord both run
 * build, which deletes every old widget and makes new ones from the stored copy of the word. A
 * palette change queues one more build, because colours are fixed into the pieces when they are
 * made. Meanings, examples and each speaking answer sit in a CopyArea whose click puts its text on
 * the clipboard and shows a snackbar.
 */
#include "ui/vocabulary/vocab_word_details.h"

#include "core/vocabulary/vocab_card_text.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/shared/ink_button.h"
#include "ui/shared/tinted_box.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Pixels: kSectionGap is the margin above each heading, kHeadingGap the margin between a heading
// and its content, kHeadingIcon the heading glyph's side.
constexpr int kSectionGap = 8, kHeadingGap = 6, kHeadingIcon = 18;
// Teal for the part-of-speech chip text and note: kTealDark in the dark theme, kTealLight in the
// light one, while the chip fill always uses kTealDark.
constexpr QRgb kTealDark = 0xFF9EC2B6, kTealLight = 0xFF009688;
// How long the "Copied" snackbar stays, in milliseconds.
constexpr int kCopiedMs = 1400;

// An absent optional field reads as an empty string, so callers test isEmpty rather than
// has_value, and a present but empty value counts as absent.
QString text(const std::optional<QString> &t) { return t.value_or(QString()); }
// Every word field placed in a rich-text label goes through this, so a "<" in a definition shows
// as text instead of opening a tag.
QString esc(const QString &t) { return t.toHtmlEscaped(); }
// Inline style colours use the #AARRGGBB form so a colour's alpha is kept.
QString css(const QColor &c) { return c.name(QColor::HexArgb); }

// Colour is set through the palette's WindowText rather than a style sheet; word wrap is on for
// every label, and callers turn it off where a label must keep one line.
QLabel *label(const QString &content, const FontRole &font, const QColor &color, bool rich = false) {
    auto *l = new QLabel;
    l->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    l->setText(content);
    l->setWordWrap(true);
    setThemeFont(l, font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    // Inside a copy area it would take the button's text role.
    l->setForegroundRole(QPalette::WindowText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return l;
}

// A rounded label on a fill: part-of-speech and part chips.
class Chip : public QWidget {
public:
    Chip(const QString &text, const FontRole &font, const QColor &textColor, const QColor &fill,
         QWidget *parent = nullptr)
        : QWidget(parent), m_text(text), m_color(textColor), m_fill(fill) {
        // Fixed size policy keeps the chip at its sizeHint, so it never stretches across the row.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setThemeFont(this, font);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm = fontMetrics();
        // Text width plus 7 px on each side and 2 px above and below: a word 30 px wide gives a 44
        // px chip.
        return {fm.horizontalAdvance(m_text) + 14, fm.height() + 4};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        p.setPen(m_color);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QColor m_color, m_fill;
};

// A small accent-tinted circle with an answer's number.
class NumberDot : public QWidget {
public:
    // The number is drawn with an 11 pt bold theme font, so the circle's size follows that font.
    NumberDot(int n, const QColor &accent, QWidget *parent = nullptr) : QWidget(parent), m_n(n), m_accent(accent) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setThemeFont(this, FontRole(11, QFont::Bold));
    }
    // A circle round one line of the number's font.
    QSize sizeHint() const override {
        // A 15 px line height gives a 21 by 21 circle.
        const int d = fontMetrics().height() + 6;
        return {d, d};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The fill is the accent at alpha 40 of 255; the number itself is drawn in the full
        // accent.
        p.setBrush(withAlpha(m_accent, 40));
        p.drawEllipse(QRectF(rect()));
        p.setPen(m_accent);
        p.drawText(rect(), Qt::AlignCenter, QString::number(m_n));
    }

private:
    int m_n;
    QColor m_accent;
};

// One icon glyph, as a widget of its size.
class Glyph : public QWidget {
public:
    Glyph(Icons::Glyph glyph, int size, const QColor &color, QWidget *parent = nullptr)
        : QWidget(parent), m_glyph(glyph), m_color(color) {
        // Icons::paint fills the widget's whole rect, so the fixed size is also the glyph's size.
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        Icons::paint(p, QRectF(rect()), m_glyph, m_color);
    }

private:
    Icons::Glyph m_glyph;
    QColor m_color;
};

// A tappable area around its content: the tap's ink and the hover tint stay
// inside its rounded corners; it takes the keyboard focus with a visible
// ring and acts on Space and Enter.
class CopyArea : public InkButton {
public:
    // Tab focus only, so a mouse click copies without moving the keyboard focus. An invalid fill
    // or edge colour means none is drawn.
    CopyArea(QWidget *content, double radius, const QColor &fill, const QColor &edge, const QColor &ink,
             QWidget *parent = nullptr)
        : InkButton(parent), m_radius(radius), m_fill(fill), m_edge(edge), m_ink(ink) {
        setObjectName(QStringLiteral("copyable"));
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        trackKeyboardFocus(this);
        auto *layout = new QVBoxLayout(this);
        const bool boxed = fill.isValid() || edge.isValid();
        // With a fill or an edge the content gets 10 px by 8 px of padding; otherwise only 4 px by
        // 3 px, enough for the hover tint to show round the text.
        layout->setContentsMargins(boxed ? QMargins(10, 8, 10, 8) : QMargins(4, 3, 4, 3));
        layout->addWidget(content);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    // All sizes come from the inner layout, and height-for-width lets wrapped labels inside report
    // their real height at a given width.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return layout()->totalHeightForWidth(w); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts a 1 px antialiased stroke on pixel centres, so it is not cut
        // off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = roundedPath(r, m_radius);
        if (m_fill.isValid())
            p.fillPath(shape, m_fill);
        // Hover tints at alpha 18 and pressing at 34, both kept inside the rounded shape.
        if (underMouse() || isDown())
            p.fillPath(shape, withAlpha(m_ink, isDown() ? 34 : 18));
        // The ripple gets the same path, so the tap's ink stays inside the corners.
        m_ripple->paint(p, shape, withAlpha(m_ink, 50));
        // The focus ring takes the edge's place: 2 px in the ink colour, inset another half pixel
        // so the wider stroke stays inside.
        if (showsFocusRing(this)) {
            p.setPen(QPen(m_ink, 2));
            p.drawPath(roundedPath(r.adjusted(0.5, 0.5, -0.5, -0.5), m_radius));
        } else if (m_edge.isValid()) {
            p.setPen(QPen(m_edge, 1));
            p.drawPath(shape);
        }
    }

private:
    double m_radius;
    QColor m_fill, m_edge, m_ink;
};

// A bare widget with a margin-less vertical layout; callers reach the layout through layout().
QWidget *column(int spacing) {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    return w;
}
} // namespace

VocabWordDetails::VocabWordDetails(const VocabModel &word, QWidget *parent)
    : QWidget(parent), m_word(word), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("wordDetails"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Zero spacing: the space between sections comes only from each heading's own margins.
    m_layout->setSpacing(0);
    build();
}

// The word is copied, and every section is made again from it.
void VocabWordDetails::setWord(const VocabModel &word) {
    m_word = word;
    build();
}

int VocabWordDetails::heightForWidth(int width) const {
    // -1 when nothing in it wraps, as with no sections at all.
    const int h = m_layout->totalHeightForWidth(width);
    // The layout's preferred height is the fallback when height-for-width gives -1.
    return h >= 0 ? h : m_layout->totalSizeHint().height();
}

// Skill names must match exactly, case included; any other name, or none, gets the last colour.
QColor VocabWordDetails::_skillColor(const std::optional<QString> &skill) {
    const QString s = text(skill);
    if (s == QLatin1String("Reading"))
        return QColor::fromRgba(0xFF38BDF8);
    if (s == QLatin1String("Writing"))
        return QColor::fromRgba(0xFFFB923C);
    if (s == QLatin1String("Speaking"))
        return QColor::fromRgba(0xFF2DD4BF);
    if (s == QLatin1String("Listening"))
        return QColor::fromRgba(0xFFF472B6);
    return QColor::fromRgba(0xFF818CF8);
}

// Same matching as _skillColor; the fallback icon is the one the examples section heading uses.
Icons::Glyph VocabWordDetails::_skillIcon(const std::optional<QString> &skill) {
    const QString s = text(skill);
    if (s == QLatin1String("Reading"))
        return Icons::ChromeReaderMode;
    if (s == QLatin1String("Writing"))
        return Icons::EditNote;
    if (s == QLatin1String("Speaking"))
        return Icons::RecordVoiceOver;
    if (s == QLatin1String("Listening"))
        return Icons::Headphones;
    return Icons::School;
}

void VocabWordDetails::build() {
    // Read before any section is made, because _meanings picks its teal from it.
    m_dark = PracticeTheme(this).isDark();
    // takeAt(0) until it returns null empties the layout; each widget is deleted with its
    // children, then the item holding it.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            delete w;
        delete item;
    }
    if (!m_word.meanings.empty())
        addSection(QStringLiteral("Meanings"), Icons::Book, _meanings());
    if (!m_word.variants.empty())
        addSection(QStringLiteral("Word forms"), Icons::AccountTree, _variants());
    if (!m_word.examples.empty())
        addSection(QStringLiteral("IELTS in context"), Icons::School, _examples());
    if (!m_word.speakingQnA.empty())
        addSection(QStringLiteral("Speaking practice"), Icons::Forum, _speaking());
    // The panel's height may have changed, so its parent is told to ask again.
    updateGeometry();
}

void VocabWordDetails::addSection(const QString &title, Icons::Glyph icon, QWidget *content) {
    const QColor accent = PracticeTheme(this).practiceAccent();
    auto *heading = new QWidget;
    heading->setObjectName(QStringLiteral("sectionHeading"));
    auto *row = new QHBoxLayout(heading);
    // The top margin also applies to the first section, so the panel always starts 8 px above its
    // first heading.
    row->setContentsMargins(0, kSectionGap, 0, kHeadingGap);
    row->setSpacing(6);
    row->addWidget(new Glyph(icon, kHeadingIcon, accent));
    QLabel *name = label(title, FontRole(14, QFont::Bold), accent);
    name->setObjectName(QStringLiteral("sectionTitle"));
    // Only the title stretches, keeping the icon at its fixed size on the left.
    row->addWidget(name, 1);
    m_layout->addWidget(heading);
    m_layout->addWidget(content);
}

// Meanings are numbered from 1 in list order. splitPos splits the part of speech into a chip label
// and an optional note; the note is shown in italic brackets ahead of the escaped definition.
QWidget *VocabWordDetails::_meanings() {
    const PracticeTheme t(this);
    const QColor teal = QColor::fromRgba(m_dark ? kTealDark : kTealLight);
    QWidget *box = column(8);
    int i = 0;
    for (const VocabMeaning &m : m_word.meanings) {
        const auto pos = VocabCardText::splitPos(m.partOfSpeech);
        QWidget *content = column(4);
        auto *first = new QHBoxLayout;
        first->setSpacing(6);
        QLabel *number = label(QString::number(++i) + QStringLiteral("."), FontRole(13, QFont::Bold), t.headingText());
        number->setWordWrap(false);
        // Kept on one line at its own width, so "10." never wraps and the definition takes the
        // rest of the row.
        number->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        first->addWidget(number, 0, Qt::AlignTop);
        if (!pos.label.isEmpty()) {
            // The fill always derives from kTealDark at alpha 50, while the text colour follows
            // the theme.
            auto *chip = new Chip(pos.label, FontRole(10.5, QFont::DemiBold), teal, withAlpha(QColor::fromRgba(kTealDark), 50));
            chip->setObjectName(QStringLiteral("posChip"));
            first->addWidget(chip, 0, Qt::AlignTop);
        }
        QString html;
        if (pos.note)
            html += QStringLiteral("<span style=\"color:%1; font-style:italic; font-weight:600\">(%2) </span>")
                        .arg(css(teal), esc(*pos.note));
        html += esc(text(m.definition));
        QLabel *definition = label(html, FontRole(13), t.bodyText(), true);
        definition->setObjectName(QStringLiteral("definition"));
        first->addWidget(definition, 1);
        // column() made this a QVBoxLayout, so the cast holds; addLayout is not offered on the
        // plain QLayout.
        qobject_cast<QVBoxLayout *>(content->layout())->addLayout(first);
        if (!text(m.example).isEmpty()) {
            // The example is wrapped in curly quotes and indented 18 px.
            QLabel *example = label(QStringLiteral("\u201C") + text(m.example) + QStringLiteral("\u201D"),
                                    FontRole(13).slanted(), t.mutedText());
            example->setObjectName(QStringLiteral("meaningExample"));
            example->setContentsMargins(18, 0, 0, 0);
            content->layout()->addWidget(example);
        }
        // The copied text comes from meaningCopyText, not from the labels shown.
        box->layout()->addWidget(_copyable(content, VocabCardText::meaningCopyText(m), QStringLiteral("Meaning"), 8));
    }
    return box;
}

// One rich-text line per word form: the form in bold, then its part of speech in muted brackets,
// then an em dash and the note, with missing parts left out. These lines cannot be copied.
QWidget *VocabWordDetails::_variants() {
    const PracticeTheme t(this);
    QWidget *box = column(6);
    for (const VocabVariant &v : m_word.variants) {
        QString html = QStringLiteral("<span style=\"color:%1; font-weight:700\">%2</span>")
                           .arg(css(t.headingText()), esc(text(v.form)));
        if (!text(v.partOfSpeech).isEmpty())
            html += QStringLiteral("&nbsp;&nbsp;<span style=\"color:%1; font-style:italic\">(%2)</span>")
                        .arg(css(t.mutedText()), esc(text(v.partOfSpeech)));
        if (!text(v.note).isEmpty())
            html += QStringLiteral(" \u2014 ") + esc(text(v.note));
        QLabel *line = label(html, FontRole(13), t.bodyText(), true);
        line->setObjectName(QStringLiteral("variant"));
        box->layout()->addWidget(line);
    }
    return box;
}

QWidget *VocabWordDetails::_examples() {
    const PracticeTheme t(this);
    QWidget *box = column(8);
    // Each example is tinted with its skill colour, a fill at alpha 18 and an edge at alpha 90,
    // under a tag giving the skill in capitals and then the scenario after a middle dot.
    for (const VocabExample &e : m_word.examples) {
        const QColor skill = _skillColor(e.skill);
        QWidget *content = column(6);
        auto *tagRow = new QHBoxLayout;
        tagRow->setSpacing(6);
        tagRow->addWidget(new Glyph(_skillIcon(e.skill), 16, skill), 0, Qt::AlignTop);
        const FontRole tagFont = FontRole(11.5, QFont::Bold).spaced(0.6);
        QString html = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(css(skill), esc(text(e.skill).toUpper()));
        if (!text(e.scenario).isEmpty())
            html += QStringLiteral("<span style=\"color:%1\">&nbsp;&nbsp;\u00B7&nbsp;&nbsp;</span>"
                                   "<span style=\"color:%2; font-style:italic; font-weight:400\">%3</span>")
                        .arg(css(QColor(Qt::gray)), css(t.mutedText()), esc(text(e.scenario)));
        QLabel *tag = label(html, tagFont, skill, true);
        tag->setObjectName(QStringLiteral("skillTag"));
        tagRow->addWidget(tag, 1);
        qobject_cast<QVBoxLayout *>(content->layout())->addLayout(tagRow);
        if (!text(e.text).isEmpty()) {
            QLabel *body = label(text(e.text), FontRole(13), t.bodyText());
            body->setObjectName(QStringLiteral("exampleText"));
            content->layout()->addWidget(body);
        }
        // Only the example's text is copied; with no text the area still shows, but _copy does
        // nothing.
        box->layout()->addWidget(_copyable(content, text(e.text), QStringLiteral("Example"), 10, withAlpha(skill, 18),
                                           withAlpha(skill, 90)));
    }
    return box;
}

// Each question and its answers sit in one tinted box. The part chip is white on the accent,
// answers are numbered from 1 within each question, and a tip follows with a lightbulb in the
// warning colour.
QWidget *VocabWordDetails::_speaking() {
    const PracticeTheme t(this);
    const QColor accent = t.practiceAccent();
    QWidget *box = column(10);
    for (const VocabSpeaking &s : m_word.speakingQnA) {
        auto *item = new TintedBox(withAlpha(accent, 24), withAlpha(accent, 90), 6);
        item->setObjectName(QStringLiteral("speakingItem"));
        auto *layout = new QVBoxLayout(item);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->setSpacing(6);
        auto *head = new QHBoxLayout;
        head->setSpacing(8);
        if (!text(s.part).isEmpty()) {
            auto *chip = new Chip(text(s.part), FontRole(10.5, QFont::Bold), Qt::white, accent);
            chip->setObjectName(QStringLiteral("partChip"));
            head->addWidget(chip, 0, Qt::AlignTop);
        }
        QLabel *question = label(text(s.question), FontRole(13.5, QFont::Bold), t.headingText());
        question->setObjectName(QStringLiteral("question"));
        head->addWidget(question, 1);
        layout->addLayout(head);
        // Reset for each question, so every question's answers start again at 1.
        int n = 0;
        for (const QString &answer : s.answers) {
            auto *content = new QWidget;
            auto *row = new QHBoxLayout(content);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            auto *dot = new NumberDot(++n, accent);
            // The name carries the number, so the second answer's dot is "answerNumber_2".
            dot->setObjectName(QStringLiteral("answerNumber_%1").arg(n));
            row->addWidget(dot, 0, Qt::AlignTop);
            QLabel *answerText = label(answer, FontRole(13), t.bodyText());
            answerText->setObjectName(QStringLiteral("answer"));
            row->addWidget(answerText, 1);
            layout->addWidget(_copyable(content, answer, QStringLiteral("Answer"), 8, t.practiceRaised(),
                                        withAlpha(accent, 45)));
        }
        if (!text(s.tip).isEmpty()) {
            auto *tipRow = new QHBoxLayout;
            tipRow->setSpacing(6);
            tipRow->addWidget(new Glyph(Icons::Lightbulb, 16, t.practiceWarning()), 0, Qt::AlignTop);
            QLabel *tip = label(text(s.tip), FontRole(12.5).slanted(), t.mutedText());
            tip->setObjectName(QStringLiteral("tip"));
            tipRow->addWidget(tip, 1);
            layout->addLayout(tipRow);
        }
        box->layout()->addWidget(item);
    }
    return box;
}

QWidget *VocabWordDetails::_copyable(QWidget *child, const QString &copied, const QString &label, double radius,
                                     const QColor &fill, const QColor &edge) {
    auto *area = new CopyArea(child, radius, fill, edge, PracticeTheme(this).practiceAccent());
    // Screen readers get at most the first 500 characters of the copied text, and a description
    // such as "Copies the meaning".
    area->setAccessibleName(copied.left(500));
    area->setAccessibleDescription(QStringLiteral("Copies the ") + label.toLower());
    // copied and label are captured by value, so the click still has them after this call returns;
    // with this as context the connection ends when the panel is destroyed.
    connect(area, &QAbstractButton::clicked, this, [this, copied, label] { _copy(copied, label); });
    return area;
}

void VocabWordDetails::_copy(const QString &copied, const QString &label) {
    // Surrounding whitespace is trimmed; blank text copies nothing and shows no snackbar.
    const QString t = copied.trimmed();
    if (t.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(t);
    // For an example this reads "Example copied to clipboard".
    showSnackbar(this, QStringLiteral("Copied"), label + QStringLiteral(" copied to clipboard"), kCopiedMs);
}

void VocabWordDetails::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    // The flag folds every palette change made before the timer fires into a single build.
    if (e->type() == QEvent::PaletteChange && !m_rebuildQueued) {
        // Colours are given to the pieces when they are made; their fonts
        // follow the theme by themselves.
        m_rebuildQueued = true;
        // Deferred to the next event-loop pass, so build does not delete and make children while
        // the palette change is still being handed out; with this as context the call is dropped
        // if the panel is destroyed first.
        QTimer::singleShot(0, this, [this] {
            m_rebuildQueued = false;
            build();
        });
    }
}
