/*
 * Returns fixed help text, in Japanese or English, telling where PAIRCFG.INI and Result.txt live:
 * beside the program, or under the XDG config and data folders when the program is installed in a
 * bin folder beside share/pairlet.
 */
#include "platform/app_places_help.h"

const char* PlacesHelp(HelpOf program, bool japanese) {
  // Only the window program's text adds that the open-file dialog starts in the home folder; every
  // other value of program falls through to the shorter text below.
  if (program == HelpOf::WindowProgram) {
    return japanese
               ? "設定ファイル PAIRCFG.INI と既定の結果ファイル Result.txt はプログラムと同じ\n"
                 "フォルダにあります。ただしインストールされたプログラム (/usr/bin のように\n"
                 "share/pairlet と並ぶ bin フォルダにあるもの) では $XDG_CONFIG_HOME/pairlet\n"
                 "(~/.config/pairlet) と $XDG_DATA_HOME/pairlet (~/.local/share/pairlet) にあり、\n"
                 "ファイルを開くダイアログはホームフォルダから始まります。\n"
               : "The settings file PAIRCFG.INI and the default result file Result.txt are\n"
                 "beside the program, unless it is installed (in a folder bin beside\n"
                 "share/pairlet, as in /usr/bin): then they are in $XDG_CONFIG_HOME/pairlet\n"
                 "(~/.config/pairlet) and $XDG_DATA_HOME/pairlet (~/.local/share/pairlet), and\n"
                 "the open-file dialog starts in the home folder.\n";
  }
  // This text ends in an empty line, which the window program's text does not.
  return japanese
             ? "PAIRCFG.INI と既定の結果ファイル Result.txt はプログラムと同じフォルダにあります。\n"
               "ただしインストールされたプログラム (/usr/bin のように share/pairlet と並ぶ bin\n"
               "フォルダにあるもの) では $XDG_CONFIG_HOME/pairlet (~/.config/pairlet) と\n"
               "$XDG_DATA_HOME/pairlet (~/.local/share/pairlet) にあります。\n"
               "\n"
             : "PAIRCFG.INI and the default result file Result.txt are beside the program,\n"
               "unless it is installed (in a folder bin beside share/pairlet, as in /usr/bin):\n"
               "then they are in $XDG_CONFIG_HOME/pairlet (~/.config/pairlet) and\n"
               "$XDG_DATA_HOME/pairlet (~/.local/share/pairlet).\n"
               "\n";
}
