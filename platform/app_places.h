// Where Pairlet keeps its files. A copy in a folder of the user's own keeps
// everything beside the program, as it always has. An installed program (its
// folder cannot be written and holds no PAIRCFG.INI) keeps the settings file
// in the user's XDG configuration folder and the default result file in the
// user's XDG data folder, and finds its help file in the installed data folder.
#pragma once

#include <string>

inline constexpr const char* kSettingsFileName = "PAIRCFG.INI";
inline constexpr const char* kHelpFileName = "Pairlet.html";

struct AppPlaces {
  std::string settingsDir;  // holds PAIRCFG.INI
  std::string dataDir;      // holds the default Result.txt; the open-file dialog starts here
  std::string helpFile;     // Pairlet.html

  bool operator==(const AppPlaces&) const = default;
};

// What the choice depends on; FindAppPlaces gathers it from the system.
struct PlaceFacts {
  std::string programDir;              // the executable's folder, no trailing "/"
  bool programDirWritable = false;     // the user may create files in it
  bool settingsBesideProgram = false;  // programDir holds PAIRCFG.INI
  bool helpBesideProgram = false;      // programDir holds Pairlet.html
  bool helpInDataFolder = false;       // programDir/../share/pairlet holds Pairlet.html
  std::string home;                    // the user's home folder
  std::string xdgConfigHome;           // $XDG_CONFIG_HOME as set ("" when unset)
  std::string xdgDataHome;             // $XDG_DATA_HOME as set ("" when unset)
};

// The places for these facts. XDG variables that are not absolute paths are
// ignored, as the XDG base directory rules say.
AppPlaces ChooseAppPlaces(const PlaceFacts& facts);

// Everything beside the program in programDir.
AppPlaces PlacesBeside(const std::string& programDir);

// The places for the program in programDir on this system, as this user.
AppPlaces FindAppPlaces(const std::string& programDir);

// Creates folder and its missing parents, readable by the user only, unless it
// exists. False when it cannot be made.
bool MakeUserFolder(const std::string& folder);
