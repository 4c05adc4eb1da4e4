// Whole comparison runs through a fake main window and scripted answers: the
// messages in order, the calls on the window, and the files on disk.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_facts.h"
#include "platform/path_separator.h"
#include "platform/system_reason.h"
#include "run/line_end_notice.h"
#include "run/run_compare.h"
#include "settings/setting_choices.h"
#include "support/desktop_sandbox.h"
#include "support/fake_run_host.h"
#include "support/scripted_messages.h"
#include "support/staged_input_files.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

// Readable failure output for messages.
static void PrintTo(const Message& m, std::ostream* os) {
  *os << "{\"" << m.text << "\", icon " << static_cast<int>(m.icon) << ", buttons "
      << static_cast<int>(m.buttons) << ", \"" << m.title << "\"}";
}

namespace {

using Calls = std::vector<std::string>;
using Messages = std::vector<Message>;

const Message kLoaderFailed{
    "ファイルをオープンする事ができません。\rファイルが既に開かれているか、ファイルが存在しません。",
    MessageIcon::Exclamation, MessageButtons::Ok, "オープンエラー"};
const Message kEditorPathWrong{
    "不正な形式の実行ファイルです。\r設定項目の出力エディタパスを確認して下さい。",
    MessageIcon::Exclamation, MessageButtons::Ok, "エラー"};

Message ErrorMessage(const std::string& text) {
  return {text, MessageIcon::Exclamation, MessageButtons::Ok, "エラー"};
}

// A run that gets through without the information window and ends normally.
const Calls kPlainRun = {"ShowSizeRatio",  "BeginProgress",   "SetProgress 10", "SetProgress 30",
                         "SetProgress 50", "SetProgress 100", "EndProgress"};

// The main window's part in a run: its boxes, and its records, which each
// run starts from and hands back.
struct TestWindow : FakeRunHost {
  std::string paths[2];
  FileRec FileA, FileB;
  RunResult result;
  bool ended = false;
  InputFiles inputs;  // the system's files when empty

  RunOutcome Run(const Settings& settings) {
    result = RunCompare({paths[0], paths[1], FileA, FileB, settings, inputs}, *this);
    FileA = result.FileA;
    FileB = result.FileB;
    if (result.outcome == RunOutcome::Ended) {
      calls.push_back("EndProgram");
      ended = true;
    }
    return result.outcome;
  }
};

class RunCompareTest : public testing::Test {
 protected:
  void SetUp() override {
    CompareSettings = DefaultSettings(dir.path());  // STYLE 1, FILE_WIN 1, OVR_WRI 0
    CompareSettings.SHOW_PATH = sandbox.editor;
    resultPath = CompareSettings.OUT_PATH;
    fileA = dir.Write("a.txt", "alpha\r\nbeta\r\n");
    fileB = dir.Write("b.txt", "alpha\r\ngamma\r\n");
    window = WindowWithBothFiles();
  }

  // A fresh main window whose boxes name file A and file B.
  TestWindow WindowWithBothFiles() const {
    TestWindow w;
    w.paths[0] = fileA;
    w.paths[1] = fileB;
    return w;
  }

  // Settings for a run that opens its result.
  void OpenResultAfterwards(std::int16_t fileSta, std::int16_t appEnd) {
    CompareSettings.STYLE = 0;
    CompareSettings.FILE_STA = fileSta;
    CompareSettings.APP_END = appEnd;
  }

  // Made before anything in the test reaches the desktop's associations.
  const DesktopSandbox& sandbox = UseDesktopSandbox();
  TempDir dir;
  ScriptedMessages messages;
  Settings CompareSettings;
  TestWindow window;
  std::string fileA, fileB, resultPath;
};

TEST_F(RunCompareTest, APlainRunWritesTheResult) {
  window.Run(CompareSettings);
  EXPECT_EQ(messages.shown(), Messages{});
  EXPECT_EQ(window.calls, kPlainRun);
  EXPECT_FALSE(window.progressShown);
  EXPECT_EQ(window.progressValue, 0);
  EXPECT_FALSE(window.result.Results.empty());
  const std::string written = ReadAll(resultPath);
  EXPECT_NE(written.find("alpha"), std::string::npos);
  EXPECT_NE(written.find("gamma"), std::string::npos);
}

// A run that only shows its rows makes them as a plain run does, asks
// nothing, and writes and opens no result file, even with a result there to
// ask about and settings that open it.
TEST_F(RunCompareTest, ARunThatOnlyShowsWritesNothing) {
  const std::string old = dir.Write("result-before.txt", "kept");
  CompareSettings.OUT_PATH = old;
  CompareSettings.OVR_WRI = 1;
  OpenResultAfterwards(1, 1);
  RunRequest request{fileA, fileB, {}, {}, CompareSettings};
  request.WritesResult = false;
  const RunResult result = RunCompare(request, window);
  EXPECT_EQ(result.outcome, RunOutcome::Compared);
  EXPECT_TRUE(result.rowsMade);
  EXPECT_FALSE(result.Results.empty());
  EXPECT_EQ(ReadAll(old), "kept");
  EXPECT_EQ(messages.shown(), Messages{});
}

// CHK_ALG chooses the matcher: three inserted lines are beyond a look-ahead
// of one line, but the best alignment pairs every line of A.
TEST_F(RunCompareTest, TheMatcherIsTheSettingsChoice) {
  dir.Write("a.txt", "a\r\nb\r\nc\r\nd\r\n");
  dir.Write("b.txt", "a\r\np\r\nq\r\nr\r\nb\r\nc\r\nd\r\n");
  CompareSettings.CHK_BUF = 1;
  for (const auto& [matcher, same] : {std::pair{MatcherChoice::LookAhead, 1u},
                                      std::pair{MatcherChoice::Best, 4u}}) {
    SetMatcher(CompareSettings, matcher);
    window.Run(CompareSettings);
    unsigned sameRows = 0;
    for (const ResultRow& row : window.result.Results) sameRows += row.Mark == RowMark::Same;
    EXPECT_EQ(sameRows, same);
    EXPECT_EQ(window.result.Results.size(), 7u);
    EXPECT_FALSE(window.result.lookedAheadInstead);
  }
}

TEST_F(RunCompareTest, AnEmptyPathBoxStopsTheRunBeforeAnything) {
  const Message selectFiles{"ファイルを選択してください", MessageIcon::Exclamation,
                            MessageButtons::Ok, "ファイル選択エラー"};
  const struct {
    const char* a;
    const char* b;
  } boxes[] = {{"", "b"}, {"a", ""}, {"", ""}};
  for (const auto& box : boxes) {
    messages.clear();
    TestWindow w;
    w.paths[0] = box.a[0] ? fileA : "";
    w.paths[1] = box.b[0] ? fileB : "";
    w.FileA.FullPath = "before";
    w.Run(CompareSettings);
    EXPECT_EQ(messages.shown(), Messages{selectFiles}) << box.a << "|" << box.b;
    EXPECT_EQ(w.calls, Calls{});
    EXPECT_EQ(w.FileA.FullPath, "before") << "no file was loaded";
  }
  EXPECT_FALSE(std::filesystem::exists(resultPath));
}

// File B is read beside file A; whether or not B could be read, a failed A
// shows A's messages alone and leaves the record of B as it was.
TEST_F(RunCompareTest, MissingFileAGivesTwoMessagesAndLeavesFileBAlone) {
  for (const bool bMissing : {false, true}) {
    messages.clear();
    TestWindow w;
    w.paths[0] = dir.file("missing.txt");
    w.paths[1] = bMissing ? dir.file("missing-b.txt") : fileB;
    w.FileB.FullPath = "before";
    w.Run(CompareSettings);
    EXPECT_EQ(messages.shown(),
              (Messages{kLoaderFailed,
                        {"比較ファイルに指定したファイルが存在しません。", MessageIcon::Information,
                         MessageButtons::Ok, "ファイルオープンエラー"}}))
        << bMissing;
    EXPECT_EQ(w.calls, Calls{});
    EXPECT_EQ(w.FileB.FullPath, "before");
    EXPECT_EQ(w.FileB.LineCount(), 0u);
  }
}

TEST_F(RunCompareTest, MissingFileBKeepsFileALoaded) {
  window.paths[1] = dir.file("missing.txt");
  window.Run(CompareSettings);
  EXPECT_EQ(messages.shown(),
            (Messages{kLoaderFailed,
                      {"対象ファイルに指定したファイルが存在しません。", MessageIcon::Information,
                       MessageButtons::Ok, "ファイルオープンエラー"}}));
  EXPECT_EQ(window.calls, Calls{});
  EXPECT_EQ(window.FileA.FullPath, fileA);
  EXPECT_EQ(window.FileA.DirPath, dir.path() + kPathSeparator);
  EXPECT_EQ(window.FileA.FileName, "a.txt");
  EXPECT_EQ(window.FileA.LineCount(), 2u);
}

TEST_F(RunCompareTest, FileAIsNamedByItsBoxEvenWhenChosenEarlierUnderAnotherName) {
  // File A was chosen as old.txt; its box was then edited to a.txt and the
  // run started without leaving the box.
  const std::string old = dir.Write("old.txt", "old\r\n");
  SetFilePath(window.FileA, old, "old.txt");
  window.Run(CompareSettings);
  EXPECT_EQ(window.FileA.FileName, "a.txt");
  const std::string written = ReadAll(resultPath);
  EXPECT_NE(written.find(" a.txt "), std::string::npos);  // the header's first line
  EXPECT_EQ(written.find("old.txt"), std::string::npos);
}

TEST_F(RunCompareTest, TheInformationWindowIsRenewedByEveryRunThatAsksForIt) {
  // The first run opens the window (FILE_WIN 0); the second run closes it
  // and opens a fresh one only when its FILE_WIN asks for it.
  const struct {
    std::int16_t secondFileWin;
    bool reopened;
  } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}};
  const std::string secondA = dir.Write("a2.txt", "alpha\r\n");
  for (const auto& c : cases) {
    TestWindow w = WindowWithBothFiles();
    CompareSettings.FILE_WIN = 0;
    w.Run(CompareSettings);
    ASSERT_TRUE(w.infoOpen);
    EXPECT_TRUE(w.infoShownByRun);

    w.calls.clear();
    w.paths[0] = secondA;
    CompareSettings.FILE_WIN = c.secondFileWin;
    w.Run(CompareSettings);
    Calls expected = {"ShowSizeRatio", "CloseFileInfo", "BeginProgress", "SetProgress 10"};
    if (c.reopened) expected.push_back("OpenFileInfo");
    expected.insert(expected.end(),
                    {"SetProgress 30", "SetProgress 50", "SetProgress 100", "EndProgress"});
    EXPECT_EQ(w.calls, expected) << "FILE_WIN " << c.secondFileWin;
    EXPECT_EQ(w.infoOpen, c.reopened);
    if (c.reopened) {
      EXPECT_EQ(w.infoShowsA, secondA);
    }
    EXPECT_TRUE(w.infoShownByRun) << "the flag is never set back";
  }
}

TEST_F(RunCompareTest, RunsThatDoNotAskForTheInformationWindowNeverTouchIt) {
  for (std::int16_t fileWin : std::initializer_list<std::int16_t>{1, 3}) {
    TestWindow w = WindowWithBothFiles();
    CompareSettings.FILE_WIN = fileWin;
    w.Run(CompareSettings);
    EXPECT_EQ(w.calls, kPlainRun) << fileWin;
    EXPECT_FALSE(w.infoShownByRun);
  }
}

TEST_F(RunCompareTest, OverwriteQuestion) {
  const Message question{"結果ファイルを上書きします。\rよろしいですか？", MessageIcon::Question,
                         MessageButtons::YesNo, "ファイルの上書き確認"};
  const Message refused{"比較結果の出力を中止しました。", MessageIcon::Information,
                        MessageButtons::Ok, "結果ファイル上書き中止"};
  const struct {
    const char* name;
    std::int16_t ovrWri;
    bool resultExists;
    MessageAnswer answer;
    Messages shown;
    bool written;
  } cases[] = {
      {"refused", 1, true, MessageAnswer::No, {question, refused}, false},
      {"allowed", 1, true, MessageAnswer::Yes, {question, kEditorPathWrong}, true},
      {"not asked for", 0, true, MessageAnswer::No, {kEditorPathWrong}, true},
      {"no file yet", 1, false, MessageAnswer::No, {kEditorPathWrong}, true},
      {"only 1 asks", 2, true, MessageAnswer::No, {kEditorPathWrong}, true},
      {"only 1 asks, not -1", -1, true, MessageAnswer::No, {kEditorPathWrong}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    if (c.shown.front() == question) messages.Answer({c.answer});
    std::remove(resultPath.c_str());
    if (c.resultExists) dir.Write("Result.txt", "old result");
    CompareSettings.OVR_WRI = c.ovrWri;
    // A written result goes on to the editor step (here: the missing editor's
    // message) and the end; a refusal must reach neither.
    OpenResultAfterwards(1, 1);
    CompareSettings.SHOW_PATH = "ファイルが見つかりません。";
    TestWindow w = WindowWithBothFiles();
    w.Run(CompareSettings);
    EXPECT_EQ(messages.shown(), c.shown);
    if (c.written) {
      EXPECT_NE(ReadAll(resultPath).find("gamma"), std::string::npos);
      EXPECT_EQ(w.calls.back(), "EndProgram");
    } else {
      EXPECT_EQ(ReadAll(resultPath), "old result");
      EXPECT_EQ(w.calls, (Calls{"ShowSizeRatio", "BeginProgress", "SetProgress 10",
                                "SetProgress 30", "SetProgress 50", "EndProgress"}));
      EXPECT_FALSE(w.result.Results.empty()) << "the rows stay without being written";
      EXPECT_EQ(w.result.outcome, RunOutcome::Refused);
    }
  }
}

TEST_F(RunCompareTest, OnlyWritingStylesKeepTheProgramRunning) {
  for (std::int16_t style : std::initializer_list<std::int16_t>{1, 2}) {
    TestWindow w = WindowWithBothFiles();
    CompareSettings.STYLE = style;
    CompareSettings.FILE_STA = 1;
    CompareSettings.SHOW_PATH = "ファイルが見つかりません。";
    CompareSettings.APP_END = 1;
    w.Run(CompareSettings);
    EXPECT_EQ(w.calls, kPlainRun) << style;
    EXPECT_FALSE(w.ended);
  }
  EXPECT_EQ(messages.shown(), Messages{});
}

// Any FILE_STA but 0 means the editor (here: its missing-path message); 0
// means the association (here: a type without a program). APP_END ends the
// program only when it is exactly 1.
TEST_F(RunCompareTest, EditorChoiceAndEndOfProgramByCode) {
  const Message noAssociation = ErrorMessage("関連付けが指定されていません。");
  const struct {
    std::int16_t fileSta;
    std::int16_t appEnd;
    Message shown;
    bool ended;
  } cases[] = {
      {1, 1, kEditorPathWrong, true},   {2, 1, kEditorPathWrong, true},
      {-1, 0, kEditorPathWrong, false}, {1, 2, kEditorPathWrong, false},
      {1, -1, kEditorPathWrong, false}, {0, 1, noAssociation, true},
      {0, 2, noAssociation, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "FILE_STA " << c.fileSta << ", APP_END " << c.appEnd);
    messages.clear();
    OpenResultAfterwards(c.fileSta, c.appEnd);
    CompareSettings.SHOW_PATH = "ファイルが見つかりません。";
    CompareSettings.OUT_PATH = dir.file("result.none");
    TestWindow w = WindowWithBothFiles();
    w.Run(CompareSettings);
    EXPECT_EQ(messages.shown(), Messages{c.shown});
    EXPECT_EQ(w.ended, c.ended);
    EXPECT_EQ(w.calls.back(), c.ended ? "EndProgram" : "EndProgress");
  }
}

TEST_F(RunCompareTest, AMissingEditorIsReportedAndTheProgramStillEnds) {
  OpenResultAfterwards(1, 1);
  CompareSettings.SHOW_PATH = "ファイルが見つかりません。";  // what a failed lookup leaves
  window.Run(CompareSettings);
  EXPECT_EQ(messages.shown(), Messages{kEditorPathWrong});
  EXPECT_EQ(window.calls,
            (Calls{"ShowSizeRatio", "BeginProgress", "SetProgress 10", "SetProgress 30",
                   "SetProgress 50", "SetProgress 100", "EndProgram"}));
  EXPECT_TRUE(window.progressShown) << "no closing steps after the end";
  EXPECT_NE(ReadAll(resultPath).find("gamma"), std::string::npos) << "the result stays";
}

TEST_F(RunCompareTest, AnEditorThatCannotStartIsReported) {
  OpenResultAfterwards(1, 0);
  CompareSettings.SHOW_PATH = dir.Write("not a program.txt", "echo hi\n");
  window.Run(CompareSettings);
  EXPECT_EQ(messages.shown(), Messages{ErrorMessage("エディタを起動できませんでした。\r" +
                                                    CompareSettings.SHOW_PATH)});
  EXPECT_EQ(window.calls, kPlainRun);
}

TEST_F(RunCompareTest, TheEditorGetsTheResultPathAndTheProgramEnds) {
  OpenResultAfterwards(1, 1);
  CompareSettings.OUT_PATH = resultPath = dir.file("my result.txt");
  window.Run(CompareSettings);
  EXPECT_EQ(messages.shown(), Messages{});
  EXPECT_EQ(window.calls.back(), "EndProgram");
  EXPECT_EQ(WaitForFile(OpenedMarker(resultPath)), "1\n" + resultPath + "\n");
}

TEST_F(RunCompareTest, OpeningByAssociation) {
  const struct {
    const char* name;
    Messages shown;
  } cases[] = {
      {"result.txt", {}},
      {"result.none", {ErrorMessage("関連付けが指定されていません。")}},
      {"result.ghost", {ErrorMessage("関連付けが不完全です。")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    OpenResultAfterwards(0, 0);
    CompareSettings.OUT_PATH = dir.file(c.name);
    TestWindow w = WindowWithBothFiles();
    w.Run(CompareSettings);
    EXPECT_EQ(messages.shown(), c.shown);
    EXPECT_EQ(w.calls, kPlainRun);
    EXPECT_FALSE(w.progressShown) << "the size label is back";
  }
  const std::string opened = NativePath(dir.file("result.txt"));
  EXPECT_EQ(WaitForFile(OpenedMarker(opened)), "1\n" + opened + "\n");
}

TEST_F(RunCompareTest, AnUnwritableResultStopsBeforeTheEditorStep) {
  OpenResultAfterwards(1, 1);
  CompareSettings.SHOW_PATH = "ファイルが見つかりません。";
  CompareSettings.OUT_PATH = dir.file("no-folder/Result.txt");
  window.Run(CompareSettings);
  EXPECT_EQ(messages.shown(),
            (Messages{{"結果ファイルを出力できませんでした。\r" + CompareSettings.OUT_PATH,
                       MessageIcon::Exclamation, MessageButtons::Ok, "出力エラー"}}));
  EXPECT_EQ(window.calls, (Calls{"ShowSizeRatio", "BeginProgress", "SetProgress 10",
                                 "SetProgress 30", "SetProgress 50", "EndProgress"}));
  EXPECT_FALSE(window.ended);
}

}  // namespace

// The viewer's word on LFs left inside lines names each file that held some,
// and says nothing when neither did.
// A read that fails in the middle of a file stops the run with a message of
// its own, naming the file and the system's reason; nothing is written.
TEST_F(RunCompareTest, AReadFailingInTheMiddleOfAFileIsToldWithItsReason) {
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "line " + std::to_string(i) + "\r\n";
  fileA = dir.Write("a.txt", lines);
  fileB = dir.Write("b.txt", lines);
  for (const std::string* failing : {&fileA, &fileB}) {
    SCOPED_TRACE(*failing);
    TestWindow w = WindowWithBothFiles();
    StagedReads staged;
    staged.pieceSize = 1024;
    staged.failPath = *failing;
    staged.failAt = 3;
    w.inputs = StagedInputFiles(staged);
    EXPECT_EQ(w.Run(CompareSettings), RunOutcome::Stopped);
    EXPECT_EQ(messages.shown(),
              (Messages{{"ファイルを読み込めませんでした。\r" + *failing + "\r" +
                             SystemReason(ReadFaultCode(), ReasonLanguage::Japanese),
                         MessageIcon::Exclamation, MessageButtons::Ok,
                         "ファイル読み込みエラー"}}));
    EXPECT_EQ(w.result.failedFile, *failing);
    EXPECT_FALSE(w.result.rowsMade);
    EXPECT_FALSE(FileExists(resultPath));
    messages.clear();
  }
}

// Cancelled while a file is read, the run stops within a read or two and
// leaves nothing behind in the result's folder: no result, no temporary file.
TEST_F(RunCompareTest, CancelStopsALoadBetweenTwoReads) {
  const std::string big(2 << 20, 'x');
  fileA = dir.Write("a.txt", big);
  fileB = dir.Write("b.txt", big);
  std::atomic<bool> cancelled{false};
  std::atomic<int> readsAfter{0};
  TestWindow w = WindowWithBothFiles();
  StagedReads staged;
  staged.beforeRead = [&](const std::string&, int read) {
    if (cancelled) ++readsAfter;
    if (read == 3) cancelled = true;
  };
  w.inputs = StagedInputFiles(staged);
  w.cancelWhen = [&] { return cancelled.load(); };
  const std::vector<std::string> before = Listing(dir.path());

  EXPECT_EQ(w.Run(CompareSettings), RunOutcome::Cancelled);
  // Each file (read on a thread of its own) reads at most once more.
  EXPECT_LE(readsAfter.load(), 2);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(w.result.rowsMade);
  EXPECT_EQ(Listing(dir.path()), before);
}

TEST(LineEndNotice, NamesTheFilesWithLfsInsideLines) {
  FileRec a, b;
  a.FileName = "a.txt";
  b.FileName = "b.txt";
  EXPECT_EQ(LineEndNotice(a, b), "");
  const std::string advice =
      "行は CR か CR LF だけで終わります。LF でも行を区切るには、右のボタンで比較し直してください"
      " (「次回からもそうする」をオンにすると、いつもそうします)。";
  b.LoneLfsInLines = 1;
  EXPECT_EQ(LineEndNotice(a, b), "対象ファイル「b.txt」の CR のない LF 1 個は行の中に残っています。" + advice);
  a.LoneLfsInLines = 4000000000;
  EXPECT_EQ(LineEndNotice(a, b),
            "比較ファイル「a.txt」の CR のない LF 4000000000 個は行の中に残っています。"
            "対象ファイル「b.txt」の CR のない LF 1 個は行の中に残っています。" + advice);
  // A viewer with no button to compare again names the setting and the option.
  EXPECT_EQ(LineEndNotice(FileRec{}, b, false),
            "対象ファイル「b.txt」の CR のない LF 1 個は行の中に残っています。"
            "行は CR か CR LF だけで終わります (設定ファイルの IN_EOL=1、または "
            "--input-line-ends any で LF でも行が終わります)。");
}
