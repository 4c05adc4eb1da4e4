/*
 * Restores the defaults, saves them together with a freshly found editor path, and then replaces
 * that path in memory with the prompt text.
 */
#include "ui/settings_dialog/config_reset.h"

#include "settings/settings_file.h"
#include "shell/editor_services.h"

void ResetSettings(Settings& settings, const AppPlaces& places) {
  InstallDefaults(settings, places);
  settings.SHOW_PATH = FindTextEditor(places);
  SaveSettings(settings, places.settingsDir);
  settings.SHOW_PATH = kEditorPrompt;
}
