#pragma once

#include <QColor>

// Colours with one meaning on every mock-test page, the same in both themes
// (neutral parts take the roles of AppThemeColors). The settings page and the
// bug report sheet use the accent and the warm colour as well.
namespace MockTestColors {
// Accent: chosen answers, the running clock, selected tabs, Submit, the
// listening skill.
inline QColor accent() { return QColor::fromRgba(0xFF258786); }
// The reading skill, group headings, number badges not yet marked, the start
// of the result headers' gradient.
inline QColor reading() { return QColor::fromRgba(0xFF0F87A5); }
// Right answers and reached targets (a part whose questions are all answered).
inline QColor right() { return QColor::fromRgba(0xFF43A047); }
// Wrong answers, warnings (the clock's last five minutes), the abort action
// and the speaking skill.
inline QColor warm() { return QColor::fromRgba(0xFFCA7558); }
// The writing skill.
inline QColor writing() { return QColor::fromRgba(0xFF305955); }
// The accepted answers shown under a wrong gap.
inline QColor accepted() { return QColor::fromRgba(0xFF388E3C); }
// The badge of a tab whose questions or words are not all there yet.
inline QColor incomplete() { return QColor::fromRgba(0xFFFF9800); }
} // namespace MockTestColors
