// Putting the default settings back from the settings dialog.
#pragma once

#include <string>

#include "platform/app_places.h"
#include "settings/compare_settings.h"

// What the editor path shows after a reset, until the user names an editor.
inline constexpr const char* kEditorPrompt = "エディタを指定して下さい。";

// Installs the defaults for places, looks the editor up afresh, saves the
// whole record into the settings file in places.settingsDir, and
// then leaves kEditorPrompt in SHOW_PATH in the record only: FILE_STA is now
// 1, so the user is asked to name the editor, while the file keeps the
// looked-up path until the next save.
void ResetSettings(Settings& settings, const AppPlaces& places);
