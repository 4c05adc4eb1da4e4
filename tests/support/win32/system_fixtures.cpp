/*
 * Gives the Windows answers to the tests' questions about the system: which POSIX features are
 * absent and why, how a POSIX mode comes down to the read-only attribute, which names are devices,
 * and how an errno maps to a Windows error code. The features that are absent come back as false
 * or with a reason string.
 */
#include "support/system_fixtures.h"

#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "platform/win32/wide_text.h"

bool HasPermissionBits() { return false; }

const char* WhyNoPermissionBits() {
  return "Windows has no POSIX permission bits: read-only is an attribute, and access is ACLs";
}

// Returning null means read-only files are available here, unlike the features above.
const char* WhyNoReadOnlyFiles() { return nullptr; }

const char* WhyNoFifos() { return "Windows has no named pipes in the file system"; }

const char* WhyNoSymlinks() {
  return "symbolic links need a privilege on Windows that ordinary users lack";
}

const char* WhyNoRawFileNames() {
  return "Windows file names are Unicode and hold no \"?\" or \"*\"";
}

const char* WhyNoXdgPlaces() {
  return "an installed program keeps its files in the known folders on Windows, not XDG ones";
}

// Windows keeps one bit of these: a file without the owner's write permission
// is read-only.
void SetMode(const std::string& path, unsigned mode) {
  ::_wchmod(win32::Widen(path).c_str(), (mode & 0200) ? _S_IREAD | _S_IWRITE : _S_IREAD);
}

// This is always 0, which fits HasPermissionBits() being false.
unsigned ModeOf(const std::string&) { return 0; }

std::vector<std::string> CharacterDevices() { return {"CON"}; }

// These are different spellings of the null device, including the POSIX one.
std::vector<std::string> EmptyDevices() { return {"NUL", "nul", "\\\\.\\NUL", "//./Nul", "/dev/null"}; }

// For example, ENOTDIR gives ERROR_PATH_NOT_FOUND, the same as ENOENT. Any errno not listed comes
// back unchanged.
int SystemErrorCode(int posixErrno) {
  switch (posixErrno) {
    case EACCES:
      return ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:  // a file where a folder of the path should be
      return ERROR_PATH_NOT_FOUND;
    case ENOSPC:
      return ERROR_DISK_FULL;
    default:
      return posixErrno;
  }
}

bool MakeFifo(const std::string&) { return false; }

bool MakeSymlink(const std::string&, const std::string&) { return false; }

// A missing value is passed as the empty string, which removes the variable.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  // An empty value removes the variable on Windows.
  ::_putenv_s(name.c_str(), value ? value->c_str() : "");
}
