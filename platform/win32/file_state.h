// A file's state (platform/file_facts.h) from what Windows tells of an open
// handle, for the file backends that check that a file stayed as it was
// while read.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/file_facts.h"

// The state of the open file h; nothing when it cannot be examined.
std::optional<FileState> StateOfOpen(HANDLE h);
