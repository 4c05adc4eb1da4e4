#include "support/program_state.h"

#include "platform/app_places.h"
#include "run/globals.h"
#include "settings/compare_settings.h"
#include "settings/settings_file.h"

void ResetProgramState(const std::string& programDir) {
  AppDir = programDir;
  Places = PlacesBeside(AppDir);
  SaveSettings(DefaultSettings(AppDir), AppDir);
}
