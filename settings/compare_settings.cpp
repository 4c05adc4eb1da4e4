/*
 * Fills a Settings record from each listed field's default, leaving default-less fields alone,
 * then forms both paths from the data folder.
 */
#include "settings/compare_settings.h"

#include "platform/path_separator.h"
#include "settings/settings_fields.h"

void InstallDefaults(Settings& s, const std::string& dataDir) {
  ForEachSettingsField([&s](const auto& field) {
    if (field.byDefault) s.*field.member = *field.byDefault;
  });
  s.DEF_PATH = dataDir;
  s.OUT_PATH = dataDir + kPathSeparator + "Result.txt";
}

void InstallDefaults(Settings& s, const AppPlaces& places) {
  InstallDefaults(s, places.dataDir);
  // Runs after the call above, which had set DEF_PATH to dataDir.
  s.DEF_PATH = places.searchDir;
}

Settings DefaultSettings(const std::string& dataDir) {
  Settings s;
  InstallDefaults(s, dataDir);
  return s;
}
