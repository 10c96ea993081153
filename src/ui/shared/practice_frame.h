#pragma once

#include "ui/shared/icons.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

// The body frame of a practice page: the child over the whole area (a desktop
// window has no insets to keep clear of).
class PracticeFrame : public QWidget {
    Q_OBJECT
public:
    explicit PracticeFrame(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }

private:
    QWidget *m_child;
};
