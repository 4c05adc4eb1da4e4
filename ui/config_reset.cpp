/*
 * Puts the defaults back and saves them. The file gets the editor FindTextEditor finds, while the
 * settings in memory keep kEditorPrompt in SHOW_PATH.
 */
#include "ui/config_reset.h"

#include "settings/settings_file.h"
#include "shell/editor_services.h"

void ResetSettings(Settings& settings, const std::string& settingsDir, const std::string& dataDir) {
  InstallDefaults(settings, dataDir);
  settings.SHOW_PATH = FindTextEditor(settingsDir);
  SaveSettings(settings, settingsDir);
  settings.SHOW_PATH = kEditorPrompt;
}
