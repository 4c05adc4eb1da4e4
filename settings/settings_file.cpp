#include "settings/settings_file.h"

#include <vector>

#include "platform/app_places.h"
#include "platform/file_facts.h"
#include "platform/message.h"
#include "platform/path_separator.h"
#include "platform/private_profile.h"
#include "settings/settings_fields.h"
#include "settings/settings_values.h"

namespace {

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
void StoreValue(Settings& settings, const TextSetting& field,
                const std::optional<std::string>& value) {
  settings.*field.member = value.value_or(std::string());
}

void StoreValue(Settings& settings, const CodeSetting& field,
                const std::optional<std::string>& value) {
  if (!value) return;
  const auto parsed = ParseIniInteger(*value);
  if (parsed && *parsed >= field.lowest) settings.*field.member = *parsed;
}

void StoreValue(Settings& settings, const NumberSetting& field,
                const std::optional<std::string>& value) {
  if (!value) return;
  if (const auto parsed = ParseIniNumber(*value)) settings.*field.member = *parsed;
}

std::string ValueText(const std::string& text) { return text; }
std::string ValueText(std::int16_t code) { return FormatIniInteger(code); }
std::string ValueText(double number) { return FormatIniNumber(number); }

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
  ForEachSettingsField([&](const auto& field) {
    StoreValue(read, field, FindIniValue(*profile, field.section, field.key));
  });
  settings = std::move(read);
  return true;
}

void SaveSettings(const Settings& settings, const std::string& settingsDir) {
  // One read and one replacement of the file, with the same outcome as one
  // WriteIniValue per key.
  std::vector<ProfileWrite> writes;
  ForEachSettingsField([&](const auto& field) {
    writes.push_back({field.section, field.key, ValueText(settings.*field.member)});
  });
  // A value CP932 cannot hold turns the file into UTF-8 rather than "?".
  WritePrivateProfileStrings(writes, SettingsFilePath(settingsDir), /*utf8WhenNeeded=*/true);
}
