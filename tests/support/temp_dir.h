// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name, with the system's separator between folders
  std::string file(std::string_view name) const;
  // Writes bytes to the file name in this folder and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::string path_;
};

// The whole content of a file ("" when it cannot be read).
std::string ReadAll(const std::string& path);

// The path of a UTF-8 text (how the program holds paths), for the standard
// library's file functions, which would read a plain text in the system's
// code page on Windows.
std::filesystem::path PathOf(const std::string& utf8);
// path with the system's own separators ("\" on Windows), as programs that
// are handed a file by the system see it.
std::string NativePath(const std::string& path);
// The names in a folder, sorted: to see that no temporary file is left behind.
std::vector<std::string> Listing(const std::string& dir);
