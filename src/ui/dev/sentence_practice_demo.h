#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

// Developer tool: the sentence practice page on a throw-away database of the
// built-in sentences, driven to one screen so that it can be looked at.
namespace SentencePracticeDemo {

// setup, recall, cloze, mcq, unscramble, dictation, speaking, summary or empty.
QStringList states();

// Points the app's folders at a temporary root, opens a database there with
// the built-in sentences and sends audio requests nowhere. Call once, first.
QCoro::Task<> prepare();

// Pushes the page over context's window and drives it: a card kind shows the
// first card of that kind (answered partly wrong, then revealed when reveal
// is set); summary grades a whole mixed session; empty finds nothing due.
QCoro::Task<> show(const QWidget *context, QString state, bool reveal);

} // namespace SentencePracticeDemo
