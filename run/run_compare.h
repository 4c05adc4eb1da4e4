// The Start action: from the two path boxes to the written and opened result
// file, with every check, question and message on the way.
#pragma once

#include "run/run_window.h"

// Refreshes both records from the path boxes and loads both files; on false
// the user has been told why.
bool PrepareFiles(RunWindow& window);

enum class RunOutcome {
  Stopped,      // a path box was empty, a file could not be loaded, or the user
                // would not have the result file overwritten (each reported)
  WriteFailed,  // the result could not be written (reported)
  Written,      // the result was written (and opened when the settings say so)
};

// Runs one comparison on the process-wide records and settings.
RunOutcome RunCompare(RunWindow& window);
