// Where an installed copy keeps its files on Windows: the user's roaming and
// local application data folders.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/app_places.h"
#include "platform/win32/wide_text.h"
#include "support/temp_dir.h"

namespace {

TEST(AppPlacesOnWindows, AnInstalledCopyUsesTheApplicationDataFolders) {
  // The wide environment: a user name may hold characters of any language.
  const wchar_t* roaming = ::_wgetenv(L"APPDATA");
  const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
  if (!roaming || !local) GTEST_SKIP() << "the system names no application data folders";
  // No file can be made in a folder that is not there, as in one under
  // Program Files; nor is a settings file beside the program.
  TempDir prefix;
  const std::string bin = prefix.file("Program Files\\Pairlet");
  const AppPlaces places = FindAppPlaces(bin);
  EXPECT_EQ(places.settingsDir, win32::Narrow(roaming) + "\\Pairlet");
  EXPECT_EQ(places.dataDir, win32::Narrow(local) + "\\Pairlet");
  EXPECT_EQ(places.helpFile, PlacesBeside(bin).helpFile) << "the help comes with the program";
}

}  // namespace
