#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

// Developer tool: the Notebook tab on a throw-away database, with or without
// entries, or with the editor open, so that it can be looked at.
namespace NotebookDemo {

// empty, entries, editor (editing the newest entry) or new (the editor for a new entry).
QStringList states();

// Points the app's folders at a temporary root and opens a database there,
// with a few entries unless the state is empty. Call once, before the
// notebook controller is registered.
QCoro::Task<> prepare(QString state);

// Opens the editor over context's window for the editor states.
QCoro::Task<> show(const QWidget *context, QString state);

} // namespace NotebookDemo
