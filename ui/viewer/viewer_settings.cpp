/*
 * Maps the settings record's VIEW_ fields to a ViewerPlacement and back. kPlacementKeys pairs each
 * key name with a member pointer, so one loop can compare old and new values and write only the
 * keys whose values differ. The record is updated even when no file write happens.
 */
#include "ui/viewer/viewer_settings.h"

#include <cstdint>
#include <vector>

#include "platform/private_profile.h"
#include "settings/setting_choices.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"

namespace {

const char kSection[] = "VIEWER";

struct PlacementKey {
  const char* key;
  // A pointer to a member, so the same entry reads the field from both the old record and the new
  // one.
  std::int16_t Settings::*field;
};

constexpr PlacementKey kPlacementKeys[] = {
    {"VIEW_LEFT", &Settings::VIEW_LEFT},   {"VIEW_TOP", &Settings::VIEW_TOP},
    {"VIEW_WIDTH", &Settings::VIEW_WIDTH}, {"VIEW_HEIGHT", &Settings::VIEW_HEIGHT},
    {"VIEW_FONT", &Settings::VIEW_FONT},   {"VIEW_CONTEXT", &Settings::VIEW_CONTEXT},
};

}  // namespace

ViewerPlacement PlacementFromSettings(const Settings& settings) {
  ViewerPlacement placement;
  placement.left = settings.VIEW_LEFT;
  placement.top = settings.VIEW_TOP;
  placement.width = settings.VIEW_WIDTH;
  placement.height = settings.VIEW_HEIGHT;
  // A stored font size of 0 or less means the program's default.
  placement.fontSize = settings.VIEW_FONT > 0 ? settings.VIEW_FONT : ViewerWindow::kDefaultFontSize;
  placement.contextOnly = IsOn(settings, Switch::ViewerContextOnly);
  return placement;
}

void SavePlacement(const ViewerPlacement& placement, Settings& settings,
                   const std::string& settingsDir) {
  // A copy, so that the old values stay available for the comparison below.
  Settings next = settings;
  next.VIEW_LEFT = ClampToCode(placement.left);
  next.VIEW_TOP = ClampToCode(placement.top);
  next.VIEW_WIDTH = ClampToCode(placement.width, 0);
  next.VIEW_HEIGHT = ClampToCode(placement.height, 0);
  // The default size stays 0, so that it follows the program's default.
  next.VIEW_FONT = placement.fontSize == ViewerWindow::kDefaultFontSize
                       ? std::int16_t{0}
                       : ClampToCode(placement.fontSize, 0);
  // The context switch reaches the file only if it changes one of the fields listed in
  // kPlacementKeys.
  SetSwitch(next, Switch::ViewerContextOnly, placement.contextOnly);

  // Only keys whose values differ are written, so an unchanged placement causes no file write at
  // all.
  std::vector<ProfileWrite> writes;
  for (const PlacementKey& entry : kPlacementKeys)
    if (next.*entry.field != settings.*entry.field)
      writes.push_back({kSection, entry.key, FormatIniInteger(next.*entry.field)});
  // The record takes the new values whether or not the file write below succeeds.
  settings = next;
  // One read and one replacement of the file, as the settings dialog's save.
  if (!writes.empty())
    WritePrivateProfileStrings(writes, SettingsFilePath(settingsDir), /*utf8WhenNeeded=*/true);
}
