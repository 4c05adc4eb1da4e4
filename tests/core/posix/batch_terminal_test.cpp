// The batch command with its result on a terminal: a pseudo-terminal in raw
// mode stands for it, so that what arrives is what the command wrote.
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

struct TerminalRun {
  int status = -1;
  std::string shown;  // what reached the terminal
};

// Runs the batch command with args, its standard output a terminal; nothing
// when this system gives no pseudo-terminal.
std::optional<TerminalRun> RunOnTerminal(const std::vector<std::string>& args) {
  int terminal = -1, command = -1;
  if (::openpty(&terminal, &command, nullptr, nullptr, nullptr) != 0) return std::nullopt;
  termios mode{};
  ::tcgetattr(command, &mode);
  ::cfmakeraw(&mode);  // no LF becomes CR LF on the way
  ::tcsetattr(command, TCSANOW, &mode);

  std::vector<char*> argv{const_cast<char*>(PAIRLET_BATCH)};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, command, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, terminal);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, PAIRLET_BATCH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(command);

  TerminalRun run;
  // Read while the command writes; once it has ended and all is read, the
  // terminal reports an error (EIO).
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n > 0)
      run.shown.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  ::close(terminal);
  int status = 0;
  if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  return run;
}

// A result shown on a terminal comes in the terminal's encoding where the
// settings leave it to the program, and with LF line ends where they ask for
// no others; what the options or settings name stays.
TEST(BatchOnTerminal, WritesTheResultAsTheTerminalShowsIt) {
  TempDir dir;
  const std::string cp932 = dir.Write("cp932.txt", "\x94\xe4\x8a\x72\r\nx\r\n");  // 比較
  const std::string plain =
      dir.Write("plain.ini", "[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\n");
  const std::string cp932Out = dir.Write(
      "cp932-out.ini", "[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\nOUT_CODE=1\r\n");
  const std::string mark = "\t\t|            |\t\t";
  const std::string utf8Row = "\xe6\xaf\x94\xe8\xbc\x83" + mark + "\xe6\xaf\x94\xe8\xbc\x83";
  const std::string cp932Row = "\x94\xe4\x8a\x72" + mark + "\x94\xe4\x8a\x72";
  const struct {
    const char* name;
    const char* locale;
    std::string settings;
    std::vector<std::string> options;
    std::string row;        // the first row
    std::string recordEnd;  // what ends it
  } cases[] = {
      {"Utf8Terminal", "C.UTF-8", plain, {}, utf8Row, "\n"},
      {"Utf8TerminalOfAJapaneseLocale", "ja_JP.UTF-8", plain, {}, utf8Row, "\n"},
      // A locale this system may lack is known by its name.
      {"ShiftJisTerminal", "ja_JP.SJIS", plain, {}, cp932Row, "\n"},
      // ASCII can show neither: the result is what a file would get, with LF.
      {"AsciiTerminal", "C", plain, {}, cp932Row, "\n"},
      {"EncodingInTheSettings", "C.UTF-8", cp932Out, {}, cp932Row, "\n"},
      {"EncodingByOption", "C.UTF-8", plain, {"--output-encoding", "cp932"}, cp932Row, "\n"},
      {"LineEndsByOption", "C.UTF-8", plain, {"--output-line-ends", "crlf"}, utf8Row, "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvironment locale("LC_ALL", c.locale);
    std::vector<std::string> args = {"--settings", c.settings, "--output", "-"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {cp932, cp932});
    const std::optional<TerminalRun> run = RunOnTerminal(args);
    if (!run) GTEST_SKIP() << "no pseudo-terminal here";
    EXPECT_EQ(run->status, 0);
    EXPECT_EQ(run->shown.substr(0, c.row.size() + c.recordEnd.size()), c.row + c.recordEnd)
        << testing::PrintToString(run->shown);
    if (c.recordEnd == "\n") {
      EXPECT_EQ(run->shown.find('\r'), std::string::npos);
    }
  }
}

}  // namespace
