/*
 * Gathers the facts about where the program stands, where its help file lies, the environment's
 * folders and the account's home, and hands them to ChooseAppPlaces, which makes the choice. The
 * folders it chooses can then be created through MakeUserFolder.
 */
#include "platform/app_places.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/file_facts.h"

namespace {

std::string Environment(const char* name) {
  const char* value = g_getenv(name);
  return value != nullptr ? value : "";
}

// The home folder the password database gives the user's account, or GLib's
// idea of the home folder when the account has none there.
std::string AccountHome() {
  // Room for the strings of the account entry; if they need more, the lookup fails and GLib's home
  // is used.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // The entry counts only when the lookup succeeded, found the account and gives an absolute path.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/')
    return found->pw_dir;
  return g_get_home_dir();
}

}  // namespace

AppPlaces FindAppPlaces(const std::string& programDir) {
  PlaceFacts facts;
  facts.programDir = programDir;
  facts.installLayout = HasInstallLayout(programDir);
  facts.helpBesideProgram = FileExists(programDir + "/" + kHelpFileName);
  facts.helpInDataFolder = FileExists(InstalledDataFolder(programDir) + "/" + kHelpFileName);
  // An unset variable reaches ChooseAppPlaces as an empty string.
  facts.home = Environment("HOME");
  facts.accountHome = AccountHome();
  facts.xdgConfigHome = Environment("XDG_CONFIG_HOME");
  facts.xdgDataHome = Environment("XDG_DATA_HOME");
  return ChooseAppPlaces(facts);
}

bool MakeUserFolder(const std::string& folder) {
  // Missing parent folders are created too, each with mode 0700 so that only the owner can enter
  // them.
  return g_mkdir_with_parents(folder.c_str(), 0700) == 0;
}
