/*
 * Keeps Tab inside a scope widget marked with a dynamic property. of finds the nearest marked
 * widget up the parent chain. stops lists the scope's Tab stops in focus-chain order. stepFrom
 * moves to the next or previous stop, wrapping at the ends, and then scrolls it into view through
 * reveal.
 */
#include "ui/shared/focus_scope.h"

#include <QApplication>
#include <QScrollArea>
#include <QWidget>

namespace {
constexpr char kScope[] = "focusScope";
} // namespace

namespace FocusScope {

void mark(QWidget *scope) { scope->setProperty(kScope, true); }

QWidget *of(const QWidget *w) {
    for (; w; w = w->parentWidget())
        if (w->property(kScope).toBool())
            return const_cast<QWidget *>(w);
    return nullptr;
}

QList<QWidget *> stops(const QWidget *scope) {
    QList<QWidget *> out;
    for (QWidget *w = scope->nextInFocusChain(); w && w != scope; w = w->nextInFocusChain()) {
        if (!scope->isAncestorOf(w) || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        if (!w->isEnabled() || !w->isVisibleTo(scope) || qobject_cast<QScrollArea *>(w))
            continue;
        out << w;
    }
    return out;
}

bool stepFrom(QWidget *scope, const QWidget *from, bool next) {
    const QList<QWidget *> all = stops(scope);
    if (all.isEmpty())
        return false;
    qsizetype at = -1;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (from && (all[i] == from || all[i]->isAncestorOf(from)))
            at = i;
    const qsizetype n = all.size();
    // Adding n − 1 modulo n steps back by one without going negative. With 4 stops, going back
    // from 0 gives (0 + 3) % 4 = 3, and going forward from 3 gives 0.
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    QWidget *target = all[to];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    reveal(target, scope);
    return true;
}

void reveal(QWidget *target, const QWidget *scope) {
    for (QWidget *w = target->parentWidget(); w && w != scope; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget() && area->widget()->isAncestorOf(target))
            area->ensureWidgetVisible(target);
}

bool step(QWidget *scope, bool next) { return stepFrom(scope, QApplication::focusWidget(), next); }

} // namespace FocusScope
