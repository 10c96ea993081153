#pragma once

#include "core/mocktest/mock_test_models.h"

#include <memory>

class QWidget;

// What the reading briefing opens for a paper: the timed test, or the paper
// marked against an empty answer sheet to read its answers.
enum class ReadingPaperView { test, answers };

// The page for a paper, made when the briefing's button is pressed: the
// ReadingTestPage, or the ReadingResultPage in its answers-only form.
QWidget *readingPaperPage(std::shared_ptr<const ReadingTest> paper, ReadingPaperView view);
