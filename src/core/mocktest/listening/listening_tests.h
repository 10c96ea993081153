#pragma once

#include "core/mocktest/mock_test_models.h"

#include <vector>

// The built-in listening papers. Built on first use and kept for the run: the
// recording's address comes from the region, read once at that moment.
const std::vector<ListeningTest> &listeningTests();

// "Listening Test 1", the first paper of the list.
const ListeningTest &listeningTest1();
