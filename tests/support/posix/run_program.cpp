/*
 * Starts a program with posix_spawn, its standard input read from /dev/null and its output and
 * error sent to the given files, then waits for it, reads both files back and removes them. The
 * status stays -1 when spawning fails or the child does not exit normally.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>

#include "support/temp_dir.h"

extern char** environ;

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workDir, const std::string& outPath,
                      const std::string& errPath) {
  // argv points into program and args, so those strings must live until the spawn. The list ends
  // with nullptr, as exec expects.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!workDir.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid = 0;
  // The child gets this process's whole environment, so variables a test set with SetEnvironment
  // reach it.
  const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);

  ProgramRun run;
  if (error == 0) {
    int raw = 0;
    // waitpid is retried only when a signal interrupts it.
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  run.out = ReadAll(outPath);
  run.err = ReadAll(errPath);
  std::filesystem::remove(PathOf(outPath));
  std::filesystem::remove(PathOf(errPath));
  return run;
}
