// What the folder comparison window remembers between sessions, kept in the
// FOLD_ keys of the settings record and of the settings file.
#pragma once

#include <string>
#include <vector>

#include "settings/compare_settings.h"

struct FolderPlacement {
  // The window's place and size when not maximised; a width or height of 0
  // leaves the place to the desktop.
  int left = 0, top = 0, width = 0, height = 0;
  bool differencesOnly = false;
  std::vector<int> columnWidths;  // in pixels, from the first column; empty: the defaults
  bool operator==(const FolderPlacement&) const = default;
};

// The placement the FOLD_ keys of settings describe.
FolderPlacement FolderPlacementFromSettings(const Settings& settings);

// Puts placement into the FOLD_ keys of settings, and those of its keys that
// changed into the settings file in settingsDir; every other key of the file
// keeps the value it has there. A failed write is not reported.
void SaveFolderPlacement(const FolderPlacement& placement, Settings& settings,
                         const std::string& settingsDir);
