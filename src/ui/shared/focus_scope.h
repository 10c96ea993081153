#pragma once

#include <QList>

class QWidget;

// A part of a window that keeps the keyboard focus while it is shown, such
// as a modal sheet or dialog over the page: Tab and Shift+Tab cycle through
// its stops (from the last back to the first) and never reach the widgets
// outside it. The scope calls step() from its focusNextPrevChild(); focus
// groups inside a scope leave their items for the scope's next stop.
namespace FocusScope {

// Marks w as a scope.
void mark(QWidget *scope);
// The innermost scope that holds w (w itself included), or nullptr.
QWidget *of(const QWidget *w);
// Its Tab stops in Tab order: shown and enabled descendants that take Tab
// focus. Plain scroll areas, which only scroll and show no focus mark, are
// passed over.
QList<QWidget *> stops(const QWidget *scope);
// Moves the focus to the stop after (before) the one that holds from, or to
// the first (last) stop when none does, wrapping at the ends. The new stop is
// scrolled into view. False when the scope has no stop.
bool stepFrom(QWidget *scope, const QWidget *from, bool next);
// The same from the widget that has the focus now.
bool step(QWidget *scope, bool next);
// Scrolls the scroll areas that hold w, up to scope (none: the window), so
// that w is in view, as moving the focus there with Tab does.
void reveal(QWidget *w, const QWidget *scope = nullptr);

} // namespace FocusScope
