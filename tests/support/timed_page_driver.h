#pragma once

#include "ui/mocktest/timed_test_page.h"
#include "ui/overlay/confirm_dialog.h"

#include <QAbstractButton>
#include <QLabel>

// What the tests of the timed test pages read off the window.
namespace TimedPageDriver {

// The list a paper is started from: a label named "list", pushed.
inline QLabel *pushList(OverlayHost *host) {
    auto *list = new QLabel(QStringLiteral("list"));
    list->setObjectName(QStringLiteral("list"));
    Navigator::push(host, list);
    return list;
}

inline ConfirmDialog *dialog(const OverlayHost *host) { return qobject_cast<ConfirmDialog *>(host->topLayer()); }

// The open dialog's texts (title, message, note), then its two buttons.
inline QStringList dialogTexts(const OverlayHost *host) {
    const ConfirmDialog *open = dialog(host);
    QStringList texts;
    for (QLabel *label : open->findChildren<QLabel *>())
        texts << label->text();
    return texts << open->cancelButton()->text() << open->confirmButton()->text();
}

// The time the clock chip shows ("39:59").
inline QString clockText(const TimedTestPage *page) {
    return page->clockChip()->accessibleName().mid(QStringLiteral("Time left ").size());
}

} // namespace TimedPageDriver
