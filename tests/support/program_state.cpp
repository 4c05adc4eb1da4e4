/*
 * Builds the state that start-up would hand to the windows, either from default settings that are
 * also saved in programDir or from the settings file found through the places beside programDir.
 */
#include "support/program_state.h"

#include "platform/app_places.h"
#include "settings/compare_settings.h"
#include "settings/settings_file.h"

StartUpResult ProgramStateIn(const std::string& programDir) {
  StartUpResult state{programDir, PlacesBeside(programDir), DefaultSettings(programDir)};
  SaveSettings(state.CompareSettings, programDir);
  return state;
}

StartUpResult ProgramStateFromFile(const std::string& programDir) {
  StartUpResult state{programDir, PlacesBeside(programDir), {}};
  state.settingsMessage = LoadSettings(state.CompareSettings, state.Places);
  return state;
}
