#include "run/startup.h"

#include "platform/program_folder.h"
#include "settings/settings_file.h"
#include "shell/editor_services.h"

StartUpResult StartUp() { return StartUpIn(ExecutableDir()); }

StartUpResult StartUpIn(const std::string& appDir) {
  StartUpResult found;
  found.AppDir = appDir;
  found.Places = FindAppPlaces(appDir);
  // An installed program's per-user folders may not exist yet. A folder that
  // cannot be made shows up later as the settings or result file that cannot
  // be written, with its own message.
  MakeUserFolder(found.Places.settingsDir);
  MakeUserFolder(found.Places.dataDir);
  // The lookup comes first: a settings file written afresh records its
  // answer as the editor's path.
  found.CompareSettings.SHOW_PATH = FindTextEditor(found.Places);
  found.settingsMessage = LoadSettings(found.CompareSettings, found.Places);
  return found;
}
