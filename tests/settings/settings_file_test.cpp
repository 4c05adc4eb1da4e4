#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>

#include "platform/path_separator.h"
#include "settings/settings_fields.h"
#include "support/scripted_messages.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

// What the start-up editor lookup answers when the settings file is missing.
const std::string kLookupText = "ファイルが見つかりません。";
const Message kMissingFileMessage{"設定ファイルが見つからないため、初期設定に戻ります。",
                                  MessageIcon::Information, MessageButtons::Ok, "設定初期化"};

Settings StartupRecord() {
  Settings s;
  s.SHOW_PATH = kLookupText;
  return s;
}

Settings Defaults(const std::string& appDir, const std::string& showPath = kLookupText) {
  Settings s = DefaultSettings(appDir);
  s.SHOW_PATH = showPath;
  return s;
}

// What a present file without any text key gives: missing texts read as the
// empty text, missing codes and numbers keep their defaults.
Settings DefaultsWithoutTexts(const std::string& appDir) {
  Settings s = DefaultSettings(appDir);
  s.DEF_PATH.clear();
  s.OUT_PATH.clear();
  s.SHOW_PATH.clear();
  s.FILE_FILL.clear();
  return s;
}

// The file a first start leaves in appDir, byte for byte.
std::string FirstStartFile(const std::string& appDir) {
  return "[PATH]\r\n"
         "DEF_PATH=" + appDir + "\r\n"
         "OUT_PATH=" + appDir + kPathSeparator + "Result.txt\r\n"
         "SHOW_PATH=\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x8c\xa9\x82\xc2\x82\xa9"
         "\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42\r\n"
         "[OPTION]\r\nCHK_OPT=1\r\nCHK_LIN=1\r\nCHK_LIN_E=0\r\nIN_CODE=0\r\nIN_EOL=0\r\nCHK_ALG=0\r\n"
         "[FILES]\r\nFILE_STA=1\r\nFILE_WIN=1\r\n"
         "[OUTPUT]\r\nFILE_kill=0\r\nSTYLE=1\r\nCOL_OPT=0\r\nMAX_COL=40\r\nRET_CODE=1\r\n"
         "TAB_CODE=1\r\nTAB_NUM=1\r\nTAB_CHAR=\r\nOUT_CODE=0\r\nOUT_EOL=0\r\n"
         "[CONFIG]\r\nLINE_NUM=0\r\nSPC_CHK=0\r\nOVR_WRI=0\r\nBACK_UP=0\r\nAPP_END=0\r\n"
         "FILE_FILL=*.txt;*.c;*.h;*.vbp;*.bas;*.sql;*.html;*.htm\r\nCHK_BUF=15\r\n"
         "[VIEWER]\r\nVIEW_OPEN=1\r\nVIEW_LEFT=0\r\nVIEW_TOP=0\r\nVIEW_WIDTH=0\r\nVIEW_HEIGHT=0\r\n"
         "VIEW_FONT=0\r\nVIEW_CONTEXT=0\r\n"
         "[FOLDER]\r\nFOLD_LEFT=0\r\nFOLD_TOP=0\r\nFOLD_WIDTH=0\r\nFOLD_HEIGHT=0\r\nFOLD_FILTER=0\r\n"
         "FOLD_COLUMNS=\r\n";
}

TEST(SettingsFile, FirstStartSavesDefaultsAndSecondStartReadsThem) {
  TempDir app;
  ScriptedMessages messages;
  Settings first = StartupRecord();
  EXPECT_EQ(LoadSettings(first, PlacesBeside(app.path())), kMissingFileMessage);
  EXPECT_TRUE(messages.shown().empty());  // the caller shows it
  EXPECT_EQ(first, Defaults(app.path()));
  EXPECT_EQ(ReadAll(SettingsFilePath(app.path())), FirstStartFile(app.path()));

  Settings second;
  second.SHOW_PATH = "/usr/bin/editor";  // the file's value wins
  EXPECT_EQ(LoadSettings(second, PlacesBeside(app.path())), std::nullopt);
  EXPECT_EQ(second, first);
}

// Whatever keeps the exact name PAIRCFG.INI from being a file counts as a
// missing settings file; the run goes on with the defaults.
TEST(SettingsFile, NotPresentUnlessRegularFileOfExactName) {
  for (const char* obstacle : {"paircfg.ini", "PAIRCFG.INI/"}) {
    TempDir app;
    if (std::string(obstacle).back() == '/')
      std::filesystem::create_directory(app.file("PAIRCFG.INI"));
    else
      app.Write(obstacle, "[OPTION]\r\nCHK_OPT=0\r\n");
    ScriptedMessages messages;
    Settings s = StartupRecord();
    EXPECT_EQ(LoadSettings(s, PlacesBeside(app.path())), kMissingFileMessage) << obstacle;
    EXPECT_EQ(s, Defaults(app.path())) << obstacle;
  }
}

// A file that cannot be read gives the defaults and the message, not a record
// of zeros, and the file itself is left as it was.
TEST(SettingsFile, UnreadableFileGivesDefaultsAndStaysAsItWas) {
  if (const char* why = WhyNoPermissionBits()) GTEST_SKIP() << why;
  TempDir app;
  const std::string bytes = "[OPTION]\r\nCHK_OPT=0\r\n";
  const std::string path = app.Write("PAIRCFG.INI", bytes);
  SetMode(path, 0200);
  ScriptedMessages messages;
  Settings s = StartupRecord();
  const auto message = LoadSettings(s, PlacesBeside(app.path()));
  SetMode(path, 0644);
  EXPECT_EQ(message, kMissingFileMessage);
  EXPECT_EQ(s, Defaults(app.path()));
  EXPECT_EQ(ReadAll(path), bytes);
}

// A record in which every field of the list holds its own value, none of
// them a default: a field the list leaves out, or two keys on one field,
// reads back different.
Settings EveryFieldItsOwnValue() {
  Settings s;
  int n = 0;
  ForEachSettingsField([&](const auto& field) {
    using Value = std::remove_reference_t<decltype(s.*field.member)>;
    ++n;
    if constexpr (std::is_same_v<Value, std::string>)
      s.*field.member = std::string(field.key) + " の値";
    else if constexpr (std::is_same_v<Value, double>)
      s.*field.member = 100.5 + n;
    else
      s.*field.member = static_cast<std::int16_t>(100 + n);
  });
  return s;
}

TEST(SettingsFile, EveryFieldRoundTrips) {
  TempDir app;
  Settings s = EveryFieldItsOwnValue();
  // Values the file must carry whole.
  s.DEF_PATH = app.path() + "/入力 フォルダ";
  s.OUT_PATH = app.path() + "/" + std::string(300, 'o') + "/結果.txt";  // longer than 255 bytes
  s.SHOW_PATH = "/usr/bin/editor -x";
  s.CHK_OPT = 0;  // a zero is read as such, not as a missing key's default
  s.CHK_LIN_E = 2.5;
  s.TAB_CHAR = "→ x";
  s.FILE_FILL = "*.*";
  s.CHK_BUF = -32768;
  s.IN_CODE = 6;
  s.VIEW_LEFT = -1200;  // on a screen left of the main one
  SaveSettings(s, app.path());
  Settings back;
  ASSERT_TRUE(ReadSettingsFile(SettingsFilePath(app.path()), back, app.path()));
  EXPECT_EQ(back, s);
  EXPECT_EQ(ReadIniValue("PATH", "OUT_PATH", SettingsFilePath(app.path())), s.OUT_PATH);
}

TEST(SettingsFile, ReadsFileWrittenOnWindows) {
  TempDir app;
  app.Write("PAIRCFG.INI",
            "; Pairlet settings\r\n"
            "[path]\r\n"
            "Def_Path = C:\\Work\r\n"
            "out_path=\"C:\\Work\\Result.txt\"\r\n"
            "\r\n"
            "[ Option ]\r\n"
            "chk_opt=0\r\n"
            "Chk_Lin = 5\r\n"
            "CHK_LIN_E=\t20\t\r\n"
            "[OUTPUT]\r\n"
            ";FILE_KILL=0\r\n"
            "File_Kill=1\r\n"
            "TAB_CHAR='  '\r\n"
            "UNKNOWN=1\r\n"
            "[Config]\r\n"
            "FILE_FILL=*.log;*.txt\r\n"
            "chk_buf=30\r\n");
  Settings expected = Defaults(app.path(), "");  // SHOW_PATH is not in the file
  expected.DEF_PATH = "C:\\Work";
  expected.OUT_PATH = "C:\\Work\\Result.txt";
  expected.CHK_OPT = 0;
  expected.CHK_LIN = 5;
  expected.CHK_LIN_E = 20;
  expected.FILE_KILL = 1;
  expected.TAB_CHAR = "";  // blanks inside quotes still go: ReadIniValue trims them
  expected.FILE_FILL = "*.log;*.txt";
  expected.CHK_BUF = 30;
  ScriptedMessages messages;
  Settings s;
  s.SHOW_PATH = "kept";
  EXPECT_EQ(LoadSettings(s, PlacesBeside(app.path())), std::nullopt);
  EXPECT_EQ(s, expected);
}

// A file that is there but holds nothing usable gives the defaults of the
// codes and numbers and empty texts, with no message and without being
// rewritten.
TEST(SettingsFile, EmptyOrGarbageFileGivesDefaults) {
  const std::vector<std::pair<const char*, std::string>> files = {
      {"ZeroBytes", ""},
      {"Binary", std::string("\0\xff\xfe[\x81]\r=\n\x81", 11)},
      {"GarbageValues",
       "[OPTION]\r\nCHK_OPT=yes\r\nCHK_LIN=\r\nCHK_LIN_E=MAX\r\n"
       "[FILES]\r\nFILE_STA=1.0\r\nFILE_WIN=99999\r\n"
       "[OUTPUT]\r\nFILE_KILL=-\r\nMAX_COL=nan\r\nTAB_NUM=0x3\r\nSTYLE=1e400\r\n"
       "[CONFIG]\r\nCHK_BUF=15 lines\r\n"
       "[VIEWER]\r\nVIEW_OPEN=on\r\nVIEW_WIDTH=-5\r\nVIEW_FONT=-1\r\n"},
      // A tab must become at least one blank, or the header and the tabs disagree.
      {"TabNumZero", "[OUTPUT]\r\nTAB_NUM=0\r\n"},
      {"TabNumNegative", "[OUTPUT]\r\nTAB_NUM=-3\r\n"}};
  for (const auto& [name, bytes] : files) {
    TempDir app;
    const std::string path = app.Write("PAIRCFG.INI", bytes);
    ScriptedMessages messages;
    Settings s;
    s.SHOW_PATH = "kept";
    EXPECT_EQ(LoadSettings(s, PlacesBeside(app.path())), std::nullopt) << name;
    EXPECT_EQ(s, DefaultsWithoutTexts(app.path())) << name;
    EXPECT_EQ(ReadAll(path), bytes) << name;
  }
}

TEST(SettingsFile, EmptyValueIsTakenAsEmptyText) {
  TempDir app;
  app.Write("PAIRCFG.INI", "[PATH]\r\nOUT_PATH=\r\nSHOW_PATH=  \r\n");
  Settings s;
  s.SHOW_PATH = "kept";
  ASSERT_TRUE(ReadSettingsFile(SettingsFilePath(app.path()), s, app.path()));
  EXPECT_EQ(s.OUT_PATH, "");
  EXPECT_EQ(s.SHOW_PATH, "");
  EXPECT_EQ(s.DEF_PATH, "");  // missing: the empty text
}

TEST(SettingsFile, BlanksAtEndsOfTextsAreLost) {
  TempDir app;
  Settings s = Defaults(app.path());
  s.TAB_CHAR = "   ";
  s.FILE_FILL = " *.txt ";
  SaveSettings(s, app.path());
  const std::string file = ReadAll(SettingsFilePath(app.path()));
  EXPECT_NE(file.find("\r\nTAB_CHAR=   \r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nFILE_FILL= *.txt \r\n"), std::string::npos);
  Settings back;
  ASSERT_TRUE(ReadSettingsFile(SettingsFilePath(app.path()), back, app.path()));
  EXPECT_EQ(back.TAB_CHAR, "");
  EXPECT_EQ(back.FILE_FILL, "*.txt");
}

TEST(SettingsFile, SaveRewritesKeysInPlaceAndKeepsTheRest) {
  TempDir app;
  const std::string path = app.Write("PAIRCFG.INI",
                                     ";mine\r\n[OUTPUT]\r\nFILE_KILL=0\r\nEXTRA=x\r\n"
                                     "[OPTION]\r\nCHK_LIN_E=MAX\r\n");
  Settings s = Defaults(app.path());
  s.FILE_KILL = 1;
  SaveSettings(s, app.path());
  const std::string file = ReadAll(path);
  EXPECT_EQ(file.rfind(";mine\r\n[OUTPUT]\r\nFILE_KILL=1\r\nEXTRA=x\r\nSTYLE=1\r\n", 0), 0u)
      << file;
  EXPECT_NE(
      file.find("[OPTION]\r\nCHK_LIN_E=0\r\nCHK_OPT=1\r\nCHK_LIN=1\r\nIN_CODE=0\r\nIN_EOL=0\r\nCHK_ALG=0\r\n[PATH]\r\n"),
      std::string::npos)
      << file;
  EXPECT_EQ(file.find("FILE_kill"), std::string::npos);
  Settings back;
  ASSERT_TRUE(ReadSettingsFile(path, back, app.path()));
  EXPECT_EQ(back, s);
}

TEST(SettingsFile, ReadIniValue) {
  TempDir app;
  const std::string path = app.Write("t.ini", "[S]\r\nK=  a b \t\r\nQ=\" x \"\r\n");
  EXPECT_EQ(ReadIniValue("S", "K", path), "a b");
  EXPECT_EQ(ReadIniValue("s", "q", path), "x");
  EXPECT_EQ(ReadIniValue("S", "none", path), "");
  EXPECT_EQ(ReadIniValue("S", "K", app.file("none.ini")), "");
  WriteIniValue("S", "K", "new", path);
  EXPECT_EQ(ReadIniValue("S", "K", path), "new");
}

TEST(SettingsFile, ReadSettingsFileWithoutFileLeavesRecord) {
  TempDir app;
  Settings s;
  s.CHK_BUF = 42;
  const Settings before = s;
  EXPECT_FALSE(ReadSettingsFile(app.file("none.ini"), s, app.path()));
  EXPECT_FALSE(ReadSettingsFile(app.path(), s, app.path()));
  EXPECT_EQ(s, before);
}

// A save that cannot be written is not reported and harms nothing.
TEST(SettingsFile, SaveWhereNoFileCanBeChangesNothing) {
  TempDir app;
  const std::string plain = app.Write("plain", "x");
  ScriptedMessages messages;
  Settings s = StartupRecord();
  EXPECT_EQ(LoadSettings(s, PlacesBeside(plain)), kMissingFileMessage);
  EXPECT_EQ(s, Defaults(plain));
  EXPECT_EQ(ReadAll(plain), "x");
}

TEST(SettingsFile, SaveIntoReadOnlyFolderKeepsOldFile) {
  if (const char* why = WhyNoPermissionBits()) GTEST_SKIP() << why;
  TempDir app;
  const std::string path = app.Write("PAIRCFG.INI", "[OPTION]\r\nCHK_OPT=0\r\n");
  SetMode(app.path(), 0555);
  SaveSettings(Defaults(app.path()), app.path());
  SetMode(app.path(), 0755);
  EXPECT_EQ(ReadAll(path), "[OPTION]\r\nCHK_OPT=0\r\n");
}

}  // namespace
