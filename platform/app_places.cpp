#include "platform/app_places.h"

#include <filesystem>

#include "platform/path_separator.h"

namespace {

// An XDG base folder: the variable when it is an absolute path, else the
// fallback under the home folder.
std::string XdgFolder(const std::string& variable, const std::string& home, const char* underHome) {
  if (!variable.empty() && variable.front() == '/') return variable;
  return home + "/" + underHome;
}

}  // namespace

std::string InstalledDataFolder(const std::string& programDir) {
  return std::filesystem::path(programDir + "/../share/pairlet").lexically_normal().string();
}

AppPlaces PlacesBeside(const std::string& programDir) {
  return {programDir, programDir, programDir + kPathSeparator + kHelpFileName};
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

