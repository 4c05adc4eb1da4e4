#include "run/startup.h"

#include "platform/message.h"
#include "platform/program_folder.h"
#include "report/mark_text.h"
#include "run/globals.h"
#include "settings/settings_file.h"
#include "shell/editor_services.h"

void LoadMainWindowState() {
  if (const auto message = LoadSettings(CompareSettings, Places)) ShowMessage(*message);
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
  CompareSettings.SHOW_PATH = FindTextEditor(Places);
  showMainWindow();
}
