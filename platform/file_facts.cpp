#include "platform/file_facts.h"

#include "platform/path_separator.h"

std::string FolderOf(const std::string& path) {
  const auto separator = path.find_last_of(kPathSeparators);
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string NameOf(const std::string& path) {
  const auto separator = path.find_last_of(kPathSeparators);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}
