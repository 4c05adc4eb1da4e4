// Set-ups that tests make in the file system and the process environment and
// that depend on the operating system; one implementation per system, chosen
// by the build. Each Why... function gives the reason to skip a test that
// needs the set-up, or nullptr when it can be made here.
#pragma once

#include <optional>
#include <string>
#include <vector>

// True where files carry POSIX permission bits that a replaced file keeps.
bool HasPermissionBits();

// Tests of unreadable and read-only files made with POSIX permission bits
// (which do not stop root).
const char* WhyNoPermissionBits();

// Tests of files marked read-only: on POSIX through the permission bits
// (which do not stop root), on Windows through the read-only attribute.
const char* WhyNoReadOnlyFiles();

// Tests that make a named pipe (FIFO) in the file system.
const char* WhyNoFifos();

// Tests that make a symbolic link.
const char* WhyNoSymlinks();

// Tests of file names that hold bytes that are not UTF-8, or "?" and "*".
const char* WhyNoRawFileNames();

// Tests of an installed program's places in the user's XDG folders and the
// installed data folder (platform/app_places.h).
const char* WhyNoXdgPlaces();

// Sets and reads the permission bits of the file or folder at path. Windows
// keeps only whether the owner may write (the read-only attribute), and reads
// as 0.
void SetMode(const std::string& path, unsigned mode);
unsigned ModeOf(const std::string& path);

// Paths of character devices that reading must refuse (one would never end
// where the system has one).
std::vector<std::string> CharacterDevices();

// The names of the system's empty device, which is read as an empty file.
std::vector<std::string> EmptyDevices();

// The code the file functions report (FileError::code) for the trouble that
// POSIX names posixErrno: the same number on POSIX, on Windows the
// GetLastError() value of that trouble.
int SystemErrorCode(int posixErrno);

// Makes a FIFO at path; false when it could not be made.
bool MakeFifo(const std::string& path);

// Makes a symbolic link at link that leads to target; false when it could not
// be made.
bool MakeSymlink(const std::string& target, const std::string& link);

// Sets the environment variable name to value, or removes it for nothing.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);

// Sets the environment variable name to value (or removes it, for nothing)
// until the end of the scope, when its old value comes back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};
