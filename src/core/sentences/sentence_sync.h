#pragma once

#include "core/content/entry.h"
#include "core/models/sentence_model.h"

#include <QCoroTask>
#include <vector>

// Sentence rows read by the sync; kept for the run.
inline std::vector<SentenceModel> existingSentences;

// Deletes <documents>/<tag>.mp3 when present; never fails.
QCoro::Task<> deleteAudioFile(QString tag);

// Adds new built-in sentences and copies corrected content into known rows.
QCoro::Task<> syncBuiltInSentences(QList<BuiltInEntry> entries);
