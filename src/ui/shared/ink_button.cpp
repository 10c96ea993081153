/*
 * Feeds the ripple from mouse presses and releases, routes Enter and Return through clickOnEnter
 * before the base key handling, and repaints on enter and leave; each handler then calls the
 * QAbstractButton one.
 */
#include "ui/shared/ink_button.h"

#include "ui/shared/ink.h"

#include <QKeyEvent>
#include <QMouseEvent>

InkButton::InkButton(QWidget *parent) : QAbstractButton(parent), m_ripple(new InkRipple(this)) {}

void InkButton::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        m_ripple->press(e->position());
    QAbstractButton::mousePressEvent(e);
}

void InkButton::mouseReleaseEvent(QMouseEvent *e) {
    m_ripple->release();
    QAbstractButton::mouseReleaseEvent(e);
}

void InkButton::keyPressEvent(QKeyEvent *e) {
    if (!clickOnEnter(this, e))
        QAbstractButton::keyPressEvent(e);
}

void InkButton::enterEvent(QEnterEvent *e) {
    update();
    QAbstractButton::enterEvent(e);
}

void InkButton::leaveEvent(QEvent *e) {
    update();
    QAbstractButton::leaveEvent(e);
}
