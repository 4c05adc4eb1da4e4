// The settings record: every setting of the program, named after its key in
// the settings file. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "platform/app_places.h"

struct Settings {
  std::string DEF_PATH;        // folder the open-file dialog starts in
  std::string OUT_PATH;        // the result file
  std::string SHOW_PATH;       // the editor program
  std::int16_t CHK_OPT = 0;    // not 0: whole files; 0: the range CHK_LIN..CHK_LIN_E
  double CHK_LIN = 0;          // first line of the fixed range
  double CHK_LIN_E = 0;        // last line of the fixed range; 0: the last line of file A
  std::int16_t IN_CODE = 0;    // input encoding: 0 detect, 1 CP932, 2 UTF-8, 3 EUC-JP,
                               // 4 ISO-2022-JP, 5 UTF-16 (mark, else little-endian),
                               // 6 UTF-16 big-endian
  std::int16_t IN_EOL = 0;     // input line ends: 1 a lone LF ends a line too; else CR
                               // or CR LF only
  std::int16_t CHK_ALG = 0;    // the matcher: 1 the best alignment; else the look-ahead
  std::int16_t FILE_STA = 0;   // not 0: start SHOW_PATH; 0: open by association
  std::int16_t FILE_WIN = 0;   // 0 info window, 1 report header, 2 both, 3 neither
  std::int16_t FILE_KILL = 0;  // 1: delete the result file when the main window closes
  std::int16_t STYLE = 0;      // 0: open the result after writing; else only write
  std::int16_t COL_OPT = 0;    // not 0: tab layout; 0: fixed columns of MAX_COL bytes
  double MAX_COL = 0;          // column width in bytes for the fixed layout
  std::int16_t RET_CODE = 0;   // 1: drop lines that are empty when read
  std::int16_t TAB_CODE = 0;   // 0 keep tabs, 1 TAB_NUM blanks, 2 TAB_CHAR
  std::int16_t TAB_NUM = 0;    // blanks for one tab
  std::string TAB_CHAR;        // text for one tab
  std::int16_t OUT_CODE = 0;   // result file encoding: 0 CP932 unless an input was not
                               // CP932, then UTF-8; 1 CP932; 2 UTF-8
  std::int16_t OUT_EOL = 0;    // result line ends: 1 LF alone; else CR LF records whose
                               // lines are joined by a lone CR
  std::int16_t LINE_NUM = 0;   // 1: number the result rows
  std::int16_t SPC_CHK = 0;    // 0 keep blanks, 1 collapse runs, 2 remove all
  std::int16_t OVR_WRI = 0;    // 1: ask before overwriting the result file
  std::int16_t BACK_UP = 0;    // 1: back up the old result file first
  std::int16_t APP_END = 0;    // 1: end the program after opening the result
  std::string FILE_FILL;       // patterns of the open-file dialog's first filter
  std::int16_t CHK_BUF = 0;    // how many lines the matcher looks ahead
  // The viewer window: a choice, then what it remembers of itself. A width
  // or height of 0 leaves the place to the desktop; a font size of 0 is the
  // default size.
  std::int16_t VIEW_OPEN = 1;     // not 0: show the viewer after each run of the window
  std::int16_t VIEW_LEFT = 0;     // its place and size, in pixels
  std::int16_t VIEW_TOP = 0;
  std::int16_t VIEW_WIDTH = 0;
  std::int16_t VIEW_HEIGHT = 0;
  std::int16_t VIEW_FONT = 0;     // point size of its text
  std::int16_t VIEW_CONTEXT = 0;  // 1: only the differences and a few rows around them
  // The folder comparison window: what it remembers of itself.
  std::int16_t FOLD_LEFT = 0;     // its place and size, in pixels (a width or height of 0
  std::int16_t FOLD_TOP = 0;      // leaves the place to the desktop)
  std::int16_t FOLD_WIDTH = 0;
  std::int16_t FOLD_HEIGHT = 0;
  std::int16_t FOLD_FILTER = 0;   // 1: only what differs
  std::string FOLD_COLUMNS;       // the columns' widths in pixels, joined by ","; empty: the defaults

  bool operator==(const Settings&) const = default;
};

// Puts the defaults into the record; SHOW_PATH keeps its value. The paths are
// formed from dataDir, the folder of the default result file without a
// trailing separator (the program's folder unless the program is installed).
void InstallDefaults(Settings& settings, const std::string& dataDir);

// The defaults for the program's places: the result file in places.dataDir,
// the open-file dialog's folder places.searchDir (for an installed program the
// user's home folder rather than the folder that holds the result file).
void InstallDefaults(Settings& settings, const AppPlaces& places);

// A record that holds the defaults, for tests and for the batch command.
Settings DefaultSettings(const std::string& dataDir);
