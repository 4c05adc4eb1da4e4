// Facts about files that the program shows and acts on.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// The existence test: the name of the regular file at path, as the file system
// stores it (the path's last component), or the empty text when no regular
// file is there. Wildcards are not expanded: a name holding "*" or "?" is
// found only when a file of exactly that name exists.
std::string FindFileName(const std::string& path);

// True when a regular file exists at path.
bool FileExists(const std::string& path);

// True when a directory exists at path.
bool DirectoryExists(const std::string& path);

// Size in bytes, or nothing when the file cannot be examined.
std::optional<std::uint64_t> FileSize(const std::string& path);

// Last-write time, or nothing when the file cannot be examined.
std::optional<std::time_t> FileWriteTime(const std::string& path);

// A time as the Japanese system's short date and time of day, in local time:
// "yyyy/MM/dd H:mm:ss" ("2026/12/12 9:05:03").
std::string FormatStamp(std::time_t t);

// The folder part of a path with its trailing "/" ("" for a bare name), and
// the name part after the last "/"; together they make the path again.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
