// The process-wide state a test of the windows starts from.
#pragma once

#include <string>

// The program's folder is programDir, with a settings file of the defaults
// there.
void ResetProgramState(const std::string& programDir);
