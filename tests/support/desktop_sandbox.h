// A desktop of the tests' own, so that association lookups never depend on
// the machine, and a small program that stands in for an editor. One
// implementation per system:
//   - POSIX: a MIME database, desktop entries and a mimeapps.list in a
//     temporary folder that the XDG variables point at, and a shell script as
//     the editor. GIO reads those variables and the desktop files once per
//     process, so UseDesktopSandbox() must run before anything in the test
//     process calls GIO; every test that may reach GIO calls it first thing.
//   - Windows: file types in a registry key of this process that stands in
//     for HKEY_CLASSES_ROOT, and a test program beside the tests as the
//     editor.
//
// File types, by name:
//   *.txt, *.ini   the editor (on POSIX named by command only, so it is
//                  found through PATH)
//   *.html         the editor as well
//   *.ghost        a default application whose program does not exist
//   *.none         a type with no application at all
//   *.pairletonly  Pairlet alone (a program named pairlet; on POSIX through
//                  an "open with" entry a file manager might make)
//   *.claimed      (POSIX) Pairlet's own desktop entry as the default, and
//                  the editor among the recommended applications
//   *.termonly     (POSIX) the terminal editor alone
//   *.termfirst    (POSIX) the terminal editor as the default, and the editor
//                  among the recommended applications
//
// On POSIX the terminal editor is a program that the desktop knows only as
// one that runs in a terminal (Terminal=true); its file has a second name,
// pairlet-test-window-editor, whose entry runs without a terminal (as gvim
// may share vim's file). The editor has an entry that runs it in a terminal
// too, but also one of its own that runs without a terminal. Two stand-in
// terminals, each in a folder of its own for PATH, run the command that
// follows their -e: one named as a terminal GIO knows (xterm), one named as
// Debian's choice (x-terminal-emulator). The sandbox's programs use no
// other program through PATH, so a test may set PATH to the sandbox's
// folders alone.
#pragma once

#include <string>

struct DesktopSandbox {
  std::string root;    // a temporary folder of the sandbox
  std::string editor;  // full path of the editor program
  // POSIX only:
  std::string programs;        // the folder of the editors, for PATH
  std::string terminalEditor;  // full path of the terminal editor
  std::string knownTerminal;   // the folder of the xterm stand-in, for PATH
  std::string systemTerminal;  // the folder of the x-terminal-emulator stand-in
};

const DesktopSandbox& UseDesktopSandbox();

// The editor, run on file, writes its argument count and then each argument
// on a line of its own into this file. The terminal editor does the same
// when it runs in a stand-in terminal, and nothing outside one.
std::string OpenedMarker(const std::string& file);

// (POSIX) A stand-in terminal given file last writes its own name and a line
// end into this file before it starts the command.
std::string TerminalMarker(const std::string& file);

// Polls for the file at path for up to half a minute and returns its
// content, or "" when it never appeared.
std::string WaitForFile(const std::string& path);
