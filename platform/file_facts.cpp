/*
 * Splits paths into folder and name, formats write times, and compares file states taken at two
 * moments.
 */
#include "platform/file_facts.h"

#include <cstdio>

#include "platform/local_time.h"
#include "platform/path_separator.h"

// The folder keeps its separator: "a/b.txt" gives "a/" here and "b.txt" from NameOf; a bare name
// gives an empty folder.
std::string FolderOf(const std::string& path) {
  const auto separator = path.find_last_of(kPathSeparators);
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string NameOf(const std::string& path) {
  const auto separator = path.find_last_of(kPathSeparators);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FormatStamp(std::time_t t) {
  const std::tm tm = LocalTime(t);
  char buf[64];
  // tm_year counts from 1900 and tm_mon from 0; the hour has no leading zero, so 9:05:03.
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

bool Unchanged(const FileState& before, const FileState& now) {
  if (before.kind != now.kind) return false;
  // Only regular files are compared field by field; two states of the same other kind always count
  // as unchanged.
  if (before.kind != FileState::Kind::Regular) return true;
  return before.device == now.device && before.file == now.file && before.size == now.size &&
         before.writeTime == now.writeTime && before.writeTimeNanos == now.writeTimeNanos;
}

// With sizeIsLength false, as for /proc files, any byte count passes.
bool ReadAsLong(const FileState& opened, std::uint64_t bytesRead) {
  return opened.kind != FileState::Kind::Regular || !opened.sizeIsLength ||
         bytesRead == opened.size;
}
