#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

// Developer tool: the vocabulary practice page on a throw-away database of
// the built-in words, driven to one screen so that it can be looked at.
namespace VocabPracticeDemo {

// setup, struggled, flashcard, enToFa, reverse, meaningMcq, wordMcq,
// spelling, hint, details, summary or empty.
QStringList states();

// Points the app's folders at a temporary root, opens a database there with
// the built-in words (a few due, learning, learned and struggled), a settings
// store with the given translation language code, and sends audio requests
// nowhere. Call once, first.
QCoro::Task<> prepare(QString languageCode);

// Pushes the page over context's window and drives it: a card kind shows the
// first card of that kind (answered wrongly and revealed when reveal is set);
// hint opens the hint of a translation card; details opens the details of a
// revealed card; summary grades a whole mixed session; empty finds nothing due.
QCoro::Task<> show(const QWidget *context, QString state, bool reveal);

} // namespace VocabPracticeDemo
