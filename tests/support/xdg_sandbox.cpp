/*
 * Builds, once per process, a private XDG desktop in a temporary folder and points the XDG
 * variables and PATH at it. It also gives helpers to find and await the marker file that the
 * editor script writes. The first call to UseXdgSandbox creates everything; later calls return the
 * same paths, and the folder lasts until the process exits.
 */
#include "support/xdg_sandbox.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "support/temp_dir.h"

namespace {

// Creates the missing parent folders first. Binary mode writes the text byte for byte, with no
// newline conversion.
void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The sandbox lives as long as the test process.
struct Sandbox {
  TempDir dir;
  XdgSandbox paths;

  Sandbox() {
    const std::string root = dir.path();
    paths.root = root;
    // The editor script lives in root/bin, which is put at the front of PATH below. That is how
    // the bare command in the desktop entry's Exec line finds it.
    paths.editor = root + "/bin/pairlet-test-editor";

    // The marker is written under a name of its own process and renamed, so
    // a reader never sees half of it, even when two editors open one file.
    WriteText(paths.editor,
              "#!/bin/sh\n"
              "printf '%s\\n' \"$#\" \"$@\" > \"$1.opened.$$\"\n"
              "mv \"$1.opened.$$\" \"$1.opened\"\n");
    ::chmod(paths.editor.c_str(), 0755);

    WriteText(root + "/data/mime/globs2",
              "50:text/plain:*.txt\n"
              "50:text/plain:*.ini\n"
              "50:text/html:*.html\n"
              "50:application/x-pairlet-ghost:*.ghost\n"
              "50:application/x-pairlet-none:*.none\n");
    WriteText(root + "/data/applications/pairlet-test-editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Test Editor\n"
              "Exec=pairlet-test-editor %f\nMimeType=text/plain;text/html;\n");
    // Exec names a program under root/missing, which is never created, so this type has a default
    // application that cannot start.
    WriteText(root + "/data/applications/pairlet-ghost.desktop",
              "[Desktop Entry]\nType=Application\nName=Ghost\n"
              "Exec=" +
                  root +
                  "/missing/pairlet-ghost %f\n"
                  "MimeType=application/x-pairlet-ghost;\n");
    WriteText(root + "/config/mimeapps.list",
              "[Default Applications]\n"
              "text/plain=pairlet-test-editor.desktop\n"
              "text/html=pairlet-test-editor.desktop\n"
              "application/x-pairlet-ghost=pairlet-ghost.desktop\n");
    // The system folders are empty, so data and config directories installed on the machine play
    // no part in the lookups.
    std::filesystem::create_directories(root + "/system");

    ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (root + "/system").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (root + "/system").c_str(), 1);
    ::unsetenv("XDG_CURRENT_DESKTOP");
    // If PATH is unset, a standard list follows root/bin.
    const char* path = std::getenv("PATH");
    ::setenv("PATH", (root + "/bin:" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
  }
};

}  // namespace

const XdgSandbox& UseXdgSandbox() {
  // This function-local static is built on the first call only, and initialized under the
  // language's guard. The unique_ptr keeps the TempDir until static destruction at exit.
  static const std::unique_ptr<Sandbox> sandbox = std::make_unique<Sandbox>();
  return sandbox->paths;
}

std::string OpenedMarker(const std::string& file) { return file + ".opened"; }

std::string WaitForFile(const std::string& path) {
  // The loop polls 600 times with 50 ms between tries, about 30 seconds in all.
  for (int i = 0; i < 600; ++i) {
    if (std::filesystem::exists(path)) return ReadAll(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // On timeout the result is empty, the same as a file that exists but holds nothing.
  return {};
}
