/*
 * Each marker is the watched file's path plus a fixed suffix, and WaitForFile polls for one to
 * appear.
 */
#include "support/desktop_sandbox.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/temp_dir.h"

std::string OpenedMarker(const std::string& file) { return file + ".opened"; }

std::string TerminalMarker(const std::string& file) { return file + ".terminal"; }

std::string WaitForFile(const std::string& path) {
  // 600 tries of 50 ms give the half-minute bound; a file that never appears reads as "".
  for (int i = 0; i < 600; ++i) {
    if (std::filesystem::exists(PathOf(path))) return ReadAll(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}
