/*
 * Moves the keyboard focus for a focus group. step walks the group's own list of items. Past
 * either end, leave searches Qt's focus chain for the next stop outside the group, or hands over
 * to the enclosing focus scope. makeItemsClickFocus takes the items out of Qt's own Tab walk.
 */
#include "ui/shared/focus_group.h"

#include "ui/shared/focus_scope.h"

#include <QApplication>
#include <QWidget>

namespace FocusGroup {

bool isTabStop(const QWidget *w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled();
}

bool leave(QWidget *group, bool next) {
    // Inside a modal sheet or dialog the next stop is the scope's, wrapping at its ends.
    if (QWidget *scope = FocusScope::of(group); scope && scope != group)
        return FocusScope::stepFrom(scope, group, next);
    // Walks the chain from the group until it comes round to the group again, skipping the group's
    // descendants, widgets that are not Tab stops and widgets in other windows. If none is found,
    // it returns false.
    for (QWidget *w = next ? group->nextInFocusChain() : group->previousInFocusChain(); w && w != group;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (group->isAncestorOf(w) || !isTabStop(w) || w->window() != group->window())
            continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

void focusItem(QWidget *item, bool next) { item->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason); }

bool step(QWidget *group, const QList<QWidget *> &items, bool next) {
    QList<QWidget *> live;
    for (QWidget *w : items)
        if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            live << w;
    const QWidget *focus = QApplication::focusWidget();
    qsizetype at = -1;
    // The last match wins. An item matches when the focus is on it or anywhere inside it.
    for (qsizetype i = 0; i < live.size(); ++i)
        if (live[i] == focus || live[i]->isAncestorOf(focus))
            at = i;
    const qsizetype to = at < 0 ? (next ? 0 : live.size() - 1) : at + (next ? 1 : -1);
    if (to >= 0 && to < live.size()) {
        focusItem(live[to], next);
        return true;
    }
    return leave(group, next);
}

void makeItemsClickFocus(QWidget *w) {
    auto strip = [](QWidget *x) {
        if (x->focusPolicy() & Qt::TabFocus)
            x->setFocusPolicy(Qt::ClickFocus);
    };
    strip(w);
    for (QWidget *child : w->findChildren<QWidget *>())
        strip(child);
}

} // namespace FocusGroup
