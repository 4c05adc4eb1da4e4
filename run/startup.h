// Start-up: the program's directory and the places of its files, the editor
// lookup and the settings file. It hands back what it found; whoever shows
// the windows builds them from it.
#pragma once

#include <string>

#include "platform/app_places.h"
#include "settings/compare_settings.h"

// What start-up found: the program's folder (no trailing separator), the
// places of its files and the settings in force.
struct StartUpResult {
  std::string AppDir;
  AppPlaces Places;
  Settings CompareSettings;
};

// Brings the program up from the executable's directory.
StartUpResult StartUp();

// The same start-up with appDir as the program's directory: the places are
// found and their user folders made, the editor looked up, then the settings
// file read (or created, with its message shown).
StartUpResult StartUpIn(const std::string& appDir);
