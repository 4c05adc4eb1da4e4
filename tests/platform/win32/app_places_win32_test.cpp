// Where a copy keeps its files on Windows: beside itself, unless the
// installer's marker beside it says it is installed; then in the user's
// roaming and local application data folders.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/app_places.h"
#include "platform/win32/wide_text.h"
#include "support/temp_dir.h"

namespace {

TEST(AppPlacesOnWindows, TheInstallersMarkerMakesACopyInstalled) {
  // The wide environment: a user name may hold characters of any language.
  const wchar_t* roaming = ::_wgetenv(L"APPDATA");
  const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
  const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
  if (!roaming || !local || !profile)
    GTEST_SKIP() << "the system names no application data folders";
  TempDir bin;
  bin.Write(kInstalledMarkerName, "");
  const AppPlaces places = FindAppPlaces(bin.path());
  EXPECT_TRUE(places.installed);
  EXPECT_EQ(places.settingsDir, win32::Narrow(roaming) + "\\Pairlet");
  EXPECT_EQ(places.dataDir, win32::Narrow(local) + "\\Pairlet");
  EXPECT_EQ(places.searchDir, win32::Narrow(profile));
  EXPECT_EQ(places.helpFile, PlacesBeside(bin.path()).helpFile)
      << "the help comes with the program";
}

// Without the marker a copy is its own, even in a folder no file can be made
// in (one under Program Files, or one that is not there at all).
TEST(AppPlacesOnWindows, ACopyWithoutTheMarkerKeepsEverythingBesideItself) {
  TempDir prefix;
  const std::string bin = prefix.file("Program Files\\Pairlet");
  EXPECT_EQ(FindAppPlaces(bin), PlacesBeside(bin));
}

}  // namespace
