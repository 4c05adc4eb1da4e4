#include "support/system_fixtures.h"

#include <cstdlib>

const char* WhyNoPermissionBits() {
  return "Windows has no POSIX permission bits: read-only is an attribute, and access is ACLs";
}

const char* WhyNoFifos() { return "Windows has no named pipes in the file system"; }

const char* WhyNoSymlinks() {
  return "symbolic links need a privilege on Windows that ordinary users lack";
}

const char* WhyNoXdgDesktop() {
  return "associations come from the registry on Windows, not from an XDG desktop";
}

void SetMode(const std::string&, unsigned) {}

bool MakeFifo(const std::string&) { return false; }

bool MakeSymlink(const std::string&, const std::string&) { return false; }

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  // An empty value removes the variable on Windows.
  ::_putenv_s(name.c_str(), value ? value->c_str() : "");
}
