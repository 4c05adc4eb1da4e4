// The process-wide state a test of the windows starts from.
#pragma once

#include <string>

// The program's folder is programDir, with a settings file of the defaults
// there, and no files or rows are loaded.
void ResetProgramState(const std::string& programDir);
