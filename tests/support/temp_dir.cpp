/*
 * Makes a folder with a random name under the system's temporary folder and removes it, with all
 * it holds, when the TempDir goes. Before removing, the owner is given full rights on the folder
 * and its entries. Paths are held as UTF-8 strings and turned into std::filesystem paths through
 * char8_t, so no code page comes in on Windows.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/path_separator.h"

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

namespace {
std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
}  // namespace

TempDir::TempDir() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device random;
  // create_directory returns false when the name exists already, so a clash is tried again with a
  // new number, up to 100 times before throwing.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / ("pairlet-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = Utf8Of(candidate);
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
  // Whatever a test made unreadable or read-only is opened up first, so that
  // it can go (on Windows a read-only file cannot be deleted).
  std::error_code ec;
  const std::filesystem::path root = PathOf(path_);
  // The root comes first, so that its entries can be listed.
  std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  // Each call takes ec, so no failure is thrown out of the destructor.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Links are skipped, because setting permissions on a link would change its target, which may
    // lie outside the folder.
    if (!it->is_symlink(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(root, ec);
}

std::string TempDir::file(std::string_view name) const {
  std::string path = path_ + kPathSeparator + std::string(name);
  // A "/" in name becomes the system's separator, so "a/b" names b in subfolder a on each system.
  // The subfolder is not made here.
  std::replace(path.begin(), path.end(), '/', kPathSeparator);
  return path;
}

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string p = file(name);
  // The file is created or truncated. A failure to open or write is not reported, and the path
  // comes back either way.
  std::ofstream out(PathOf(p), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// make_preferred turns "/" into "\" on Windows and changes nothing on POSIX.
std::string NativePath(const std::string& path) { return Utf8Of(PathOf(path).make_preferred()); }

std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  // directory_iterator leaves out "." and "..". Unlike ReadAll, it throws when dir cannot be
  // listed.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  // Sorting makes the result the same whatever order the system lists the names in.
  std::sort(names.begin(), names.end());
  return names;
}
