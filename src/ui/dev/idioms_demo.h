#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

// Developer tool: the Idioms tab and idiom practice on a throw-away database
// of the built-in idioms, driven to one screen so that it can be looked at.
namespace IdiomsDemo {

// tab, open, setup, flashcard, meaning, idiom, context, summary or empty.
QStringList states();

// Points the app's folders at a temporary root, opens a database there with
// the built-in idioms (a few favourites, some in learning, one learned),
// registers the settings (in the theme asked for) and the idiom controller.
// Call once, first.
QCoro::Task<> prepare();

// tab shows the Idioms tab; open opens its first card. The other states push
// idiom practice over context's window: a card kind shows the first card of
// that kind (revealed, with a wrong pick, when reveal is set); summary grades
// a whole mixed session; empty is a session that found nothing.
QCoro::Task<> show(const QWidget *context, QString state, bool reveal);

} // namespace IdiomsDemo
