// Numbers in what the voices say: written out as a British examiner reads
// them, for every kind the built-in texts hold.
#include "audio_service/prepared_voice.h"
#include "audio_service/recordings.h"
#include "audio_service/spoken_form.h"
#include "core/content/app_sentences.h"
#include "core/content/app_vocab.h"
#include "core/models/sentence_model.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QtTest>

#include <mutex>

namespace {
// Keeps what it is asked to say.
class ListeningVoice : public SpeechVoice {
public:
    // The list belongs to the test, which reads it after the job is done; the voice only appends,
    // so the texts stay in the order they were spoken.
    explicit ListeningVoice(QStringList *heard) : m_heard(heard) {}
    QString name() const override { return QStringLiteral("listen"); }
    // The speed argument is ignored, because only the text that arrives is checked here; each call
    // gives 160 samples at one level, so a job that reached the voice returns a non-empty
    // recording.
    Pcm speak(const QString &text, double) override {
        m_heard->append(text);
        Pcm pcm;
        pcm.samples.assign(160, 1000);
        return pcm;
    }

private:
    // Not owned: the list must outlive every voice made from it, as the pool's lambda below
    // captures the test's local list by reference.
    QStringList *m_heard;
};
} // namespace

// Three levels of the same rule: SpokenForm::of on single phrases, PreparedVoice::prepared on
// every built-in text, and a whole speechJob whose voice keeps what it is handed.
class TstSpeechSpokenForm : public QObject {
    Q_OBJECT

private slots:
    // The numbers of the built-in sentences, vocabulary examples and idioms,
    // in their own contexts, and the forms next to them.
    void numbersAreSaidInWords_data() {
        // The inputs are compared whole, so each row is a complete phrase with its own punctuation
        // and context.
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("said");
        // Rows are UTF-8 C strings because some hold an en dash or the pound and euro signs; they
        // are decoded with fromUtf8 below, which a plain Latin-1 conversion would garble.
        const QList<std::pair<const char *, const char *>> rows{
            // years
            {"In 1990, just over half", "In nineteen ninety, just over half"},
            {"with the fastest growth occurring after 2010.", "with the fastest growth occurring after twenty ten."},
            {"the car in about 2016,", "the car in about twenty sixteen,"},
            {"2024 was a leap year.", "twenty twenty-four was a leap year."},
            {"in 2005 and 2000", "in two thousand and five and two thousand"},
            {"since 1900, in 1905 and in 1381", "since nineteen hundred, in nineteen oh five and in thirteen eighty-one"},
            {"across the Atlantic, in 1919,", "across the Atlantic, in nineteen nineteen,"},
            // decades
            {"the 1990s", "the nineteen nineties"},
            {"dropping below 40% by the mid-2000s and", "dropping below forty per cent by the mid two thousands and"},
            {"the 1960s protest slogan", "the nineteen sixties protest slogan"},
            {"in the 1840s, with", "in the eighteen forties, with"},
            {"the 1900s and the 2010s", "the nineteen hundreds and the twenty tens"},
            // ranges
            {"between 1990 and 2020.", "between nineteen ninety and twenty twenty."},
            {"1990-2020", "nineteen ninety to twenty twenty"},
            {"1990–2020", "nineteen ninety to twenty twenty"},
            {"over the period 2015–2020, peaking", "over the period twenty fifteen to twenty twenty, peaking"},
            {"is 8–10 metres,", "is eight to ten metres,"},
            {"of 26 – 28 degrees", "of twenty-six to twenty-eight degrees"},
            {"by 15-20%", "by fifteen to twenty per cent"},
            // currencies
            {"£5", "five pounds"},
            {"for £1 a day", "for one pound a day"},
            {"It's £45, and", "It's forty-five pounds, and"},
            {"at £850, which", "at eight hundred and fifty pounds, which"},
            {"$2.50", "two dollars fifty"},
            {"£0.50", "fifty pence"},
            {"€10 million", "ten million euros"},
            {"£3.5 million", "three point five million pounds"},
            // percentages
            {"around 20% who", "around twenty per cent who"},
            {"45%", "forty-five per cent"},
            {"3.5%.", "three point five per cent."},
            {"rose from 8% to 12%.", "rose from eight per cent to twelve per cent."},
            // ordinals
            {"21st", "twenty-first"},
            {"Saturday the 14th and Sunday the 15th of June", "Saturday the fourteenth and Sunday the fifteenth of June"},
            {"the 2nd, 3rd, 12th and 99th", "the second, third, twelfth and ninety-ninth"},
            // separators, decimals, plain numbers
            {"600 millimetres by the end of June and 1,150 millimetres",
             "six hundred millimetres by the end of June and one thousand one hundred and fifty millimetres"},
            {"peaking at 4,500 in 2010", "peaking at four thousand five hundred in twenty ten"},
            {"from 2.1 to 2.4 million.", "from two point one to two point four million."},
            {"A year with 366 days", "A year with three hundred and sixty-six days"},
            {"less than 100 millimetres.", "less than one hundred millimetres."},
            {"Band 6.5: all three", "Band six point five: all three"},
            {"at 4 a.m., before", "at four a.m., before"},
            {"from 3 to 6 March.", "from three to six March."},
            {"roughly from 12 to 18, when", "roughly from twelve to eighteen, when"},
            {"1,000,005 and 0", "one million and five and zero"},
            {"as 3D printers", "as three D printers"},
            {"COVID-19", "COVID nineteen"},
            // grouped in thousands: an amount however long, in words as far
            // as they go, then digit by digit; never cut at a separator
            {"1,000,000,000,000,000", "one quadrillion"},
            {"123,456,789,012,345,678 grains",
             "one hundred and twenty-three quadrillion four hundred and fifty-six trillion seven hundred and "
             "eighty-nine billion twelve million three hundred and forty-five thousand six hundred and seventy-eight "
             "grains"},
            {"£10,000,000,000,000,000,000.", "one zero zero zero zero zero zero zero zero zero zero zero zero zero zero "
                                             "zero zero zero zero zero pounds."},
            // left alone
            {"no numbers here.", "no numbers here."},
            {"12345678901234567890", "12345678901234567890"},
            {"1234567890123456,000.5", "1234567890123456,000.5"},
        };
        // Each written form is also the row's name, so a failing row is reported by its input
        // text.
        for (const auto &[written, said] : rows)
            QTest::newRow(written) << QString::fromUtf8(written) << QString::fromUtf8(said);
    }
    void numbersAreSaidInWords() {
        QFETCH(QString, written);
        QFETCH(QString, said);
        // An exact comparison: spaces, hyphens as in twenty-four, and the punctuation around a
        // number must all match, and the left-alone rows must come back unchanged.
        QCOMPARE(SpokenForm::of(written), said);
    }

    // Nothing of the built-in sentences and words reaches a voice as digits.
    void builtInTextsReachTheVoiceWithoutDigits() {
        // Any ASCII digit fails a text, wherever it stands in it.
        const QRegularExpression digit(QStringLiteral("[0-9]"));
        QStringList texts;
        // Sentences are taken through SentenceModel::fromEntry, so the English checked is the same
        // field the recordings step is given.
        for (const BuiltInEntry &e : appSentences())
            texts << SentenceModel::fromEntry(e).english;
        // A vocabulary entry without a Word field adds an empty string, which passes trivially.
        for (const BuiltInEntry &e : appVocab())
            texts << entry::text(e, QStringLiteral("Word")).value_or(QString());
        for (const QString &text : texts) {
            // prepared is what a voice is handed, so this checks the whole preparation and not
            // SpokenForm alone.
            const QString prepared = PreparedVoice::prepared(text);
            // Only the first 200 characters are printed, to keep the failure message of a long
            // text readable.
            QVERIFY2(!prepared.contains(digit), qPrintable(prepared.left(200)));
        }
    }

    // The recordings step hands the voice the years of the commuters' graph
    // as they are said, not as a number formatter writes them.
    void theGraphSentencesRecordingSaysItsYears() {
        // Stays empty if no sentence has the tag, and the check below then fails instead of the
        // rest passing on nothing.
        QString english;
        for (const BuiltInEntry &e : appSentences()) {
            const SentenceModel s = SentenceModel::fromEntry(e);
            // With duplicate tags the last match wins.
            if (s.tag == QLatin1String("STC.A.0009"))
                english = s.english;
        }
        // Guards that the chosen sentence still holds a year in digits; without one, the checks on
        // what was said would prove nothing.
        QVERIFY(english.contains(QLatin1String("1990")));
        QStringList heard;
        // The pool hands out a ListeningVoice for any voice name, all appending to the same list,
        // so every piece of the job lands in heard.
        VoicePool pool([&heard](const QString &) { return std::make_unique<ListeningVoice>(&heard); });
        const RecordingJob job = speechJob("Sentences/STC.A.0009.mp3", english, "listen", "e1");
        // make runs the job against the pool, so the text passes through the same preparation and
        // splitting a real recording would.
        const Pcm pcm = job.make(pool);
        QVERIFY(!pcm.samples.empty());
        QVERIFY(heard.size() > 1); // a long text goes in pieces
        // Pieces are joined with spaces, so a phrase split between two pieces still matches when
        // the split fell at a space.
        const QString said = heard.join(QLatin1Char(' '));
        // Forms the years must not take: a year read as a plain amount, a formatter's thousands, a
        // possessive left over from a decade, or the digits themselves.
        for (const char *wrong : {"thousand nine hundred", "two thousand twenty", "thousand 's", "1990"})
            QVERIFY2(!said.contains(QLatin1String(wrong)), wrong);
        // Each of these must appear whole, proving the decades, ranges and percentages were read
        // in their sentence context.
        for (const char *right : {"between nineteen ninety and twenty twenty", "the mid two thousands",
                                  "after twenty ten", "from twelve per cent to thirty-four per cent"})
            QVERIFY2(said.contains(QLatin1String(right)), right);
    }
};

QUILLET_GUILESS_TEST_MAIN(TstSpeechSpokenForm)
#include "tst_speech_spoken_form.moc"
