// What the viewer remembers between sessions, kept in the VIEW_ keys of the
// settings record and of the settings file.
#pragma once

#include <string>

#include "settings/compare_settings.h"
#include "ui/viewer/viewer_window.h"

// The placement the VIEW_ keys of settings describe.
ViewerPlacement PlacementFromSettings(const Settings& settings);

// Puts placement into the VIEW_ keys of settings, and those of its keys that
// changed into the settings file in settingsDir. Every other key of the file
// keeps the value it has there, whatever settings holds for it. A failed
// write is not reported.
void SavePlacement(const ViewerPlacement& placement, Settings& settings,
                   const std::string& settingsDir);
