// The batch command and what only POSIX systems have: signals, FIFOs,
// /dev/null, /proc.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

#include "batch_run.h"
#include "support/posix/waiting_reader.h"
#include "support/system_fixtures.h"

namespace {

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

// A writer that opens its FIFO only some time after the command has started,
// as a slow producer would: the command waits for it rather than taking the
// pipe that nobody writes to yet for an empty file. (Should the command be
// slower to start than the writer, the test still passes: it can only miss
// the fault, never invent one.)
TEST(Batch, WaitsForTheWriterOfAPipe) {
  TempDir dir;
  const std::string fifo = dir.file("late");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto fed = std::async(std::launch::async, [fifo] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    const std::string bytes = "x\r\ny\r\n";
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return ok;
  });
  const std::string b = dir.Write("b.txt", "x\r\ny\r\n");
  const BatchRun run =
      RunBatch({"--settings", WritePlainSettings(dir), "--output", "-", fifo, b}, dir);
  const int release = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // had it not
  EXPECT_TRUE(fed.get());
  ::close(release);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
}

}  // namespace

// A read the system refuses in the middle of the run is told with the file
// and the system's reason, in the message's language, and no result file is
// written. Reading /proc/self/mem from its start is refused with EIO (the
// page at address 0 is never mapped), though the file opens as a regular one.
TEST(Batch, AReadErrorDuringTheRunKeepsItsReason) {
  TempDir dir;
  const std::string other = dir.Write("b.txt", "abc\r\n");
  const std::string result = dir.file("result.txt");
  struct Case {
    std::vector<std::string> files;
    const char* lang;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{"/proc/self/mem", other}, "C",
       "pairlet-batch: cannot read the comparison file '/proc/self/mem': " + std::string(strerror(EIO)) +
           "; no result file was written\n"},
      {{other, "/proc/self/mem"}, "ja_JP.UTF-8",
       "pairlet-batch: 対象ファイル「/proc/self/mem」を読み込めません: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files[0] + " " + c.lang);
    ScopedEnvironment lang("LC_ALL", c.lang);
    const BatchRun run = RunBatch({"--output", result, c.files[0], c.files[1]}, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with(c.expected)) << run.err;
    EXPECT_FALSE(std::filesystem::exists(PathOf(result)));
  }
}
