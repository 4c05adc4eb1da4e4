// The one device the programs read: the system's empty file. git names the
// missing side of an added or deleted file /dev/null, on Windows too, where
// the system's own name is NUL; a comparison reads it as a file with no
// bytes. Every other device is still refused by its kind.
#pragma once

#include <string_view>

#include "platform/file_facts.h"

// Whether path names the empty device by one of its names: /dev/null; on
// Windows also NUL and \\.\NUL in any letter case, with either separator.
bool IsEmptyDevice(std::string_view path);
// The same with Windows' names taken or not, whatever the system.
bool IsEmptyDeviceName(std::string_view path, bool windowsNames);

// The state the empty device is given: a regular file of no bytes, written
// at the epoch, that never changes.
FileState EmptyDeviceState();
