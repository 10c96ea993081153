/*
 * Shows the model answers of one prompt one at a time. A segmented button has one "Band …" segment
 * per sample, and picking a segment calls select(), which fills the answer text, a "Why this is
 * band …" heading and the sample's note. show() fetches the moment's samples from SpeakingSamples
 * and opens the sheet in a draggable bottom sheet, returning null and opening nothing when there
 * are none.
 */
#include "ui/mocktest/speaking/speaking_samples_sheet.h"

#include "core/mocktest/speaking/speaking_samples.h"
#include "ui/mocktest/speaking/role_card.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/shared/segmented_button.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// Builds the note's heading from the band, for example "Why this is band " followed by whatever
// SpeakingSamples::bandText gives for 6.5.
QString heading(double band) { return QStringLiteral("Why this is band ") + SpeakingSamples::bandText(band); }
} // namespace

SpeakingSamplesSheet::SpeakingSamplesSheet(const QString &title, std::vector<SpeakingSample> samples, QWidget *parent)
    : QWidget(parent), m_samples(std::move(samples)) {
    setObjectName(QStringLiteral("speakingSamplesSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 32);
    column->setSpacing(0);
    auto *titleLabel = roleLabel(title, FontRole(17, QFont::Bold), RoleColors::heading(), this);
    titleLabel->setObjectName(QStringLiteral("samplesTitle"));
    column->addWidget(titleLabel);
    column->addSpacing(16);

    QStringList labels;
    // Labels follow m_samples' order, so segment i always corresponds to m_samples[i], which
    // select() relies on.
    for (const auto &sample : m_samples)
        labels << QStringLiteral("Band ") + SpeakingSamples::bandText(sample.band);
    // Choosing a segment goes through select(), so the texts and the segment stay in step whether
    // the change comes from a click or from code.
    m_bands = new SegmentedButton(labels, 0, [this](int i) { select(i); }, this);
    column->addWidget(m_bands);
    column->addSpacing(16);

    auto *textBox = new RoleCard(RoleColors::subtleFill(), {}, 12, 0, this);
    auto *textColumn = new QVBoxLayout(textBox);
    textColumn->setContentsMargins(14, 14, 14, 14);
    m_text = roleLabel(QString(), FontRole(15.5), RoleColors::body(), textBox);
    m_text->setObjectName(QStringLiteral("sampleText"));
    // The answer can be selected by mouse or keyboard, for example to copy it.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    textColumn->addWidget(m_text);
    column->addWidget(textBox);
    column->addSpacing(16);

    const QColor accent = MockTestColors::accent();
    // The note box uses the accent colour at alpha 26 of 255 as a light tint behind a
    // full-strength 3-pixel side bar.
    auto *noteBox = new RoleCard(RoleColors::fixed(QColor(accent.red(), accent.green(), accent.blue(), 26)), {}, 12, 0,
                                 this);
    noteBox->setSideBar(accent, 3);
    auto *noteColumn = new QVBoxLayout(noteBox);
    // The left margin is widened by the 3-pixel side bar, so the text keeps the same 14-pixel
    // inset as the other edges.
    noteColumn->setContentsMargins(14 + 3, 14, 14, 14);
    noteColumn->setSpacing(5);
    m_noteHeading = roleLabel(QString(), FontRole(13, QFont::Bold), RoleColors::fixed(accent), noteBox);
    m_noteHeading->setObjectName(QStringLiteral("noteHeading"));
    m_note = roleLabel(QString(), FontRole(14), RoleColors::body(), noteBox);
    m_note->setObjectName(QStringLiteral("sampleNote"));
    noteColumn->addWidget(m_noteHeading);
    noteColumn->addWidget(m_note);
    column->addWidget(noteBox);
    column->addSpacing(12);
    column->addWidget(roleLabel(QStringLiteral("The three answers describe different situations on purpose — compare "
                                               "how much each one develops, not just the words it uses."),
                                FontRole(12.5), RoleColors::muted(), this));
    column->addStretch(1);
    // The first sample is shown from the start; with no samples, select(0) is out of range and the
    // labels stay empty.
    select(0);
}

SpeakingSamplesSheet::~SpeakingSamplesSheet() = default;

void SpeakingSamplesSheet::select(int index) {
    // Out-of-range indexes, including any index when there are no samples, are ignored and leave
    // the current sample shown.
    if (index < 0 || index >= int(m_samples.size()))
        return;
    m_index = index;
    // Sets the segment too, so a call from code moves the highlighted band to match the text.
    m_bands->setSelected(index);
    const SpeakingSample &sample = m_samples[size_t(index)];
    m_text->setText(sample.text);
    m_noteHeading->setText(heading(sample.band));
    m_note->setText(sample.note);
}

QString SpeakingSamplesSheet::sampleText() const { return m_text->text(); }
QString SpeakingSamplesSheet::noteHeading() const { return m_noteHeading->text(); }

BottomSheet *SpeakingSamplesSheet::show(const QWidget *context, const SpeakingMoment &moment) {
    auto samples = SpeakingSamples::of(moment);
    // Returns before building anything, so a caller can call show() on any moment and check for
    // null.
    if (samples.empty())
        return nullptr;
    // The sheet opens at 75% of the height and can be dragged between 40% and 95%.
    SheetOptions options;
    options.draggable = true;
    options.initialFraction = 0.75;
    options.minFraction = 0.4;
    options.maxFraction = 0.95;
    return openBottomSheet(context, new SpeakingSamplesSheet(SpeakingSamples::promptOf(moment), std::move(samples)),
                           options);
}
