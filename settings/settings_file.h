// The settings file PAIRCFG.INI: the sections PATH, OPTION, FILES, OUTPUT,
// CONFIG and VIEWER, one key per field (settings_fields.h). It lives in the
// settings folder (beside the program, or the user's own: platform/app_places.h).
#pragma once

#include <optional>
#include <string>

#include "platform/app_places.h"
#include "platform/message.h"
#include "settings/compare_settings.h"

// settingsDir + "/PAIRCFG.INI".
std::string SettingsFilePath(const std::string& settingsDir);

// One value, blanks at both ends removed; the empty text when the file,
// section or key is missing. Values of any length are read whole.
std::string ReadIniValue(const std::string& section, const std::string& key,
                         const std::string& path);

// Writes one value, creating the file, section or key as needed.
void WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& path);

// Fills settings from the settings file in places.settingsDir. When the file
// is missing or cannot be read, installs the defaults for places (SHOW_PATH
// kept), saves them and returns the message that says so, for the caller to
// show.
std::optional<Message> LoadSettings(Settings& settings, const AppPlaces& places);

// Reads every key of the file at path into settings, with no message. A
// missing text key reads as the empty text; a missing key, or a value that is
// not a number (or out of the 16-bit range) under a code or number key, gives
// that field's default; so does a TAB_NUM below 1. Returns false, with
// settings untouched, when no readable file is there. The defaults' paths are
// formed from dataDir.
bool ReadSettingsFile(const std::string& path, Settings& settings, const std::string& dataDir);

// Writes every key into the settings file in settingsDir, in table order,
// keeping every other line of the file. A failed write is not reported.
void SaveSettings(const Settings& settings, const std::string& settingsDir);
