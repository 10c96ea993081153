/*
 * Builds PracticeFrame, which fills itself with its child through a vertical layout that has no
 * margins and no spacing.
 */
#include "ui/shared/practice_frame.h"

#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

// ---------------------------------------------------------------- PracticeFrame

PracticeFrame::PracticeFrame(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child) {
    auto *layout = new QVBoxLayout(this);
    // With no margins or spacing the child covers the frame's whole area.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}
