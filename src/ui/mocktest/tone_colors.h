#pragma once

#include "core/mocktest/question_marks.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

// The colour of a mark on the question views; only a neutral option takes
// the theme's border colour, every other meaning is the same in both themes.
inline QColor toneColor(Tone tone, const QWidget *context) {
    switch (tone) {
    case Tone::neutral:
        return AppThemeColors(context).subtleBorder();
    case Tone::unmarked:
        return MockTestColors::reading();
    case Tone::chosen:
        return MockTestColors::accent();
    case Tone::right:
        return MockTestColors::right();
    case Tone::wrong:
        return MockTestColors::warm();
    }
    return MockTestColors::accent();
}
