// Thousands of random and hostile texts through every voice the service
// offers, as a speech request reaches them: each gives audio or a clean
// error, and the process stays up. Run under AddressSanitizer by
// `scripts/quillet sanitize`, where a write outside a buffer inside an
// engine stops the test. The seed is printed; QUILLET_FUZZ_SEED repeats a run.
#include "audio_service/festival_voice.h"
#include "audio_service/prepared_voice.h"
#include "audio_service/speech_input.h"
#include "audio_service/voices.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Per voice, up to a time budget, so the test stays inside CTest's limit on a
// loaded machine; what was done is printed. flite's diphone voice kal16 takes
// about 25 ms a text and reaches the count; its clustergen voices take about
// 20 times longer (more under the sanitizer, which slows their many small
// allocations), so fewer texts reach them. All share flite's text front end
// (tokeniser, lexicon, letter to sound), where the heap fault was.
constexpr int kFliteTexts = 1500;
constexpr qint64 kFliteMs = 25000;
constexpr qint64 kDiphoneMs = 90000; // kal16: its 1,500 under the sanitizer too
constexpr int kFestivalTexts = 60;
constexpr qint64 kFestivalMs = 20000;

class Hostile {
public:
    explicit Hostile(quint32 seed) : m_random(seed) {
        // Code points of every general category, surrogates and unassigned ones included.
        for (char32_t c = 0; c < 0x110000; c += (c < 0x30000 ? 1 : 97))
            m_byCategory[QChar::category(c)].push_back(c);
    }

    QString next() {
        switch (pick(10)) {
        case 0: return anyCodePoints(1 + pick(60));
        case 1: return QStringLiteral("Well") + marks(300 + pick(700), pick(2) == 0) + QStringLiteral(" done");
        case 2: return controls();
        case 3: return longWord();
        case 4: return mixedScripts();
        case 5: return spaces();
        case 6: return numbers();
        case 7: return categoryRun();
        case 8: return sentenceWithInserts();
        default: return ascii(1 + pick(80));
        }
    }

private:
    int pick(int n) { return int(m_random.bounded(quint32(n))); }

    QString fromUcs4(const std::vector<char32_t> &cps) {
        QString s;
        for (char32_t c : cps) {
            if (c >= 0xd800 && c < 0xe000)
                s += QChar(char16_t(c)); // a lone surrogate, as a broken client may send
            else
                s += QString::fromUcs4(&c, 1);
        }
        return s;
    }
    QString anyCodePoints(int n) {
        std::vector<char32_t> cps;
        for (int i = 0; i < n; ++i)
            cps.push_back(char32_t(m_random.bounded(0x110000u)));
        return fromUcs4(cps);
    }
    QString categoryRun() {
        QString s;
        for (int i = 0, n = 1 + pick(40); i < n; ++i) {
            const auto &list = m_byCategory[pick(int(std::size(m_byCategory)))];
            if (!list.empty())
                s += fromUcs4({list[size_t(pick(int(list.size())))]});
            if (pick(4) == 0)
                s += QLatin1Char(' ');
        }
        return s;
    }
    QString marks(int n, bool spread) {
        static const QString set = QStringLiteral(".,?!;:)]}\"'-(…—–“”");
        QString s;
        for (int i = 0; i < n; ++i) {
            s += set[pick(int(set.size()))];
            if (spread && pick(2) == 0)
                s += QLatin1Char(' ');
        }
        return s;
    }
    QString controls() {
        QString s = QStringLiteral("start ");
        for (int i = 0, n = 1 + pick(200); i < n; ++i)
            s += pick(3) ? QChar(char16_t(pick(32))) : QChar(char16_t(0x7f + pick(33)));
        return s + QStringLiteral(" end");
    }
    QString longWord() {
        static const QString sets[] = {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("0123456789"),
                                       QStringLiteral("aé1.-'ß")};
        const QString &set = sets[pick(3)];
        QString s;
        for (int i = 0; i < 2000; ++i)
            s += set[pick(int(set.size()))];
        return s;
    }
    QString mixedScripts() {
        static const QStringList parts{"hello", "мир", "世界", "مرحبا", "שלום", "नमस्ते", "🙂👍🏽", "e\u0301\u0302\u0303",
                                       "ｆｕｌｌ", "ﬁ", "Ⅻ", "²³", "\u200d\u200b\ufeff", "\U0001d400", "x\u0300\u0300\u0300"};
        QString s;
        for (int i = 0, n = 1 + pick(30); i < n; ++i)
            s += parts[pick(int(parts.size()))] + (pick(2) ? QStringLiteral(" ") : QString());
        return s;
    }
    QString spaces() {
        static const QString set = QStringLiteral(" \t\n\r\u00a0\u2000\u2028\u3000\u200b");
        QString s;
        for (int i = 0, n = pick(50); i < n; ++i)
            s += set[pick(int(set.size()))];
        return s;
    }
    QString numbers() {
        static const QStringList parts{"£", "$", "€", "%", ",", ".", "-", "–", "st", "th", "s", " million", " ", "mid-",
                                       ",000", ",999", ",000,000,000,000,000,000"};
        QString s;
        for (int i = 0, n = 1 + pick(20); i < n; ++i) {
            if (pick(2))
                for (int d = 0, k = 1 + (pick(8) ? pick(6) : pick(400)); d < k; ++d)
                    s += QChar(u'0' + pick(10));
            else
                s += parts[pick(int(parts.size()))];
        }
        return s;
    }
    QString sentenceWithInserts() {
        QString s = QStringLiteral("In 1990, just over half of all commuters drove to work, compared with around 20% who "
                                   "took the bus; by the mid-2000s it was £3.5 million.");
        for (int i = 0, n = 1 + pick(6); i < n; ++i)
            s.insert(pick(int(s.size())), pick(2) ? marks(1 + pick(400), false) : anyCodePoints(1 + pick(5)));
        return s;
    }
    QString ascii(int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(char16_t(32 + pick(95)));
        return s;
    }

    QRandomGenerator m_random;
    std::vector<char32_t> m_byCategory[QChar::Symbol_Other + 1];
};

quint32 seed() {
    const QByteArray asked = qgetenv("QUILLET_FUZZ_SEED");
    const quint32 s = asked.isEmpty() ? QRandomGenerator::system()->generate() : asked.toUInt();
    qInfo("seed %u (QUILLET_FUZZ_SEED=%u repeats it)", s, s);
    return s;
}

// Speaks each text; any exception but the voice's clean refusal fails.
void speakAll(SpeechVoice &voice, Hostile &texts, int count, qint64 budgetMs) {
    QElapsedTimer clock;
    clock.start();
    int spoken = 0, refused = 0;
    for (int i = 0; i < count && clock.elapsed() < budgetMs; ++i) {
        const QString text = texts.next();
        try {
            const Pcm pcm = voice.speak(text, 0.8 + (i % 4) * 0.3);
            QVERIFY2(pcm.sampleRate > 0, qPrintable(voice.name()));
            ++spoken;
        } catch (const std::runtime_error &) {
            ++refused;
        } catch (...) {
            QFAIL(qPrintable(voice.name() + ": not a clean error for " + text.left(80).toUtf8().toPercentEncoding()));
        }
    }
    qInfo("%s: %d spoken, %d refused in %.1f s", qPrintable(voice.name()), spoken, refused, clock.elapsed() / 1000.0);
    QVERIFY(spoken > 0);
}

} // namespace

class TstSpeechHostileInput : public QObject {
    Q_OBJECT

private slots:
    // Cheap and many: the normal form keeps its bounds on any text, and
    // normalising again changes nothing, nor on its spoken form.
    void theNormalFormHoldsItsBounds() {
        Hostile texts(seed());
        for (int i = 0; i < 20000; ++i) {
            const QString text = texts.next();
            const QString normal = SpeechInput::normalised(text);
            QCOMPARE(SpeechInput::normalised(normal), normal);
            // Numbers in words, as the service prepares a request, keep it so.
            const QString prepared = PreparedVoice::prepared(text);
            QCOMPARE(SpeechInput::normalised(prepared), prepared);
            int marks = 0, word = 0;
            for (QChar c : normal) {
                QVERIFY(c.unicode() >= 0x20 && c.unicode() < 0x7f);
                word = c == u' ' ? 0 : word + 1;
                marks = c.isLetterOrNumber() ? 0 : marks + (c != u' ');
                QVERIFY(word <= SpeechInput::kMaxWordChars);
                QVERIFY(marks <= SpeechInput::kMaxMarksInRun);
            }
            const QStringList pieces = SpeechInput::chunks(normal);
            for (const QString &p : pieces)
                QVERIFY(!p.isEmpty() && p.size() <= SpeechInput::kMaxChunkChars);
            QCOMPARE(pieces.join(QLatin1Char(' ')), normal);
        }
    }

    void everyVoiceSurvivesHostileText_data() {
        QTest::addColumn<QString>("voice");
        for (const QString &name : Voices::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyVoiceSurvivesHostileText() {
        QFETCH(QString, voice);
        VoicePool pool; // the service's own path: spoken form, normal form, pieces
        Hostile texts(seed());
        if (voice == FestivalVoice::kName)
            speakAll(pool.voice(voice), texts, kFestivalTexts, kFestivalMs);
        else
            speakAll(pool.voice(voice), texts, kFliteTexts,
                     voice == QLatin1String("flite-kal16") ? kDiphoneMs : kFliteMs);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(pool.voice(voice).speak(QStringLiteral("The service is still here.")).seconds() > 0.5);
    }
};

QUILLET_GUILESS_TEST_MAIN(TstSpeechHostileInput)
#include "tst_speech_hostile_input.moc"
