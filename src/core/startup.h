#pragma once

#include "models/entry.h"
#include "models/sentence_model.h"
#include "util/license_registry.h"

#include <QCoroTask>
#include <vector>

// Sentence rows read by the sync; kept for the run.
inline std::vector<SentenceModel> existingSentences;

// Licence texts of the app's fonts, read from the assets when asked for.
std::vector<LicenseEntry> fontLicenses();

// Deletes <documents>/<tag>.mp3 when present; never fails.
QCoro::Task<> deleteAudioFile(QString tag);

// Adds new built-in sentences and copies corrected content into known rows.
QCoro::Task<> syncBuiltInSentences(QList<BuiltInEntry> entries);

// Start-up after the toolkit exists: registers services, opens storage,
// syncs and seeds the built-in lists, creates the controllers. A failing
// step throws and the later steps do not run.
QCoro::Task<> runStartup();
