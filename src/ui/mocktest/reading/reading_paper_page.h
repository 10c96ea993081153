#pragma once

#include "core/mocktest/mock_test_models.h"

class QWidget;

// What the reading briefing opens for a paper: the timed test, or the paper
// marked against an empty answer sheet to read its answers.
enum class ReadingPaperView { test, answers };

// The page for a paper, made when the briefing's button is pressed. Until
// the reading test and result pages exist, both are the Mock Test tab's
// coming-soon page.
QWidget *readingPaperPage(const ReadingTest &paper, ReadingPaperView view);
