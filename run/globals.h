// The process-wide instances that the windows and the run share. Core
// operations take them as arguments; only the windows, the run and start-up
// reach them here.
#pragma once

#include <array>
#include <string>

#include "core/records.h"
#include "platform/app_places.h"
#include "settings/compare_settings.h"

extern Settings CompareSettings;             // the settings in force
extern std::string AppDir;                   // program directory, no trailing "/"
extern AppPlaces Places;                     // the settings and data folders, the help file
extern std::string ChooserPath;              // in/out text of the directory chooser
