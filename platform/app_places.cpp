/*
 * Chooses where settings, data and help live. ChooseAppPlaces starts with everything beside the
 * program. It moves the help file to the installed data folder only when it is there and not
 * beside the program. An install layout also sends settings and data to the XDG folders and starts
 * the search in home.
 */
#include "platform/app_places.h"

#include <filesystem>

#include "platform/file_facts.h"
#include "platform/path_separator.h"

namespace {

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// An XDG base folder: the variable when it is an absolute path, else the
// fallback under the home folder.
std::string XdgFolder(const std::string& variable, const std::string& home, const char* underHome) {
  // An empty or relative variable falls back: an empty XDG_CONFIG_HOME with home "/home/u" gives
  // "/home/u/.config".
  if (IsAbsolute(variable)) return variable;
  return home + "/" + underHome;
}

}  // namespace

std::string InstalledDataFolder(const std::string& programDir) {
  // lexically_normal folds the "..", so "/usr/bin" gives a folder under "/usr/share".
  return std::filesystem::path(programDir + "/../share/pairlet").lexically_normal().string();
}

bool HasInstallLayout(const std::string& programDir) {
  return NameOf(programDir) == "bin" && DirectoryExists(InstalledDataFolder(programDir));
}

AppPlaces PlacesBeside(const std::string& programDir) {
  // The fields are, in order: installed, settingsDir, dataDir, searchDir, helpFile.
  return {false, programDir, programDir, programDir, programDir + kPathSeparator + kHelpFileName};
}

AppPlaces ChooseAppPlaces(const PlaceFacts& facts) {
  AppPlaces places = PlacesBeside(facts.programDir);
  if (!facts.helpBesideProgram && facts.helpInDataFolder)
    places.helpFile = InstalledDataFolder(facts.programDir) + "/" + kHelpFileName;
  if (!facts.installLayout) return places;
  // A HOME that is not absolute, empty included, gives way to the account's home.
  const std::string home = IsAbsolute(facts.home) ? facts.home : facts.accountHome;
  places.installed = true;
  places.settingsDir = XdgFolder(facts.xdgConfigHome, home, ".config") + "/pairlet";
  places.dataDir = XdgFolder(facts.xdgDataHome, home, ".local/share") + "/pairlet";
  places.searchDir = home;
  return places;
}
