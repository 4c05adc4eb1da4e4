// Where the program keeps its files: beside itself when its folder is its
// own, in the user's XDG folders when it is installed; the help file beside
// the program or in the installed data folder.
#include "platform/app_places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

// One row of the table: a label streamed when the check fails, the facts handed to
// ChooseAppPlaces, and the places it must return.
struct PlacesCase {
  const char* name;
  PlaceFacts facts;
  AppPlaces expected;
};

// Builds facts for a program in the one folder /opt/pairlet/bin with the home folder /home/u, so
// the cases differ only in writability, a settings file beside the program and the two XDG values.
PlaceFacts Facts(bool writable, bool settingsBeside, const char* xdgConfig = "",
                 const char* xdgData = "") {
  PlaceFacts f;
  f.programDir = "/opt/pairlet/bin";
  f.programDirWritable = writable;
  f.settingsBesideProgram = settingsBeside;
  f.home = "/home/u";
  f.xdgConfigHome = xdgConfig;
  f.xdgDataHome = xdgData;
  return f;
}

// Takes the facts by value and returns the changed copy, so it can wrap a Facts call inside the
// table.
PlaceFacts WithHelp(PlaceFacts f, bool beside, bool inDataFolder) {
  f.helpBesideProgram = beside;
  f.helpInDataFolder = inDataFolder;
  return f;
}

const AppPlaces kBeside{"/opt/pairlet/bin", "/opt/pairlet/bin", "/opt/pairlet/bin/Pairlet.html"};
// Settings and data go under the home folder's .config and .local/share, but the help file is
// still named beside the program.
const AppPlaces kInstalled{"/home/u/.config/pairlet", "/home/u/.local/share/pairlet",
                           "/opt/pairlet/bin/Pairlet.html"};

TEST(AppPlaces, ChoosesByTheProgramFolderAndTheXdgVariables) {
  // The rows show the order of the rules: a writable folder or a settings file beside the program
  // keeps everything there, whatever XDG says. Otherwise only absolute XDG values replace the home
  // defaults. The help file beside the program comes first, then ../share/pairlet, so
  // /opt/pairlet/bin gives /opt/pairlet/share/pairlet/Pairlet.html.
  const PlacesCase cases[] = {
      {"writable folder: everything beside the program", Facts(true, false), kBeside},
      {"writable folder with a settings file", Facts(true, true), kBeside},
      {"read-only folder holding a settings file", Facts(false, true), kBeside},
      {"installed: XDG defaults under the home folder", Facts(false, false), kInstalled},
      {"installed: absolute XDG variables",
       Facts(false, false, "/cfg", "/data"),
       {"/cfg/pairlet", "/data/pairlet", "/opt/pairlet/bin/Pairlet.html"}},
      {"installed: relative XDG variables are ignored", Facts(false, false, "cfg", "./data"),
       kInstalled},
      {"portable copy keeps its folder whatever XDG says", Facts(true, false, "/cfg", "/data"),
       kBeside},
      {"help in the installed data folder",
       WithHelp(Facts(false, false), false, true),
       {kInstalled.settingsDir, kInstalled.dataDir, "/opt/pairlet/share/pairlet/Pairlet.html"}},
      {"help beside the program wins over the data folder",
       WithHelp(Facts(false, false), true, true), kInstalled},
      {"help found nowhere: named beside the program", WithHelp(Facts(true, false), false, false),
       kBeside},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseAppPlaces(c.facts), c.expected) << c.name;
}

// The facts come from the file system: a folder the user cannot write,
// holding only the program, is an installed one; the help file is looked up
// in ../share/pairlet.
TEST(AppPlaces, FindsTheFactsOfARealFolder) {
  TempDir prefix;
  const std::string bin = prefix.file("bin");
  ASSERT_EQ(::mkdir(bin.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(prefix.file("share").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(prefix.file("share/pairlet").c_str(), 0755), 0);
  prefix.Write("share/pairlet/Pairlet.html", "<html></html>");

  // A fresh folder the test can write, with no help file beside it, gives bin for both folders,
  // and the help from share/pairlet.
  EXPECT_EQ(FindAppPlaces(bin), (AppPlaces{bin, bin, prefix.file("share/pairlet/Pairlet.html")}));

  // Mode 0555 takes away the owner's write right, but some users, root among them, can still
  // write. The access check finds that case and skips, after setting the mode back.
  ASSERT_EQ(::chmod(bin.c_str(), 0555), 0);
  if (::access(bin.c_str(), W_OK) == 0) {
    ::chmod(bin.c_str(), 0755);
    GTEST_SKIP() << "permissions do not stop this user";
  }
  // The installed places come from this process's real home and XDG variables, so only the last
  // part of each path is checked.
  const AppPlaces installed = FindAppPlaces(bin);
  EXPECT_NE(installed.settingsDir, bin);
  EXPECT_TRUE(installed.settingsDir.ends_with("/pairlet")) << installed.settingsDir;
  EXPECT_TRUE(installed.dataDir.ends_with("/pairlet")) << installed.dataDir;
  ::chmod(bin.c_str(), 0755);
}

// The path a/b/pairlet makes the call create two missing parents as well as the last folder.
TEST(AppPlaces, MakesMissingFoldersForTheUserOnly) {
  TempDir home;
  const std::string folder = home.file("a/b/pairlet");
  ASSERT_TRUE(MakeUserFolder(folder));
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  // The mask drops the file-type bits, leaving only the permissions, which must be the owner's
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(MakeUserFolder(folder)) << "an existing folder is fine";
  home.Write("file", "x");
  // A path that runs through a regular file cannot be made, so the call fails rather than
  // succeeding.
  EXPECT_FALSE(MakeUserFolder(home.file("file/pairlet")));
}

}  // namespace
