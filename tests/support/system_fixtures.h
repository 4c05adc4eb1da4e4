// Set-ups that tests make in the file system and the process environment and
// that depend on the operating system; one implementation per system, chosen
// by the build. Each Why... function gives the reason to skip a test that
// needs the set-up, or nullptr when it can be made here.
#pragma once

#include <optional>
#include <string>

// Tests of unreadable and read-only files made with POSIX permission bits.
const char* WhyNoPermissionBits();

// Tests that make a named pipe (FIFO) in the file system.
const char* WhyNoFifos();

// Tests that make a symbolic link.
const char* WhyNoSymlinks();

// Tests of the desktop's associations against the tests' own XDG desktop
// (support/xdg_sandbox.h).
const char* WhyNoXdgDesktop();

// Sets the mode bits of the file or folder at path (chmod).
void SetMode(const std::string& path, unsigned mode);

// Makes a FIFO at path; false when it could not be made.
bool MakeFifo(const std::string& path);

// Makes a symbolic link at link that leads to target; false when it could not
// be made.
bool MakeSymlink(const std::string& target, const std::string& link);

// Sets the environment variable name to value, or removes it for nothing.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);
