// The editor and association services against the tests' own desktop
// (support/desktop_sandbox.h): lookups, real starts of the stand-in editor,
// and every failure status.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "shell/editor_services.h"
#include "support/desktop_sandbox.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

class EditorServicesTest : public testing::Test {
 protected:
  // Made before anything in the test reaches the desktop's associations.
  const DesktopSandbox& sandbox = UseDesktopSandbox();
  TempDir dir;
};

// Children of this process, running or not yet reaped.
int CountChildren() {
  int count = 0;
  const std::string self = std::to_string(::getpid());
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  while (const dirent* entry = ::readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // Fields after the command name in parentheses: state, then ppid.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 &&
        std::to_string(ppid) == self)
      ++count;
  }
  ::closedir(proc);
  return count;
}

// Waits, for a bounded time, until every child has ended and been reaped.
int ChildrenLeftAfterWaiting() {
  for (int i = 0; i < 600 && CountChildren() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return CountChildren();
}

TEST_F(EditorServicesTest, FindTextEditorGivesTheAssociatedProgramAsAFullPath) {
  dir.Write("PAIRCFG.INI", "[PATH]\r\n");
  // The desktop entry names only the command; the answer is its place in PATH.
  EXPECT_EQ(FindTextEditor(PlacesBeside(dir.path())), sandbox.editor);
}

// An installed program asks for the editor of text files, so its first start
// finds one before any settings file exists; a copy of its own asks about
// its settings file, which must be there.
TEST_F(EditorServicesTest, FindTextEditorForAnInstalledProgramNeedsNoSettingsFile) {
  AppPlaces installed = PlacesBeside(dir.file("bin"));
  installed.installed = true;
  installed.settingsDir = dir.file("no-such-folder/pairlet");
  EXPECT_EQ(FindTextEditor(installed), sandbox.editor);
  EXPECT_EQ(FindTextEditor(PlacesBeside(dir.path())), "ファイルが見つかりません。");
}

TEST_F(EditorServicesTest, FindTextEditorFailureTexts) {
  dir.Write("file", "x");
  dir.Write("result.none", "x");
  dir.Write("result.ghost", "x");
  dir.Write("result.pairletonly", "x");
  const struct {
    std::string path;
    const char* text;
  } cases[] = {
      {dir.file("PAIRCFG.INI"), "ファイルが見つかりません。"},
      {dir.file("no-folder/PAIRCFG.INI"), "パスが見つかりません。"},
      {dir.file("file/PAIRCFG.INI"), "パスが見つかりません。"},
      {dir.file("result.none"), "関連付けが指定されていません。"},
      {dir.file("result.ghost"), "関連付けを取得できません。"},
      {dir.file("result.pairletonly"), "関連付けが指定されていません。"},
      {dir.file(std::string(300, 'n') + ".ini"), "関連付けを取得できません。"},
  };
  for (const auto& c : cases) EXPECT_EQ(FindEditorForFile(c.path), c.text) << c.path;
  EXPECT_EQ(FindTextEditor(PlacesBeside(dir.file("no-folder"))), "パスが見つかりません。");
}

TEST_F(EditorServicesTest, OpenWithAssociationFailureStatuses) {
  dir.Write("file", "x");
  dir.Write("result.none", "x");
  dir.Write("result.ghost", "x");
  dir.Write("result.pairletonly", "x");
  const struct {
    std::string path;
    std::int16_t status;
  } cases[] = {
      {"", 2},
      {dir.file("missing.txt"), 2},
      {dir.file("no-folder/result.txt"), 3},
      {dir.file("file/result.txt"), 3},
      {dir.file("result.ghost"), 6},
      {dir.file("result.none"), 7},
      {dir.file("result.pairletonly"), 7},  // never handed to Pairlet itself
      {dir.file(std::string(300, 'n') + ".txt"), 8},
  };
  for (const auto& c : cases) EXPECT_EQ(OpenWithAssociation(c.path), c.status) << c.path;
}

TEST_F(EditorServicesTest, OpenWithAssociationOnAnUnreadableFileIsAccessDenied) {
  if (const char* why = WhyNoPermissionBits()) GTEST_SKIP() << why;
  const std::string path = dir.Write("locked.txt", "x");
  SetMode(path, 0);
  EXPECT_EQ(OpenWithAssociation(path), 5);
  SetMode(dir.path(), 0);
  EXPECT_EQ(OpenWithAssociation(path), 5);
  SetMode(dir.path(), 0700);
}

TEST_F(EditorServicesTest, OpenWithAssociationHandsTheFileToItsProgram) {
  // The program is handed the path as the system writes it.
  const std::string path = NativePath(dir.Write("my result.txt", "x"));
  EXPECT_EQ(OpenWithAssociation(path), 0);
  EXPECT_EQ(WaitForFile(OpenedMarker(path)), "1\n" + path + "\n");
}

TEST_F(EditorServicesTest, StartEditorPassesTheResultPathAsOneArgument) {
  // Blanks in both paths: neither is split, and no shell sees them.
  const std::string editorDir = dir.file("my editor");
  ASSERT_TRUE(std::filesystem::create_directory(editorDir));
  const std::string editor = editorDir + "/edit it" + PathOf(sandbox.editor).extension().string();
  std::filesystem::copy_file(PathOf(sandbox.editor), PathOf(editor));
  SetMode(editor, 0755);
  const std::string out = dir.Write("result  file;$(touch x).txt", "x");

  EXPECT_TRUE(StartEditor(editor, out));
  EXPECT_EQ(WaitForFile(OpenedMarker(out)), "1\n" + out + "\n");
  EXPECT_EQ(ChildrenLeftAfterWaiting(), 0) << "the editor was not reaped";
}

TEST_F(EditorServicesTest, StartEditorReportsAProgramThatCannotStart) {
  const std::string notExecutable = dir.Write("notes.txt", "echo hi\n");
  const std::string notAProgram = dir.Write("notes.sh", "echo hi\n");
  SetMode(notAProgram, 0755);
  const std::string out = dir.Write("result.txt", "x");
  for (const std::string& editor :
       {dir.file("missing"), notExecutable, notAProgram, dir.path(), std::string()}) {
    EXPECT_FALSE(StartEditor(editor, out)) << editor;
  }
  EXPECT_EQ(ChildrenLeftAfterWaiting(), 0);
}

TEST_F(EditorServicesTest, ShowHelpGoesToTheViewerWithTheHelpPath) {
  const std::string helpPath = dir.Write("Pairlet.html", "<html></html>");
  int owner = 0;
  void* seenOwner = nullptr;
  std::string seenPath;
  SetHelpViewer([&](void* o, const std::string& p) {
    seenOwner = o;
    seenPath = p;
  });
  ShowHelp(&owner, helpPath);
  SetHelpViewer(nullptr);
  EXPECT_EQ(seenOwner, &owner);
  EXPECT_EQ(seenPath, helpPath);
}

TEST_F(EditorServicesTest, ShowHelpWithoutAViewerOpensTheFileByAssociation) {
  const std::string helpPath = NativePath(dir.Write("Pairlet.html", "<html></html>"));
  ShowHelp(nullptr, helpPath);
  EXPECT_EQ(WaitForFile(OpenedMarker(helpPath)), "1\n" + helpPath + "\n");
}

}  // namespace
