#include "platform/app_places.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_facts.h"

namespace {

// The help file's folder in an installed tree: share/pairlet under the
// prefix that holds bin/, whatever the prefix is.
std::string InstalledDataFolder(const std::string& programDir) {
  return std::filesystem::path(programDir + "/../share/pairlet").lexically_normal().string();
}

// An XDG base folder: the variable when it is an absolute path, else the
// fallback under the home folder.
std::string XdgFolder(const std::string& variable, const std::string& home, const char* underHome) {
  if (!variable.empty() && variable.front() == '/') return variable;
  return home + "/" + underHome;
}

std::string Environment(const char* name) {
  const char* value = g_getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

AppPlaces PlacesBeside(const std::string& programDir) {
  return {programDir, programDir, programDir + "/" + kHelpFileName};
}

AppPlaces ChooseAppPlaces(const PlaceFacts& facts) {
  AppPlaces places = PlacesBeside(facts.programDir);
  if (!facts.helpBesideProgram && facts.helpInDataFolder)
    places.helpFile = InstalledDataFolder(facts.programDir) + "/" + kHelpFileName;
  if (facts.programDirWritable || facts.settingsBesideProgram) return places;
  places.settingsDir = XdgFolder(facts.xdgConfigHome, facts.home, ".config") + "/pairlet";
  places.dataDir = XdgFolder(facts.xdgDataHome, facts.home, ".local/share") + "/pairlet";
  return places;
}

AppPlaces FindAppPlaces(const std::string& programDir) {
  PlaceFacts facts;
  facts.programDir = programDir;
  facts.programDirWritable = ::access(programDir.c_str(), W_OK | X_OK) == 0;
  facts.settingsBesideProgram = FileExists(programDir + "/" + kSettingsFileName);
  facts.helpBesideProgram = FileExists(programDir + "/" + kHelpFileName);
  facts.helpInDataFolder = FileExists(InstalledDataFolder(programDir) + "/" + kHelpFileName);
  // GLib takes $HOME, or the password database when it is unset.
  facts.home = g_get_home_dir();
  facts.xdgConfigHome = Environment("XDG_CONFIG_HOME");
  facts.xdgDataHome = Environment("XDG_DATA_HOME");
  return ChooseAppPlaces(facts);
}

bool MakeUserFolder(const std::string& folder) {
  return g_mkdir_with_parents(folder.c_str(), 0700) == 0;
}
