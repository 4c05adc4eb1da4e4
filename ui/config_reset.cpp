#include "ui/config_reset.h"

#include "settings/settings_file.h"
#include "shell/editor_services.h"

void ResetSettings(Settings& settings, const std::string& appDir) {
  InstallDefaults(settings, appDir);
  settings.SHOW_PATH = FindTextEditor(appDir);
  SaveSettings(settings, appDir);
  settings.SHOW_PATH = kEditorPrompt;
}
