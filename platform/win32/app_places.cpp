#include "platform/app_places.h"

#include <windows.h>
// After windows.h, which the shell's headers need.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/file_facts.h"
#include "platform/win32/wide_text.h"

namespace {

// True when a new file can be made in folder: the only sure test on Windows,
// where the folder's read-only attribute says nothing about its files and the
// access lists decide. The probe file is gone when its handle closes.
bool CanCreateFilesIn(const std::string& folder) {
  const std::wstring probe =
      win32::Widen(folder + "\\.pairlet-probe-" + std::to_string(::GetCurrentProcessId()) + ".tmp");
  const HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(h);
  return true;
}

// The user's known folder id followed by "\Pairlet", or "" when the system
// has none.
std::string UserFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
    folder = win32::Narrow(path) + "\\Pairlet";
  ::CoTaskMemFree(path);
  return folder;
}

}  // namespace

// A copy in a folder the user may write keeps everything beside the program;
// an installed one (under Program Files) keeps its settings in the roaming
// application data folder and the default result file in the local one. The
// help file always comes with the program.
AppPlaces FindAppPlaces(const std::string& programDir) {
  AppPlaces places = PlacesBeside(programDir);
  if (FileExists(programDir + "\\" + kSettingsFileName) || CanCreateFilesIn(programDir))
    return places;
  const std::string settingsDir = UserFolder(FOLDERID_RoamingAppData);
  const std::string dataDir = UserFolder(FOLDERID_LocalAppData);
  if (!settingsDir.empty()) places.settingsDir = settingsDir;
  if (!dataDir.empty()) places.dataDir = dataDir;
  return places;
}

bool MakeUserFolder(const std::string& folder) {
  const int status = ::SHCreateDirectoryExW(nullptr, win32::WidenPath(folder).c_str(), nullptr);
  return status == ERROR_SUCCESS || status == ERROR_ALREADY_EXISTS;
}
