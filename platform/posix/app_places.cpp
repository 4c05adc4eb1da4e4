#include "platform/app_places.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include "platform/file_facts.h"

namespace {

std::string Environment(const char* name) {
  const char* value = g_getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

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
