// What a command-line program gets from its terminal and gives back to it:
// its arguments and its standard streams.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_marks.h"

// The program's arguments as UTF-8, argv[0] first. (Windows hands main() the
// arguments in the ANSI code page; they are read again from the wide command
// line there.)
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Lets bytes through standard output and standard error unchanged: Windows
// would otherwise write CR LF for every LF.
void UseBinaryStandardStreams();

// True when standard output (standard error) is a terminal (on Windows a
// console), not a file, a pipe or a device.
bool StandardOutputIsTerminal();
bool StandardErrorIsTerminal();

// The name of the encoding a terminal shows the bytes written to it in: the
// codeset of the locale's character type (LC_ALL, LC_CTYPE, LANG), or, for a
// locale this system lacks, the codeset its name gives ("UTF-8" of
// "ja_JP.UTF-8"); on Windows the console's output code page ("utf-8" for
// 65001, "cp932" for 932, "cp" and the number for any other). Empty when
// nothing says.
std::string TerminalCodeset();

// Write UTF-8 text to standard output and standard error. A Windows console
// gets it as characters, whatever its code page; anywhere else the bytes go
// as they are. A Windows window program, which has no standard streams when
// started from a command prompt, writes to that prompt's console. Returns 0
// once all of it is written, else the system's error code (errno; on Windows
// a GetLastError() value), as for a full disk or a terminal that is gone.
int WriteToStandardOutput(std::string_view utf8);
int WriteToStandardError(std::string_view utf8);

// Standard input as a file that the file functions open by its path, for a
// file named "-" on a command line: on POSIX systems /dev/stdin; on Windows,
// which has no such name, the file redirected into it, or a copy of what a
// pipe brings (read to its end here, kept in a temporary file that goes with
// this object and that the system removes should the program be killed).
class StandardInputFile {
 public:
  StandardInputFile();
  ~StandardInputFile();
  StandardInputFile(const StandardInputFile&) = delete;
  StandardInputFile& operator=(const StandardInputFile&) = delete;

  // Empty when standard input is neither a file nor a pipe (a terminal, a
  // device) or is not open.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  void* copy_ = nullptr;  // Windows: the handle that keeps the copy
};

// A result on its way to a terminal: bytes written to descriptor() reach
// standard output with the controls that could steer the terminal shown as
// marks (ControlMarker), through a pipe that a thread of its own reads.
// Nothing passes until Start() says how the bytes are to be read, which
// the writer knows once the result's encoding is decided.
class TerminalGuard {
 public:
  TerminalGuard();
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // The descriptor to write to; -1 when no pipe could be made.
  int descriptor() const { return writeEnd_; }
  // Starts passing the bytes on, read as `bytes` says. Once only.
  void Start(TerminalBytes bytes);
  // Closes the descriptor and waits until all that was written to it has
  // reached standard output. Returns 0, or the system's error code of the
  // first write to standard output that failed (what came after it was
  // dropped, so that the writer never waits on a terminal that is gone).
  int Finish();

 private:
  struct Passer;
  int writeEnd_ = -1;
  int readEnd_ = -1;
  std::unique_ptr<Passer> passer_;
};
