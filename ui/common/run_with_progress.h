// A comparison run of two files on a worker thread while a progress window
// (shown only when the run takes a while) offers 中止; the run's messages
// and questions come to this thread. For the windows that show a pair in
// the viewer without the main window: `pairlet --view`, the folder
// comparison.
#pragma once

#include <optional>

#include "run/run_compare.h"

class QWidget;

// The run's result, or nothing when the user stopped it.
std::optional<RunResult> RunWithProgress(const RunRequest& run, QWidget* parent = nullptr);
