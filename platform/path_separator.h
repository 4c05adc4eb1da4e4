// The character between the folders of a path: "/" here, "\" on Windows,
// where "/" separates as well.
#pragma once

#include <string>
#include <string_view>

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
inline constexpr std::string_view kPathSeparators = "\\/";
#else
inline constexpr char kPathSeparator = '/';
inline constexpr std::string_view kPathSeparators = "/";
#endif

// name inside folder: joined by "/" unless folder is empty or already ends
// with a separator ("/" also on Windows, which takes it as well).
inline std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && kPathSeparators.find(path.back()) == std::string_view::npos) path += '/';
  path += name;
  return path;
}
