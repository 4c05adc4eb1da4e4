// Start-up: what it hands back, the editor lookup under the settings file,
// and the first start without a settings file, beside the program and
// installed.
#include <algorithm>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/path_separator.h"
#include "report/mark_text.h"
#include "run/startup.h"
#include "settings/settings_file.h"
#include "support/desktop_sandbox.h"
#include "support/scripted_messages.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

class StartupTest : public testing::Test {
 protected:
  // Made before anything in the test reaches the desktop's associations.
  const DesktopSandbox& sandbox = UseDesktopSandbox();
  TempDir dir;
  ScriptedMessages messages;
};

TEST_F(StartupTest, HandsBackThePlacesAndTheSettingsFileOverTheLookedUpEditor) {
  dir.Write("PAIRCFG.INI", "[PATH]\r\nSHOW_PATH=/opt/editor/edit\r\n");
  const StartUpResult found = StartUpIn(dir.path());

  EXPECT_EQ(found.AppDir, dir.path());
  EXPECT_EQ(found.Places.helpFile, dir.path() + kPathSeparator + "Pairlet.html");
  // The settings file's value replaces the looked-up one.
  EXPECT_EQ(found.CompareSettings.SHOW_PATH, "/opt/editor/edit");
  EXPECT_EQ(found.settingsMessage, std::nullopt);
}

TEST_F(StartupTest, FirstStartWritesTheLookupFailureAsTheEditorPath) {
  const StartUpResult found = StartUpIn(dir.path());
  const Settings& CompareSettings = found.CompareSettings;

  EXPECT_EQ(CompareSettings.SHOW_PATH, "ファイルが見つかりません。");
  // The message is handed back for the window program to show, not shown.
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(found.settingsMessage,
            (Message{"設定ファイルが見つからないため、初期設定に戻ります。",
                     MessageIcon::Information, MessageButtons::Ok, "設定初期化"}));
  const std::string ini = dir.file("PAIRCFG.INI");
  EXPECT_EQ(ReadIniValue("PATH", "SHOW_PATH", ini), "ファイルが見つかりません。");
  EXPECT_NE(ReadAll(ini).find(cp932::FromUtf8("SHOW_PATH=ファイルが見つかりません。")),
            std::string::npos);
  EXPECT_EQ(CompareSettings.OUT_PATH, dir.path() + kPathSeparator + "Result.txt");
}

}  // namespace

// An installed program's first start: no settings file exists yet, and the
// editor is still found (the desktop's application for text files); the
// open-file dialog is to start in the home folder; nothing is written beside
// the program, even when its folder can be written.
TEST_F(StartupTest, FirstStartOfAnInstalledProgram) {
  if (const char* why = WhyNoXdgPlaces()) GTEST_SKIP() << why;
  const std::string bin = dir.file("usr/bin");
  std::filesystem::create_directories(PathOf(bin));
  std::filesystem::create_directories(PathOf(dir.file("usr/share/pairlet")));
  const std::string home = dir.file("home");
  const ScopedEnvironment homeVariable("HOME", home);
  const ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
  const ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);

  const StartUpResult found = StartUpIn(bin);

  EXPECT_TRUE(found.Places.installed);
  ASSERT_TRUE(found.settingsMessage);
  EXPECT_EQ(found.settingsMessage->title, "設定初期化");
  const std::string ini = home + "/.config/pairlet/PAIRCFG.INI";
  EXPECT_EQ(ReadIniValue("PATH", "SHOW_PATH", ini), sandbox.editor);
  EXPECT_EQ(ReadIniValue("PATH", "DEF_PATH", ini), home);
  EXPECT_EQ(ReadIniValue("PATH", "OUT_PATH", ini), home + "/.local/share/pairlet/Result.txt");
  EXPECT_EQ(found.CompareSettings.SHOW_PATH, sandbox.editor);
  EXPECT_TRUE(std::filesystem::is_directory(PathOf(home + "/.local/share/pairlet")));
  EXPECT_EQ(Listing(bin), std::vector<std::string>{});
}
