#include "support/program_state.h"

#include "platform/app_places.h"
#include "platform/message.h"
#include "settings/compare_settings.h"
#include "settings/settings_file.h"

StartUpResult ProgramStateIn(const std::string& programDir) {
  StartUpResult state{programDir, PlacesBeside(programDir), DefaultSettings(programDir)};
  SaveSettings(state.CompareSettings, programDir);
  return state;
}

StartUpResult ProgramStateFromFile(const std::string& programDir) {
  StartUpResult state{programDir, PlacesBeside(programDir), {}};
  if (const auto message = LoadSettings(state.CompareSettings, state.Places)) ShowMessage(*message);
  return state;
}
