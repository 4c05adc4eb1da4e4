// A desktop of the tests' own, so that association lookups never depend on
// the machine: a MIME database, desktop entries, a mimeapps.list and a small
// script that stands in for an editor, in a temporary folder that the XDG
// variables point at.
//
// GIO reads those variables and the desktop files once per process, so
// UseXdgSandbox() must run before anything in the test process calls GIO;
// every test that may reach GIO calls it first thing.
//
// File types, by name:
//   *.txt, *.ini   text/plain: the editor script (named by command only, so
//                  it is found through PATH)
//   *.html         text/html: the editor script as well
//   *.ghost        a default application whose program does not exist
//   *.none         a type with no application at all
#pragma once

#include <string>

struct XdgSandbox {
  std::string root;    // the temporary folder
  std::string editor;  // full path of the editor script
};

const XdgSandbox& UseXdgSandbox();

// The editor script, run on file, writes its argument count and then each
// argument on a line of its own into this file.
std::string OpenedMarker(const std::string& file);

// Polls for the file at path for up to half a minute and returns its
// content, or "" when it never appeared.
std::string WaitForFile(const std::string& path);
