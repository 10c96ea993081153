#pragma once

#include <QList>

class QWidget;

// Tab order for a widget that makes, reuses or reorders many items (cards,
// chips, tabs) while the window lives. Qt puts a widget made later at the end
// of the window's Tab chain, wherever it is shown, so such a group is one stop
// in that chain instead: Tab into it focuses its first item (Shift+Tab its
// last), Tab then walks the items in the group's own order, and after the
// last item the focus goes on to the window's next stop outside the group.
//
// Items take Qt::ClickFocus (never Qt::TabFocus), so Qt's own Tab walk never
// lands on them directly; the group moves the focus to them itself with the
// Tab reason, which shows their keyboard focus mark.
namespace FocusGroup {

// Whether Qt's Tab walk may stop at w.
bool isTabStop(const QWidget *w);
// Gives the focus to the window's next (or previous) Tab stop outside group;
// within a focus scope (focus_scope.h), to the scope's.
bool leave(QWidget *group, bool next);
// Moves the focus within items from the one holding it (from none of them:
// to the first, or the last), or leaves the group after the last (before the
// first) item. Items hidden or disabled are skipped. A group's focusInEvent()
// enters it with this too.
bool step(QWidget *group, const QList<QWidget *> &items, bool next);
// Focuses an item with the keyboard's focus reason.
void focusItem(QWidget *item, bool next);
// Strips Qt::TabFocus from w and every descendant that has it.
void makeItemsClickFocus(QWidget *w);

} // namespace FocusGroup
