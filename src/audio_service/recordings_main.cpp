// quillet-recordings: makes the recordings folder the audio service serves,
// from the built-in content, with the offline voices or a speech server.
//   quillet-recordings [--folder DIR] [--jobs N] [--script FILE]
//                      [--server URL [--server-voice OURS=THEIRS]...] [--list]
// Only recordings that are missing or whose text, voice or engine changed
// are made again.
#include "audio_service/prepared_voice.h"
#include "audio_service/recording_assembler.h"
#include "audio_service/recording_script.h"
#include "audio_service/recordings.h"
#include "audio_service/remote_voice.h"
#include "core/content/app_sentences.h"
#include "core/content/app_vocab.h"
#include "core/models/sentence_model.h"
#include "core/vocabulary/vocab_controller.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QThread>

#include <cstdio>

namespace {
QString engineOf(const QString &voice, const QString &server) {
    return server.isEmpty() ? Voices::engine(voice) : QStringLiteral("server ") + server + QLatin1Char(' ') + voice;
}

// Flushes each line so progress shows at once even when stdout is a pipe.
void say(const QString &text) {
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}
} // namespace

// Builds the whole job list first (listening paper, then sentences, then vocabulary), then either
// lists it or hands it to makeRecordings. Exits 0 on success, 1 when a job failed or the script is
// bad, 2 for a malformed --server-voice.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes Quillet's recordings."));
    parser.addHelpOption();
    QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Where the recordings go."),
                              QStringLiteral("dir"), QStringLiteral(QUILLET_RECORDINGS_DIR));
    // The default is the core count as text; a --jobs that is not a number gives toInt() 0, which
    // makeRecordings runs on the calling thread alone.
    QCommandLineOption jobs(QStringLiteral("jobs"), QStringLiteral("Threads (default: the cores)."),
                            QStringLiteral("n"), QString::number(QThread::idealThreadCount()));
    QCommandLineOption script(QStringLiteral("script"), QStringLiteral("The listening recording's script."),
                              QStringLiteral("file"), QStringLiteral(QUILLET_LISTENING_SCRIPT));
    QCommandLineOption server(QStringLiteral("server"),
                              QStringLiteral("Speak with this speech server (http://host:port) instead."),
                              QStringLiteral("url"));
    QCommandLineOption serverVoice(QStringLiteral("server-voice"),
                                   QStringLiteral("The server's voice for one of ours, e.g. flite-rms=am_adam."),
                                   QStringLiteral("ours=theirs"));
    QCommandLineOption listOnly(QStringLiteral("list"),
                                QStringLiteral("Only list each recording and what it says, tab-separated."));
    parser.addOptions({folder, jobs, script, server, serverVoice, listOnly});
    parser.process(app);

    const QString serverUrl = parser.value(server);
    QHash<QString, QString> remoteNames;
    // Each value splits at its first '=': "flite-rms=am_adam" sends our flite-rms to the server's
    // am_adam. A value with no '=' or starting with one gives eq of -1 or 0 and is rejected.
    for (const QString &pair : parser.values(serverVoice)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            std::fprintf(stderr, "quillet-recordings: --server-voice wants ours=theirs\n");
            return 2;
        }
        remoteNames.insert(pair.left(eq), pair.mid(eq + 1));
    }
    // Offline voices come from Voices::make; with --server each requested name becomes a
    // RemoteVoice under its mapped server name, or the same name when none was given.
    VoiceFactory factory = &Voices::make;
    if (!serverUrl.isEmpty())
        factory = [serverUrl, remoteNames](const QString &name) -> std::unique_ptr<SpeechVoice> {
            return std::make_unique<RemoteVoice>(QUrl(serverUrl), name, remoteNames.value(name, name));
        };
    VoicePool voices(factory);

    std::vector<RecordingJob> list;
    // The listening paper first: it is the longest, the others fill the other cores.
    const QString scriptPath = parser.value(script);
    // A missing script only skips the listening recording, but one that fails to parse stops the
    // program with exit 1 before anything is made.
    if (QFile::exists(scriptPath)) {
        try {
            const RecordingScript parsed = readRecordingScript(scriptPath);
            QFile file(scriptPath);
            file.open(QIODevice::ReadOnly);
            RecordingJob job;
            job.path = QStringLiteral("Listening/Listening.Test.1.mp3");
            // The raw file bytes go into the key, so any edit, even to a comment line, remakes the
            // listening recording.
            job.key = "listening\n" + file.readAll() + '\n' + encoderKey();
            for (const QString &v : parsed.voiceNames())
                job.key += '\n' + engineOf(v, serverUrl).toUtf8();
            // Each item's prepared text joins the key, so a change in how PreparedVoice rewrites a
            // line remakes the recording even when the script file is unchanged.
            for (const ScriptItem &item : parsed.items)
                job.key += '\n' + PreparedVoice::prepared(item.spoken).toUtf8();
            // parsed is captured by value because the job runs on a worker thread after this block
            // has ended.
            job.make = [parsed](VoicePool &pool) {
                int lastShown = -1;
                AssemblyOptions options;
                // Prints only when the tens digit changes: 7 of 20 done is 35%, printed if the
                // previous call was under 30%. lastShown follows every call, not just the printed
                // ones, and a total of 0 counts as 100%.
                options.progress = [&lastShown](int done, int total) {
                    const int percent = total ? done * 100 / total : 100;
                    if (percent / 10 != lastShown / 10)
                        say(QStringLiteral("  listening recording %1%").arg(percent));
                    lastShown = percent;
                };
                return assembleRecording(
                    parsed, [&pool](const QString &name) -> SpeechVoice * { return &pool.voice(name); }, options);
            };
            list.push_back(std::move(job));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "quillet-recordings: %s: %s\n", qPrintable(scriptPath), e.what());
            return 1;
        }
    } else {
        std::fprintf(stderr, "quillet-recordings: no listening script at %s; the listening recording is skipped\n",
                     qPrintable(scriptPath));
    }
    // Every sentence and vocabulary clip uses the one default voice.
    const QString voice = Voices::kDefault;
    for (const BuiltInEntry &e : appSentences()) {
        const SentenceModel s = SentenceModel::fromEntry(e);
        list.push_back(speechJob(QStringLiteral("Sentences/%1.mp3").arg(s.tag), s.english, voice,
                                 engineOf(voice, serverUrl)));
    }
    for (const BuiltInEntry &e : appVocab()) {
        const QString word = entry::text(e, QStringLiteral("Word")).value_or(QString());
        // The key the app asks for: the word trimmed and in lower case.
        const QString key = VocabController::_audioKey(word);
        // A word whose key is empty is skipped, since it would give no file name.
        if (key.isEmpty())
            continue;
        // The file is named by the key the app looks up, while the clip says the word as written,
        // only trimmed.
        list.push_back(speechJob(QStringLiteral("Vocabulary/%1.mp3").arg(key), word.trimmed(), voice,
                                 engineOf(voice, serverUrl)));
    }

    // Listing builds the same jobs, script parsing included, but makes nothing and leaves the
    // folder alone; the listening recording shows an empty text.
    if (parser.isSet(listOnly)) {
        for (const RecordingJob &job : list)
            say(job.path + QLatin1Char('\t') + job.text.simplified());
        return 0;
    }

    const QString out = QDir(parser.value(folder)).absolutePath();
    QElapsedTimer clock;
    clock.start();
    // Only the listening recording is announced as it is made; the many short clips show only in
    // the summary.
    const RecordingsResult result = makeRecordings(out, list, voices, parser.value(jobs).toInt(), [](const QString &p) {
        if (p.startsWith(QLatin1String("Listening/")))
            say(QStringLiteral("  made ") + p);
    });
    say(QStringLiteral("quillet-recordings: %1 made, %2 unchanged, %3 removed, %4 failed in %5 s, in %6")
            .arg(result.made)
            .arg(result.kept)
            .arg(result.removed)
            .arg(result.failed.size())
            .arg(clock.elapsed() / 1000.0, 0, 'f', 1)
            .arg(out));
    for (const QString &f : result.failed)
        std::fprintf(stderr, "  failed: %s\n", qPrintable(f));
    // Any failed recording gives exit 1, after each failure is printed.
    return result.failed.isEmpty() ? 0 : 1;
}
