// Running a program of the build the way a user's shell would, for tests that
// check what it prints and the status it exits with. One implementation per
// system, chosen by the build.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;  // the exit status, or -1 when it did not exit normally
  std::string out, err;
};

// Runs program with args (each passed as one argument, never split) and
// nothing on its standard input, in folder workDir (the current folder when
// empty), and waits for it. Standard output and error are caught in the files
// outPath and errPath, read back and removed.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workDir, const std::string& outPath,
                      const std::string& errPath);
