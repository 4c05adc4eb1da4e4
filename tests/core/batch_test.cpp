#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

#include "core/compare_files.h"
#include "core/load_file.h"
#include "report/write_result_file.h"
#include "settings/compare_settings.h"
#include "support/run_program.h"
#include "support/scripted_messages.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"
#include "support/waiting_reader.h"

namespace {

using BatchRun = ProgramRun;

// Runs the batch command (program) with args; its output lands in dir. With
// inDir it runs in dir as its current folder.
BatchRun RunBatch(const std::vector<std::string>& args, const TempDir& dir,
                  const std::string& program = PAIRLET_BATCH, bool inDir = false) {
  return RunProgram(program, args, inDir ? dir.path() : std::string(), dir.file("batch.out"),
                    dir.file("batch.err"));
}

// A copy of the batch command in its own folder, so that the settings file
// and the default result file beside it are the test's own.
std::string CopyProgramInto(const TempDir& dir) {
  const std::string copy = dir.file(std::filesystem::path(PAIRLET_BATCH).filename().string());
  std::filesystem::copy_file(PAIRLET_BATCH, PathOf(copy));
  return copy;
}

// A settings file with the tab layout and no header, so results are short.
std::string WritePlainSettings(const TempDir& dir, const std::string& extra = "") {
  return dir.Write(
      "plain.ini",
      "[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\n[CONFIG]\r\nLINE_NUM=1\r\n" + extra);
}

// What the window's run writes for the same files and settings.
std::string ResultInProcess(const std::string& pathA, const std::string& pathB, Settings s,
                            const std::string& outPath) {
  ScriptedMessages messages;
  FileRec a, b;
  SetTypedFilePath(a, pathA);
  SetTypedFilePath(b, pathB);
  if (!LoadFile(a, s) || !LoadFile(b, s)) return "load failed";
  s.OUT_PATH = outPath;
  if (!WriteResultFile(a, b, CompareFiles(a, b, s), s)) return "write failed";
  return ReadAll(outPath);
}

TEST(Batch, ExitStatusSaysWhetherTheFilesDiffer) {
  const struct {
    const char* name;
    std::string a, b;
    int status;
  } cases[] = {
      {"Same", "one\r\ntwo\r\n", "one\r\ntwo\r\n", 0},
      {"BothEmpty", "", "", 0},
      {"LineChanged", "one\r\ntwo\r\n", "one\r\nTWO\r\n", 1},
      {"LineAdded", "one\r\n", "one\r\ntwo\r\n", 1},
      {"LineRemoved", "one\r\ntwo\r\n", "two\r\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string a = dir.Write("a.txt", c.a), b = dir.Write("b.txt", c.b);
    const std::string settings = WritePlainSettings(dir);
    const BatchRun run =
        RunBatch({"--settings", settings, "--output", dir.file("out.txt"), a, b}, dir);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::exists(dir.file("out.txt")));
  }
}

TEST(Batch, WritesTheResultTheWindowWrites) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "alpha\r\n\x94\xe4\x8a\x72\r\nbeta\tgamma\r\nend\r\n");
  const std::string b = dir.Write("b.txt", "alpha\r\nbeta\tgamma\r\nnew\r\nend\r\n");
  // Header, fixed layout and row numbers: the defaults plus LINE_NUM 1.
  const std::string settings = dir.Write("s.ini", "[CONFIG]\r\nLINE_NUM=1\r\n");
  const BatchRun run =
      RunBatch({"--settings", settings, "--output", dir.file("batch.txt"), a, b}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");

  Settings s = DefaultSettings("/nowhere");
  s.LINE_NUM = 1;
  EXPECT_EQ(ReadAll(dir.file("batch.txt")), ResultInProcess(a, b, s, dir.file("window.txt")));

  // "-" sends the same bytes to standard output and writes no file.
  const BatchRun piped = RunBatch({"--settings", settings, "--output=-", a, b}, dir);
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.out, ReadAll(dir.file("batch.txt")));
  EXPECT_EQ(piped.err, "");
}

TEST(Batch, UsesTheSettingsFileBesideTheProgramOrTheDefaults) {
  TempDir dir;
  const std::string program = CopyProgramInto(dir);
  const std::string a = dir.Write("a.txt", "x\r\n"), b = dir.Write("b.txt", "x\r\n");

  // No settings file: the defaults, so the result goes to Result.txt beside
  // the program, with the header; no settings file is created.
  BatchRun run = RunBatch({a, b}, dir, program);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(ReadAll(dir.file("Result.txt")).starts_with(std::string(94, '-') + "\r"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("PAIRCFG.INI")));

  // A settings file there is read, and left as it was.
  const std::string ini = "[PATH]\r\nOUT_PATH=" + dir.file("mine.txt") +
                          "\r\n[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\n";
  dir.Write("PAIRCFG.INI", ini);
  run = RunBatch({a, b}, dir, program);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(ReadAll(dir.file("mine.txt")).starts_with("x\t\t|            |\t\tx\r\n"));
  EXPECT_EQ(ReadAll(dir.file("PAIRCFG.INI")), ini);
}

TEST(Batch, TroubleGoesToStandardErrorWithStatusTwo) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "x\r\n"), b = dir.Write("b.txt", "x\r\n");
  const std::string settings = WritePlainSettings(dir);
  const std::string missing = dir.file("missing.txt");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string errEnd;  // how standard error ends
  } cases[] = {
      {"MissingFileA",
       {"--settings", settings, "--output", "-", missing, b},
       "\n比較ファイルに指定したファイルが存在しません。\n"},
      {"MissingFileB",
       {"--settings", settings, "--output", "-", a, missing},
       "\n対象ファイルに指定したファイルが存在しません。\n"},
      {"FolderAsFile",
       {"--settings", settings, "--output", "-", dir.path(), b},
       "\n比較ファイルに指定したファイルが存在しません。\n"},
      {"MissingSettingsFile",
       {"--settings", missing, "--output", "-", a, b},
       "設定ファイルが見つかりません。\n" + missing + "\n"},
      // An empty name is refused before anything is loaded, as an empty path box is.
      {"EmptyFileName",
       {"--settings", settings, "--output", "-", a, ""},
       "ファイルを選択してください\n"},
      {"ResultFolderMissing",
       {"--settings", settings, "--output", dir.file("no/r.txt"), a, b},
       "結果ファイルを出力できませんでした。\n" + dir.file("no/r.txt") + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun run = RunBatch(c.args, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_GE(run.err.size(), c.errEnd.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - c.errEnd.size()), c.errEnd);
    EXPECT_EQ(run.err.find('\r'), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(Batch, TakesFileNamesAndRepeatedOptionsAsUsersMeanThem) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // run in the test folder
    int status;
    const char* written;  // the result file the run writes
  } cases[] = {
      // "-" is a file of that name, not standard input (which is /dev/null here).
      {"DashIsAFile", {"--output", "r.txt", "-", "b.txt"}, 0, "r.txt"},
      {"DoubleDashEndsTheOptions", {"--output", "r.txt", "--", "--help", "-"}, 1, "r.txt"},
      {"LastOutputWins",
       {"--output", "first.txt", "--output=second.txt", "b.txt", "-"},
       0,
       "second.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("-", "x\r\n");
    dir.Write("b.txt", "x\r\n");
    dir.Write("--help", "y\r\n");
    std::vector<std::string> args = {"--settings", WritePlainSettings(dir)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const BatchRun run = RunBatch(args, dir, PAIRLET_BATCH, true);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(std::filesystem::exists(dir.file(c.written)));
    EXPECT_FALSE(std::filesystem::exists(dir.file("first.txt")));
  }
}

TEST(Batch, UsageErrorsShowTheUsage) {
  TempDir dir;
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"a.txt"},
      {"a.txt", "b.txt", "c.txt"},
      {"--fast", "a.txt", "b.txt"},
      {"a.txt", "b.txt", "--output"},
      {"--settingsfile=x", "a.txt", "b.txt"},
  };
  for (const auto& args : cases) {
    const BatchRun run = RunBatch(args, dir);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Usage: pairlet-batch"), std::string::npos) << run.err;
  }
}

TEST(Batch, AnswersHelpAndVersion) {
  TempDir dir;
  // The help's language follows the locale; these runs ask for English.
  SetEnvironment("LC_ALL", "C");
  for (const char* flag : {"--help", "-h"}) {
    const BatchRun help = RunBatch({flag}, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: pairlet-batch [--settings FILE] [--output FILE|-]"));
    EXPECT_EQ(help.err, "");
  }
  SetEnvironment("LC_ALL", std::nullopt);
  const BatchRun version = RunBatch({"--version"}, dir);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "pairlet-batch " PAIRLET_VERSION "\n");
}

// Starts the batch command with args, its output thrown away; returns its
// process id.
pid_t StartBatch(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(PAIRLET_BATCH)};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int fd : {0, 1, 2})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, PAIRLET_BATCH, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// True while process pid holds a file open inside folder: it is writing there.
bool WritesInto(pid_t pid, const std::string& folder) {
  std::error_code ec;
  for (const auto& fd :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const auto target = std::filesystem::read_symlink(fd.path(), ec);
    if (!ec && target.string().starts_with(folder + "/")) return true;
  }
  return false;
}

// True when the system gives unnamed temporary files in folder.
bool OffersUnnamedFiles(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A signal during the write leaves the previous result and nothing else: the
// command removes its temporary file and ends with status 2, and where the
// system offers unnamed temporary files not even SIGKILL leaves one.
TEST(Batch, ASignalDuringTheWriteLeavesNoTemporaryFile) {
  TempDir inputs;
  std::string a, b;
  for (int i = 0; i < 1000000; ++i) {
    const std::string line = "line " + std::to_string(i) + "\r\n";
    a += line;
    b += i % 10 == 0 ? "changed\r\n" : line;
  }
  const std::string pathA = inputs.Write("a.txt", a), pathB = inputs.Write("b.txt", b);
  const std::string settings = inputs.Write("s.ini", "[FILES]\r\nFILE_WIN=3\r\n");

  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir out;
    if (signal == SIGKILL && !OffersUnnamedFiles(out.path()))
      GTEST_SKIP() << "no unnamed temporary files here; the next write removes what is left";
    const std::string result = out.Write("Result.txt", "previous result");
    const pid_t pid = StartBatch({"--settings", settings, "--output", result, pathA, pathB});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!WritesInto(pid, out.path()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_EQ(::kill(pid, signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (signal == SIGKILL) {
      EXPECT_TRUE(WIFSIGNALED(status));
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 2);
    }
    EXPECT_EQ(Listing(out.path()), std::vector<std::string>{"Result.txt"});
    EXPECT_EQ(ReadAll(result), "previous result");
  }
}

// Special files as the result: /dev/null keeps just the exit status and a FIFO
// gets the result for the program reading it; both stay what they are.
TEST(Batch, WritesTheResultIntoSpecialFiles) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "x\r\n"), b = dir.Write("b.txt", "y\r\n");
  const std::string settings = WritePlainSettings(dir);
  if (::geteuid() != 0) {  // as root, a fault here would replace the system's /dev/null
    const BatchRun run = RunBatch({"--settings", settings, "--output", "/dev/null", a, b}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
  }
  const std::string fifo = dir.file("fifo");
  WaitingReader reader(fifo, S_IFIFO);
  const BatchRun run = RunBatch({"--settings", settings, "--output", fifo, a, b}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(reader.Finish(), "   1|x\t\t|-- Modify --|\t\ty\r\n" + std::string(94, '-') +
                                 "\r---------------------------------------- End Of File "
                                 "-----------------------------------------\r" +
                                 std::string(94, '-') + "\r\n");
  EXPECT_TRUE(IsFileType(fifo, S_IFIFO));
}

// The settings can come through a pipe, as the files can.
TEST(Batch, ReadsSettingsAndFilesFromPipes) {
  TempDir dir;
  const std::string settings = dir.file("settings");
  const std::string fileA = dir.file("a");
  // A writer waiting on each FIFO, as a program feeding it would.
  auto feed = [](const std::string& fifo, const std::string& bytes) {
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    return std::async(std::launch::async, [fifo, bytes] {
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
      const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
      ::close(fd);
      return ok;
    });
  };
  auto settingsFed = feed(settings, "[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\n");
  auto fileFed = feed(fileA, "x\r\n");
  const std::string b = dir.Write("b.txt", "x\r\n");
  const BatchRun run = RunBatch({"--settings", settings, "--output", "-", fileA, b}, dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("x\t\t|            |\t\tx\r\n")) << run.out;
  // A writer the command never read from is let go.
  const std::pair<std::string, std::future<bool>*> writers[] = {{settings, &settingsFed},
                                                                {fileA, &fileFed}};
  for (const auto& [fifo, fed] : writers) {
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_TRUE(fed->get());
    ::close(reader);
  }
}

}  // namespace
