#include "settings/compare_settings.h"

#include "platform/path_separator.h"

void InstallDefaults(Settings& s, const std::string& dataDir) {
  s.DEF_PATH = dataDir;
  s.OUT_PATH = dataDir + kPathSeparator + "Result.txt";
  s.CHK_OPT = 1;
  s.CHK_LIN = 1;
  s.CHK_LIN_E = 0;
  s.IN_CODE = 0;
  s.IN_EOL = 0;
  s.FILE_STA = 1;
  s.FILE_WIN = 1;
  s.FILE_KILL = 0;
  s.STYLE = 1;
  s.COL_OPT = 0;
  s.MAX_COL = 40;
  s.RET_CODE = 1;
  s.TAB_CODE = 1;
  s.TAB_NUM = 1;
  s.TAB_CHAR.clear();
  s.OUT_CODE = 0;
  s.OUT_EOL = 0;
  s.LINE_NUM = 0;
  s.SPC_CHK = 0;
  s.OVR_WRI = 0;
  s.BACK_UP = 0;
  s.APP_END = 0;
  s.FILE_FILL = "*.txt;*.c;*.h;*.vbp;*.bas;*.sql;*.html;*.htm";
  s.CHK_BUF = 15;
  // The viewer's place, size, font size and context switch are what it
  // remembers of itself, not choices: the defaults leave them as they are.
  s.VIEW_OPEN = 1;
}

void InstallDefaults(Settings& s, const AppPlaces& places) {
  InstallDefaults(s, places.dataDir);
  s.DEF_PATH = places.searchDir;
}

Settings DefaultSettings(const std::string& dataDir) {
  Settings s;
  InstallDefaults(s, dataDir);
  return s;
}
