#include "platform/app_places.h"

#include <windows.h>
// After windows.h, which the shell's headers need.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/file_facts.h"
#include "platform/win32/wide_text.h"

namespace {

// The user's known folder id, or "" when the system has none.
std::string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
    folder = win32::Narrow(path);
  ::CoTaskMemFree(path);
  return folder;
}

// The user's known folder id followed by "\Pairlet", or "" when the system
// has none.
std::string UserFolder(REFKNOWNFOLDERID id) {
  const std::string folder = KnownFolder(id);
  return folder.empty() ? folder : folder + "\\Pairlet";
}

}  // namespace

// A copy without the installer's marker keeps everything beside the program,
// wherever it is and whoever runs it. An installed one keeps its settings in
// the roaming application data folder and the default result file in the
// local one, and starts the open-file dialog in the user's profile folder.
// The help file always comes with the program.
AppPlaces FindAppPlaces(const std::string& programDir) {
  AppPlaces places = PlacesBeside(programDir);
  if (!FileExists(programDir + "\\" + kInstalledMarkerName)) return places;
  places.installed = true;
  const std::string settingsDir = UserFolder(FOLDERID_RoamingAppData);
  const std::string dataDir = UserFolder(FOLDERID_LocalAppData);
  const std::string searchDir = KnownFolder(FOLDERID_Profile);
  if (!settingsDir.empty()) places.settingsDir = settingsDir;
  if (!dataDir.empty()) places.dataDir = dataDir;
  if (!searchDir.empty()) places.searchDir = searchDir;
  return places;
}

bool MakeUserFolder(const std::string& folder) {
  const int status = ::SHCreateDirectoryExW(nullptr, win32::WidenPath(folder).c_str(), nullptr);
  return status == ERROR_SUCCESS || status == ERROR_ALREADY_EXISTS;
}
