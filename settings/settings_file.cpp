#include "settings/settings_file.h"

// Placeholder until the settings file lands.
std::string SettingsFilePath(const std::string& appDir) { return appDir + "/PAIRCFG.INI"; }
std::string ReadIniValue(const std::string&, const std::string&, const std::string&) { return {}; }
void WriteIniValue(const std::string&, const std::string&, const std::string&, const std::string&) {}
void LoadSettings(Settings& settings, const std::string& appDir) { InstallDefaults(settings, appDir); }
bool ReadSettingsFile(const std::string&, Settings&, const std::string&) { return false; }
void SaveSettings(const Settings&, const std::string&) {}
