// The Start action: from the two path boxes to the written and opened result
// file, with every check, question and message on the way.
#pragma once

#include "run/run_window.h"

// Refreshes both records from the path boxes and loads both files; on false
// the user has been told why.
bool PrepareFiles(RunWindow& window);

// Runs one comparison on the process-wide records and settings.
void RunCompare(RunWindow& window);
