/*
 * Gives the help text, in Japanese or English, on where the settings file and the default result
 * file are kept, and where an installed copy keeps them instead.
 */
#include "platform/app_places_help.h"

// An installed copy is one with the installer's marker file beside it
// (app_places.cpp).
const char* PlacesHelp(HelpOf program, bool japanese) {
  // Only the window program's text also tells where the open-file dialog starts.
  if (program == HelpOf::WindowProgram) {
    return japanese
               ? "設定ファイル PAIRCFG.INI と既定の結果ファイル Result.txt はプログラムと同じ\n"
                 "フォルダにあります。ただしインストーラーでインストールしたプログラム (同じ\n"
                 "フォルダに Pairlet.installed があるもの) では %APPDATA%\\Pairlet と\n"
                 "%LOCALAPPDATA%\\Pairlet にあり、ファイルを開くダイアログはユーザーのフォルダ\n"
                 "から始まります。\n"
               : "The settings file PAIRCFG.INI and the default result file Result.txt are\n"
                 "beside the program, unless the installer installed it (Pairlet.installed\n"
                 "is beside it): then they are in %APPDATA%\\Pairlet and\n"
                 "%LOCALAPPDATA%\\Pairlet, and the open-file dialog starts in the user's\n"
                 "folder.\n";
  }
  // Every other program gets the shorter text, which ends in a blank line where the window
  // program's text does not.
  return japanese
             ? "PAIRCFG.INI と既定の結果ファイル Result.txt はプログラムと同じフォルダにあります。\n"
               "ただしインストーラーでインストールしたプログラム (同じフォルダに\n"
               "Pairlet.installed があるもの) では %APPDATA%\\Pairlet と %LOCALAPPDATA%\\Pairlet\n"
               "にあります。\n"
               "\n"
             : "PAIRCFG.INI and the default result file Result.txt are beside the program,\n"
               "unless the installer installed it (Pairlet.installed is beside it): then\n"
               "they are in %APPDATA%\\Pairlet and %LOCALAPPDATA%\\Pairlet.\n"
               "\n";
}
