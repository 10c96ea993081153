#pragma once

#include <QWidget>
#include <vector>

class BottomSheet;
struct SpeakingMoment;
struct SpeakingSample;
class QLabel;
class SegmentedButton;

// The model answers of one prompt, one at a time, chosen by band, each with
// why it earns that band. The speaking debrief's rows and the samples page
// open it for a moment with show().
class SpeakingSamplesSheet : public QWidget {
    Q_OBJECT
public:
    SpeakingSamplesSheet(const QString &title, std::vector<SpeakingSample> samples, QWidget *parent = nullptr);
    ~SpeakingSamplesSheet() override;

    // Opens the sheet on the moment's samples over the window of context;
    // none (and nothing opens) when the moment has no samples.
    static BottomSheet *show(const QWidget *context, const SpeakingMoment &moment);

    int index() const { return m_index; }
    void select(int index);
    SegmentedButton *bands() const { return m_bands; }
    QString sampleText() const;
    QString noteHeading() const;

private:
    std::vector<SpeakingSample> m_samples;
    int m_index = 0;
    SegmentedButton *m_bands;
    QLabel *m_text;
    QLabel *m_noteHeading;
    QLabel *m_note;
};
