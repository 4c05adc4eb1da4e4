#include "core/startup.h"

#include <unistd.h>

#include <climits>

#include "core/globals.h"
#include "settings/settings_file.h"
#include "shell/editor_services.h"

std::string ExecutableDir() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<std::size_t>(n));
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string() : path.substr(0, slash);
}

void LoadMainWindowState() {
  InfoShownByRun = false;
  LoadSettings(CompareSettings, Places.settingsDir, Places.dataDir);
  FileA.SizeText = "0";
  FileB.SizeText = "0";
}

void Main(const std::function<void()>& showMainWindow) {
  StartUpIn(ExecutableDir(), showMainWindow);
}

void StartUpIn(const std::string& appDir, const std::function<void()>& showMainWindow) {
  AppDir = appDir;
  Places = FindAppPlaces(AppDir);
  // An installed program's per-user folders may not exist yet. A folder that
  // cannot be made shows up later as the settings or result file that cannot
  // be written, with its own message.
  MakeUserFolder(Places.settingsDir);
  MakeUserFolder(Places.dataDir);
  CompareSettings.SHOW_PATH = FindTextEditor(Places.settingsDir);
  HelpFilePath = Places.helpFile;
  showMainWindow();
  for (std::size_t i = 0; i < MarkText.size(); ++i) MarkText[i] = std::string(kMarkText[i]);
}
