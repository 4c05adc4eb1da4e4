// Where the program keeps its files: beside itself when it is a copy of its
// own, in the user's XDG folders when it is installed; the help file beside
// the program or in the installed data folder.
#include "platform/app_places.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

struct PlacesCase {
  const char* name;
  PlaceFacts facts;
  AppPlaces expected;
};

PlaceFacts Facts(bool installLayout, const char* xdgConfig = "", const char* xdgData = "",
                 const char* home = "/home/u") {
  PlaceFacts f;
  f.programDir = "/opt/pairlet/bin";
  f.installLayout = installLayout;
  f.home = home;
  f.accountHome = "/home/account";
  f.xdgConfigHome = xdgConfig;
  f.xdgDataHome = xdgData;
  return f;
}

PlaceFacts WithHelp(PlaceFacts f, bool beside, bool inDataFolder) {
  f.helpBesideProgram = beside;
  f.helpInDataFolder = inDataFolder;
  return f;
}

const AppPlaces kBeside{false, "/opt/pairlet/bin", "/opt/pairlet/bin", "/opt/pairlet/bin",
                        "/opt/pairlet/bin/Pairlet.html"};
const AppPlaces kInstalled{true, "/home/u/.config/pairlet", "/home/u/.local/share/pairlet",
                           "/home/u", "/opt/pairlet/bin/Pairlet.html"};
const AppPlaces kInstalledForTheAccount{true, "/home/account/.config/pairlet",
                                        "/home/account/.local/share/pairlet", "/home/account",
                                        "/opt/pairlet/bin/Pairlet.html"};

TEST(AppPlaces, ChoosesByTheInstallLayoutAndTheUsersFolders) {
  if (const char* why = WhyNoXdgPlaces()) GTEST_SKIP() << why;
  const PlacesCase cases[] = {
      {"a copy of its own: everything beside the program", Facts(false), kBeside},
      {"a copy of its own keeps its folder whatever XDG says", Facts(false, "/cfg", "/data"),
       kBeside},
      {"installed: XDG defaults under the home folder, the dialog at home", Facts(true),
       kInstalled},
      {"installed: absolute XDG variables",
       Facts(true, "/cfg", "/data"),
       {true, "/cfg/pairlet", "/data/pairlet", "/home/u", "/opt/pairlet/bin/Pairlet.html"}},
      {"installed: relative XDG variables are ignored", Facts(true, "cfg", "./data"), kInstalled},
      {"installed: an empty HOME gives the account's home folder", Facts(true, "", "", ""),
       kInstalledForTheAccount},
      {"installed: a relative HOME gives the account's home folder", Facts(true, "", "", "rel"),
       kInstalledForTheAccount},
      {"help in the installed data folder",
       WithHelp(Facts(true), false, true),
       {true, kInstalled.settingsDir, kInstalled.dataDir, kInstalled.searchDir,
        "/opt/pairlet/share/pairlet/Pairlet.html"}},
      {"help beside the program wins over the data folder", WithHelp(Facts(true), true, true),
       kInstalled},
      {"help found nowhere: named beside the program", WithHelp(Facts(false), false, false),
       kBeside},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseAppPlaces(c.facts), c.expected) << c.name;
}

// A prefix laid out as the install rules lay it out, or not quite.
struct Prefix {
  TempDir root;
  std::string bin;

  explicit Prefix(const char* programFolder = "bin", bool dataFolder = true)
      : bin(root.file(programFolder)) {
    std::filesystem::create_directories(PathOf(bin));
    if (dataFolder) std::filesystem::create_directories(PathOf(root.file("share/pairlet")));
  }
};

TEST(AppPlaces, InstalledMeansTheInstallLayout) {
  if (const char* why = WhyNoXdgPlaces()) GTEST_SKIP() << why;
  const struct {
    const char* name;
    const char* programFolder;
    bool dataFolder;
    bool installed;
  } cases[] = {
      {"bin beside share/pairlet", "bin", true, true},
      {"bin without share/pairlet", "bin", false, false},
      {"another folder beside share/pairlet", "tools", true, false},
  };
  for (const auto& c : cases) {
    const Prefix prefix(c.programFolder, c.dataFolder);
    EXPECT_EQ(HasInstallLayout(prefix.bin), c.installed) << c.name;
    EXPECT_EQ(FindAppPlaces(prefix.bin).installed, c.installed) << c.name;
  }
}

// Whether the program's folder can be written says nothing: root may write
// /usr/bin, and a copy in a read-only folder is still a copy of its own.
TEST(AppPlaces, WritingTheProgramFolderDecidesNothing) {
  if (const char* why = WhyNoXdgPlaces()) GTEST_SKIP() << why;
  const Prefix installed;
  const AppPlaces places = FindAppPlaces(installed.bin);
  EXPECT_TRUE(places.installed);
  EXPECT_NE(places.settingsDir, installed.bin) << "the folder can be written, yet it is installed";
  EXPECT_TRUE(places.settingsDir.ends_with("/pairlet")) << places.settingsDir;
  EXPECT_TRUE(places.dataDir.ends_with("/pairlet")) << places.dataDir;

  if (const char* why = WhyNoPermissionBits()) GTEST_SKIP() << why;
  const Prefix portable("tools");
  SetMode(portable.bin, 0555);
  const AppPlaces readOnly = FindAppPlaces(portable.bin);
  SetMode(portable.bin, 0755);
  EXPECT_EQ(readOnly, PlacesBeside(portable.bin));
}

// The facts come from the system: the help file in ../share/pairlet, HOME
// and the XDG variables from the environment.
TEST(AppPlaces, FindsTheFactsOfARealInstallation) {
  if (const char* why = WhyNoXdgPlaces()) GTEST_SKIP() << why;
  const Prefix prefix;
  prefix.root.Write("share/pairlet/Pairlet.html", "<html></html>");
  const ScopedEnvironment config("XDG_CONFIG_HOME", prefix.root.file("cfg"));
  const ScopedEnvironment data("XDG_DATA_HOME", "relative");
  {
    const ScopedEnvironment home("HOME", prefix.root.file("home"));
    EXPECT_EQ(FindAppPlaces(prefix.bin),
              (AppPlaces{true, prefix.root.file("cfg/pairlet"),
                         prefix.root.file("home/.local/share/pairlet"), prefix.root.file("home"),
                         prefix.root.file("share/pairlet/Pairlet.html")}));
  }
  // An empty HOME would put the files under "/": the account's home folder
  // takes its place.
  const ScopedEnvironment home("HOME", "");
  const AppPlaces places = FindAppPlaces(prefix.bin);
  EXPECT_TRUE(places.searchDir.starts_with("/") && places.searchDir.size() > 1) << places.searchDir;
  EXPECT_EQ(places.dataDir, places.searchDir + "/.local/share/pairlet");
}

// A copy of the program in a folder of the user's own keeps everything
// beside itself, on every system.
TEST(AppPlaces, KeepsEverythingBesideACopyOfItsOwn) {
  TempDir bin;
  EXPECT_EQ(FindAppPlaces(bin.path()), PlacesBeside(bin.path()));
}

TEST(AppPlaces, MakesMissingFoldersForTheUserOnly) {
  TempDir home;
  const std::string folder = home.file("a/b/pairlet");
  ASSERT_TRUE(MakeUserFolder(folder));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf(folder)));
  if (HasPermissionBits()) {
    EXPECT_EQ(ModeOf(folder) & 0777, 0700u);
  }
  EXPECT_TRUE(MakeUserFolder(folder)) << "an existing folder is fine";
  home.Write("file", "x");
  EXPECT_FALSE(MakeUserFolder(home.file("file/pairlet")));
}

}  // namespace
