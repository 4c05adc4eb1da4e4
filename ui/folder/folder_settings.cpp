/*
 * Moves the folder window's place, filter and column widths between FolderPlacement and the FOLDER
 * keys of Settings. Saving clamps the numbers with ClampToCode, updates the caller's Settings and
 * writes only the keys that changed.
 */
#include "ui/folder/folder_settings.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "platform/private_profile.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"

namespace {

const char kSection[] = "FOLDER";

// "120,90,..." as widths; a part that is not a width ends the list.
std::vector<int> WidthsOf(const std::string& text) {
  // "120,90,x,40" gives {120, 90}, because x fails to parse and ends the list. A zero or negative
  // width also ends it, "120;90" gives {120} since ';' is not a comma, and empty text gives an
  // empty list.
  std::vector<int> widths;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    int width = 0;
    const auto [next, error] = std::from_chars(p, end, width);
    if (error != std::errc() || width <= 0) break;
    widths.push_back(width);
    p = next;
    if (p < end && *p != ',') break;
    // A trailing comma is consumed, and the loop then stops at the end of the text.
    if (p < end) ++p;
  }
  return widths;
}

std::string TextOf(const std::vector<int>& widths) {
  // Joins the widths with commas and no spaces, the form WidthsOf reads back; an empty vector
  // gives an empty string.
  std::string text;
  for (const int width : widths) {
    if (!text.empty()) text += ',';
    text += std::to_string(width);
  }
  return text;
}

}  // namespace

FolderPlacement FolderPlacementFromSettings(const Settings& settings) {
  FolderPlacement placement;
  placement.left = settings.FOLD_LEFT;
  placement.top = settings.FOLD_TOP;
  placement.width = settings.FOLD_WIDTH;
  placement.height = settings.FOLD_HEIGHT;
  // Any stored value other than 1 means every entry is shown.
  placement.differencesOnly = settings.FOLD_FILTER == 1;
  placement.columnWidths = WidthsOf(settings.FOLD_COLUMNS);
  return placement;
}

void SaveFolderPlacement(const FolderPlacement& placement, Settings& settings,
                         const std::string& settingsDir) {
  // Built on a copy so that each field can be compared with what settings held before.
  Settings next = settings;
  next.FOLD_LEFT = ClampToCode(placement.left);
  next.FOLD_TOP = ClampToCode(placement.top);
  next.FOLD_WIDTH = ClampToCode(placement.width, 0);
  next.FOLD_HEIGHT = ClampToCode(placement.height, 0);
  next.FOLD_FILTER = placement.differencesOnly ? std::int16_t{1} : std::int16_t{0};
  next.FOLD_COLUMNS = TextOf(placement.columnWidths);

  std::vector<ProfileWrite> writes;
  // Queues a key, through a pointer to its field, only when its value changed, so unchanged keys
  // are not written to the file.
  const auto code = [&](const char* key, std::int16_t Settings::*field) {
    if (next.*field != settings.*field)
      writes.push_back({kSection, key, FormatIniInteger(next.*field)});
  };
  code("FOLD_LEFT", &Settings::FOLD_LEFT);
  code("FOLD_TOP", &Settings::FOLD_TOP);
  code("FOLD_WIDTH", &Settings::FOLD_WIDTH);
  code("FOLD_HEIGHT", &Settings::FOLD_HEIGHT);
  code("FOLD_FILTER", &Settings::FOLD_FILTER);
  if (next.FOLD_COLUMNS != settings.FOLD_COLUMNS)
    writes.push_back({kSection, "FOLD_COLUMNS", next.FOLD_COLUMNS});
  // The caller's settings take the clamped values even when nothing has to be written.
  settings = next;
  // One read and one replacement of the file, as the viewer's save.
  if (!writes.empty())
    WritePrivateProfileStrings(writes, SettingsFilePath(settingsDir), /*utf8WhenNeeded=*/true);
}
