/*
 * Gives the running executable's folder from /proc/self/exe, dropping the separator FolderOf
 * leaves at its end, or "." when unknown.
 */
#include "platform/program_folder.h"

#include <unistd.h>

#include <climits>

#include "platform/file_facts.h"

std::string ExecutableDir() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  const std::string folder = FolderOf(std::string(buf, static_cast<std::size_t>(n)));
  if (folder.empty()) return ".";
  return folder.substr(0, folder.size() - 1);
}
