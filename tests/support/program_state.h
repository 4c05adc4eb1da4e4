// What a test of the windows starts from, as start-up would hand it over.
#pragma once

#include <string>

#include "run/startup.h"

// The program's folder is programDir, with a settings file of the defaults
// there; the result holds those defaults and the places beside programDir.
StartUpResult ProgramStateIn(const std::string& programDir);

// What start-up would hand over in programDir from the settings file there
// (made afresh, with its message, when missing).
StartUpResult ProgramStateFromFile(const std::string& programDir);
