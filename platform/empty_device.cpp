/*
 * Recognizes the system's empty device by its names, on Windows also NUL and \\.\NUL, and gives it
 * the state of an empty regular file so that it is read as a file with no bytes.
 */
#include "platform/empty_device.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool IsEmptyDeviceName(std::string_view path, bool windowsNames) {
  if (path == "/dev/null") return true;
  if (!windowsNames) return false;
  if (SameIgnoringCase(path, "NUL")) return true;
  // Only a seven-byte path can be the device form: two separators, a dot, a separator, then NUL in
  // any case, with either slash in each separator place.
  if (path.size() != 7) return false;
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  return separator(path[0]) && separator(path[1]) && path[2] == '.' && separator(path[3]) &&
         SameIgnoringCase(path.substr(4), "NUL");
}

bool IsEmptyDevice(std::string_view path) {
#ifdef _WIN32
  return IsEmptyDeviceName(path, true);
#else
  return IsEmptyDeviceName(path, false);
#endif
}

// Every field but kind keeps its zero default, so two such states always compare Unchanged.
FileState EmptyDeviceState() {
  FileState state;
  state.kind = FileState::Kind::Regular;
  return state;
}
