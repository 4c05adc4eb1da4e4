// File facts through stat(2).
#include "platform/file_facts.h"

#include <sys/stat.h>

#include "platform/empty_device.h"
#include "platform/local_time.h"
#include "platform/posix/file_state.h"

namespace {
// False for an empty path without calling stat; stat follows symbolic links, so every check below
// sees what a link leads to.
bool StatPath(const std::string& path, struct stat& st) {
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}
}  // namespace

std::string FindFileName(const std::string& path) {
  // The path is taken literally: "*" and "?" are ordinary characters of a
  // file name here, never patterns.
  return FileExists(path) ? NameOf(path) : std::string();
}

bool FileExists(const std::string& path) {
  // The empty device counts as an existing file before any stat, and the functions below answer
  // for it likewise, with size 0 and EmptyDeviceState.
  if (IsEmptyDevice(path)) return true;
  struct stat st;
  return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  if (IsEmptyDevice(path)) return 0;
  struct stat st;
  if (!StatPath(path, st)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::time_t> FileWriteTime(const std::string& path) {
  if (IsEmptyDevice(path)) return EmptyDeviceState().writeTime;
  struct stat st;
  if (!StatPath(path, st)) return std::nullopt;
  return st.st_mtime;
}

std::optional<FileState> FileStateOf(const std::string& path) {
  if (IsEmptyDevice(path)) return EmptyDeviceState();
  struct stat st;
  if (!StatPath(path, st)) return std::nullopt;
  return StateOf(st);
}

std::tm LocalTime(std::time_t t) {
  std::tm tm{};
  // localtime_r fills this caller-owned tm instead of localtime's shared static one, so calls from
  // several threads do not overwrite each other.
  localtime_r(&t, &tm);
  return tm;
}
