#include "settings/settings_file.h"

#include <limits>
#include <variant>
#include <vector>

#include "platform/app_places.h"
#include "platform/file_facts.h"
#include "platform/message.h"
#include "platform/path_separator.h"
#include "platform/private_profile.h"
#include "settings/settings_values.h"

namespace {

using TextField = std::string Settings::*;
using CodeField = std::int16_t Settings::*;
using NumberField = double Settings::*;

struct SettingsKey {
  const char* section;
  const char* key;  // as written; read without regard to letter case
  std::variant<TextField, CodeField, NumberField> field;
  // A code below this reads as the field's default, as an unreadable one does.
  std::int16_t lowest = std::numeric_limits<std::int16_t>::min();
};

// The keys in the order they are written and read. FILE_KILL is written as
// "FILE_kill"; the lookup ignores letter case, so it is found either way.
const std::vector<SettingsKey>& SettingsKeys() {
  static const std::vector<SettingsKey> keys = {
      {"PATH", "DEF_PATH", &Settings::DEF_PATH},
      {"PATH", "OUT_PATH", &Settings::OUT_PATH},
      {"PATH", "SHOW_PATH", &Settings::SHOW_PATH},
      {"OPTION", "CHK_OPT", &Settings::CHK_OPT},
      {"OPTION", "CHK_LIN", &Settings::CHK_LIN},
      {"OPTION", "CHK_LIN_E", &Settings::CHK_LIN_E},
      {"OPTION", "IN_CODE", &Settings::IN_CODE},
      {"OPTION", "IN_EOL", &Settings::IN_EOL},
      {"FILES", "FILE_STA", &Settings::FILE_STA},
      {"FILES", "FILE_WIN", &Settings::FILE_WIN},
      {"OUTPUT", "FILE_kill", &Settings::FILE_KILL},
      {"OUTPUT", "STYLE", &Settings::STYLE},
      {"OUTPUT", "COL_OPT", &Settings::COL_OPT},
      {"OUTPUT", "MAX_COL", &Settings::MAX_COL},
      {"OUTPUT", "RET_CODE", &Settings::RET_CODE},
      {"OUTPUT", "TAB_CODE", &Settings::TAB_CODE},
      {"OUTPUT", "TAB_NUM", &Settings::TAB_NUM, 1},  // a tab becomes at least one blank
      {"OUTPUT", "TAB_CHAR", &Settings::TAB_CHAR},
      {"OUTPUT", "OUT_CODE", &Settings::OUT_CODE},
      {"OUTPUT", "OUT_EOL", &Settings::OUT_EOL},
      {"CONFIG", "LINE_NUM", &Settings::LINE_NUM},
      {"CONFIG", "SPC_CHK", &Settings::SPC_CHK},
      {"CONFIG", "OVR_WRI", &Settings::OVR_WRI},
      {"CONFIG", "BACK_UP", &Settings::BACK_UP},
      {"CONFIG", "APP_END", &Settings::APP_END},
      {"CONFIG", "FILE_FILL", &Settings::FILE_FILL},
      {"CONFIG", "CHK_BUF", &Settings::CHK_BUF},
      {"VIEWER", "VIEW_OPEN", &Settings::VIEW_OPEN},
      {"VIEWER", "VIEW_LEFT", &Settings::VIEW_LEFT},
      {"VIEWER", "VIEW_TOP", &Settings::VIEW_TOP},
      {"VIEWER", "VIEW_WIDTH", &Settings::VIEW_WIDTH, 0},
      {"VIEWER", "VIEW_HEIGHT", &Settings::VIEW_HEIGHT, 0},
      {"VIEWER", "VIEW_FONT", &Settings::VIEW_FONT, 0},
      {"VIEWER", "VIEW_CONTEXT", &Settings::VIEW_CONTEXT},
  };
  return keys;
}

std::string TrimSpaces(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The value of one key, blanks removed, or nothing when the key is missing.
std::optional<std::string> FindIniValue(const PrivateProfile& profile, const char* section,
                                        const char* key) {
  auto value = profile.Find(section, key);
  if (value) *value = TrimSpaces(std::move(*value));
  return value;
}

// Stores one value read from the file into its field. A missing text key
// reads as the empty text; a missing key, or a value that is not a number (or
// a code below its lowest), under a code or number key leaves the default that
// the field already holds.
void StoreValue(Settings& settings, const SettingsKey& entry,
                const std::optional<std::string>& value) {
  if (const auto* text = std::get_if<TextField>(&entry.field)) {
    settings.*(*text) = value.value_or(std::string());
  } else if (!value) {
    return;
  } else if (const auto* code = std::get_if<CodeField>(&entry.field)) {
    const auto parsed = ParseIniInteger(*value);
    if (parsed && *parsed >= entry.lowest) settings.*(*code) = *parsed;
  } else if (const auto parsed = ParseIniNumber(*value)) {
    settings.*std::get<NumberField>(entry.field) = *parsed;
  }
}

std::string ValueText(const Settings& settings, const SettingsKey& entry) {
  if (const auto* text = std::get_if<TextField>(&entry.field)) return settings.*(*text);
  if (const auto* code = std::get_if<CodeField>(&entry.field))
    return FormatIniInteger(settings.*(*code));
  return FormatIniNumber(settings.*std::get<NumberField>(entry.field));
}

}  // namespace

std::string SettingsFilePath(const std::string& settingsDir) {
  return settingsDir + kPathSeparator + kSettingsFileName;
}

std::string ReadIniValue(const std::string& section, const std::string& key,
                         const std::string& path) {
  return TrimSpaces(GetPrivateProfileString(section, key, "", path));
}

void WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& path) {
  // A failed write is not reported: the record keeps its values.
  WritePrivateProfileStrings({ProfileWrite{section, key, value}}, path, /*utf8WhenNeeded=*/true);
}

std::optional<Message> LoadSettings(Settings& settings, const AppPlaces& places) {
  const std::string path = SettingsFilePath(places.settingsDir);
  // A settings file that is there but cannot be read (no read permission)
  // takes the missing-file route too, rather than leaving every field zero or
  // empty. Its save cannot read the file either, so it leaves the file alone.
  if (FindFileName(path) == kSettingsFileName && ReadSettingsFile(path, settings, places.dataDir))
    return std::nullopt;
  InstallDefaults(settings, places);
  SaveSettings(settings, places.settingsDir);
  return Message{"設定ファイルが見つからないため、初期設定に戻ります。", MessageIcon::Information,
                 MessageButtons::Ok, "設定初期化"};
}

bool ReadSettingsFile(const std::string& path, Settings& settings, const std::string& dataDir) {
  // The file is read once for all the keys.
  const std::optional<PrivateProfile> profile = PrivateProfile::Read(path);
  if (!profile) return false;
  // Start from the defaults so that a missing or unreadable number leaves
  // its field's default.
  Settings read = settings;
  InstallDefaults(read, dataDir);
  for (const auto& entry : SettingsKeys())
    StoreValue(read, entry, FindIniValue(*profile, entry.section, entry.key));
  settings = std::move(read);
  return true;
}

void SaveSettings(const Settings& settings, const std::string& settingsDir) {
  // One read and one replacement of the file, with the same outcome as one
  // WriteIniValue per key.
  std::vector<ProfileWrite> writes;
  for (const auto& entry : SettingsKeys())
    writes.push_back({entry.section, entry.key, ValueText(settings, entry)});
  // A value CP932 cannot hold turns the file into UTF-8 rather than "?".
  WritePrivateProfileStrings(writes, SettingsFilePath(settingsDir), /*utf8WhenNeeded=*/true);
}
