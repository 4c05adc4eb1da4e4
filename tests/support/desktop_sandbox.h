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
#pragma once

#include <string>

struct DesktopSandbox {
  std::string root;    // a temporary folder of the sandbox
  std::string editor;  // full path of the editor program
};

const DesktopSandbox& UseDesktopSandbox();

// The editor, run on file, writes its argument count and then each argument
// on a line of its own into this file.
std::string OpenedMarker(const std::string& file);

// Polls for the file at path for up to half a minute and returns its
// content, or "" when it never appeared.
std::string WaitForFile(const std::string& path);
