// Running the batch command with standard streams of the test's choosing: a
// file or device, a pseudo-terminal (in raw mode, so that what arrives is
// what the command wrote), or, for standard input, a pipe the test feeds.
#pragma once

#include <fcntl.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// What a standard stream is: a path to open (read for standard input,
// written from its start for the others), or one of these.
inline const std::string kTerminal = "<terminal>";
inline const std::string kFedPipe = "<pipe>";  // standard input only

struct StreamSetup {
  StreamSetup(std::string inStream, std::string outStream, std::string errStream,
              std::string fedBytes = {})
      : in(std::move(inStream)),
        out(std::move(outStream)),
        err(std::move(errStream)),
        fed(std::move(fedBytes)) {}
  std::string in, out, err;
  std::string fed;  // what the pipe brings, for in == kFedPipe
};

struct StreamRun {
  int status = -1;    // the exit status, or -1 when it did not exit normally
  std::string shown;  // what reached the terminal
};

// Runs program with args and streams as setup says, and waits for it.
// Nothing when a pseudo-terminal was asked for and this system gives none.
inline std::optional<StreamRun> RunWithStreams(const std::vector<std::string>& args,
                                               const StreamSetup& setup,
                                               const std::string& program = PAIRLET_BATCH) {
  const bool wantsTerminal =
      setup.in == kTerminal || setup.out == kTerminal || setup.err == kTerminal;
  int terminal = -1, command = -1;
  if (wantsTerminal) {
    if (::openpty(&terminal, &command, nullptr, nullptr, nullptr) != 0) return std::nullopt;
    termios mode{};
    ::tcgetattr(command, &mode);
    ::cfmakeraw(&mode);  // no LF becomes CR LF on the way
    ::tcsetattr(command, TCSANOW, &mode);
  }
  int feed[2] = {-1, -1};
  if (setup.in == kFedPipe && ::pipe2(feed, O_CLOEXEC) != 0) return std::nullopt;

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string* streams[] = {&setup.in, &setup.out, &setup.err};
  for (int fd = 0; fd < 3; ++fd) {
    const std::string& stream = *streams[fd];
    if (stream == kTerminal)
      posix_spawn_file_actions_adddup2(&actions, command, fd);
    else if (stream == kFedPipe)
      posix_spawn_file_actions_adddup2(&actions, feed[0], fd);
    else
      posix_spawn_file_actions_addopen(&actions, fd, stream.c_str(),
                                       fd == 0 ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  if (terminal >= 0) posix_spawn_file_actions_addclose(&actions, terminal);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (command >= 0) ::close(command);

  std::thread feeder;
  if (feed[0] >= 0) {
    ::close(feed[0]);
    feeder = std::thread([fd = feed[1], bytes = setup.fed] {
      // A command that stops reading ends the feed with EPIPE, not the test
      // with SIGPIPE.
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      std::string_view rest = bytes;
      while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the command stopped reading
        rest.remove_prefix(static_cast<std::size_t>(n));
      }
      ::close(fd);
    });
  }
  StreamRun run;
  if (terminal >= 0) {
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
  }
  int status = 0;
  if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  if (feeder.joinable()) feeder.join();
  return run;
}
