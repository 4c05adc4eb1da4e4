/*
 * The POSIX answers to the fixture questions: each set-up can be made here, except that permission
 * bits do not hold back root. Error codes are the errno values themselves.
 */
#include "support/system_fixtures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

bool HasPermissionBits() { return true; }

const char* WhyNoPermissionBits() {
  // The effective user is asked, because that user decides whether permission bits apply.
  return ::geteuid() == 0 ? "permission bits do not stop root" : nullptr;
}

const char* WhyNoReadOnlyFiles() { return WhyNoPermissionBits(); }

const char* WhyNoFifos() { return nullptr; }

const char* WhyNoSymlinks() { return nullptr; }

const char* WhyNoRawFileNames() { return nullptr; }

const char* WhyNoXdgPlaces() { return nullptr; }

void SetMode(const std::string& path, unsigned mode) {
  ::chmod(path.c_str(), static_cast<mode_t>(mode));
}

unsigned ModeOf(const std::string& path) {
  struct stat st;
  // The mask 07777 keeps the permission, set-id and sticky bits and drops the file type. A path
  // that cannot be stat'ed reads as 0.
  return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0;
}

std::vector<std::string> CharacterDevices() { return {"/dev/zero", "/dev/urandom"}; }

std::vector<std::string> EmptyDevices() { return {"/dev/null"}; }

int SystemErrorCode(int posixErrno) { return posixErrno; }

// Mode 0600: only the owner may read and write.
bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

bool MakeSymlink(const std::string& target, const std::string& link) {
  return ::symlink(target.c_str(), link.c_str()) == 0;
}

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  // The last argument 1 makes setenv overwrite a value that is already set.
  if (value)
    ::setenv(name.c_str(), value->c_str(), 1);
  else
    ::unsetenv(name.c_str());
}
