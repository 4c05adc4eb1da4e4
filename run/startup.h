// Start-up: the program's directory and the places of its files, the editor
// lookup and the settings file. It hands back what it found; whoever shows
// the windows builds them from it.
#pragma once

#include <optional>
#include <string>

#include "platform/app_places.h"
#include "platform/message.h"
#include "settings/compare_settings.h"

// What start-up found: the program's folder (no trailing separator), the
// places of its files and the settings in force, and what the settings file
// has to tell before the main window shows (it was missing and has been
// made afresh), if anything.
struct StartUpResult {
  std::string AppDir;
  AppPlaces Places;
  Settings CompareSettings;
  std::optional<Message> settingsMessage = std::nullopt;
};

// Brings the program up from the executable's directory.
StartUpResult StartUp();

// The same start-up with appDir as the program's directory: the places are
// found and their user folders made, the editor looked up, then the settings
// file read (or created). Shows nothing.
StartUpResult StartUpIn(const std::string& appDir);
