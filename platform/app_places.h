// Where Pairlet keeps its files. A copy in a folder of the user's own keeps
// everything beside the program, as it always has, whoever runs it and
// whether or not its folder can be written. An installed program keeps the
// settings file and the default result file in the user's own folders and
// starts the open-file dialog in the user's home folder; on Linux those are
// the XDG configuration and data folders, and the help file is in the
// installed data folder.
//
// What counts as installed is the layout the installation leaves, never who
// may write where (root may write /usr/bin):
//   - Linux: the program in a folder named bin beside share/pairlet/, as the
//     install rules lay it out (/usr/bin and /usr/share/pairlet).
//   - Windows: the file kInstalledMarkerName beside the program, which the
//     installer lays down; a copy unpacked from the zip has none.
#pragma once

#include <string>

inline constexpr const char* kSettingsFileName = "PAIRCFG.INI";
inline constexpr const char* kHelpFileName = "Pairlet.html";
inline constexpr const char* kInstalledMarkerName = "Pairlet.installed";

struct AppPlaces {
  bool installed = false;
  std::string settingsDir;  // holds PAIRCFG.INI
  std::string dataDir;      // holds the default Result.txt
  std::string searchDir;    // where the open-file dialog starts by default (DEF_PATH)
  std::string helpFile;     // Pairlet.html

  bool operator==(const AppPlaces&) const = default;
};

// What the choice depends on; FindAppPlaces gathers it from the system.
struct PlaceFacts {
  std::string programDir;          // the executable's folder, no trailing "/"
  bool installLayout = false;      // programDir is bin/ beside share/pairlet/
  bool helpBesideProgram = false;  // programDir holds Pairlet.html
  bool helpInDataFolder = false;   // programDir/../share/pairlet holds Pairlet.html
  std::string home;                // $HOME as set ("" when unset)
  std::string accountHome;         // the home folder of the user's account
  std::string xdgConfigHome;       // $XDG_CONFIG_HOME as set ("" when unset)
  std::string xdgDataHome;         // $XDG_DATA_HOME as set ("" when unset)
};

// The places for these facts. A HOME or an XDG variable that is not an
// absolute path is ignored, as the XDG base directory rules say of the XDG
// ones: HOME then falls back to the account's home folder.
AppPlaces ChooseAppPlaces(const PlaceFacts& facts);

// The installed data folder (share/pairlet under the prefix that holds bin/,
// whatever the prefix is) of the program in programDir.
std::string InstalledDataFolder(const std::string& programDir);

// True when programDir is a folder named bin and the installed data folder
// beside it exists: the layout the install rules make.
bool HasInstallLayout(const std::string& programDir);

// Everything beside the program in programDir.
AppPlaces PlacesBeside(const std::string& programDir);

// The places for the program in programDir on this system, as this user.
AppPlaces FindAppPlaces(const std::string& programDir);

// Creates folder and its missing parents, readable by the user only, unless it
// exists. False when it cannot be made.
bool MakeUserFolder(const std::string& folder);
