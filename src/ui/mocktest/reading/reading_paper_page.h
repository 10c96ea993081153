#pragma once

#include "core/mocktest/mock_test_models.h"

class QWidget;

// What the reading briefing opens for a paper: the timed test, or the paper
// marked against an empty answer sheet to read its answers.
enum class ReadingPaperView { test, answers };

// The page for a paper, made when the briefing's button is pressed: the
// ReadingTestPage, or the ReadingResultPage in its answers-only form.
QWidget *readingPaperPage(const ReadingTest &paper, ReadingPaperView view);
