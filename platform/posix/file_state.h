// A file's state (platform/file_facts.h) from what stat(2) tells of it, for
// the file backends that check that a file stayed as it was while read.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/file_facts.h"

FileState StateOf(const struct stat& st);

// The state of the open file fd; nothing when fstat fails.
std::optional<FileState> StateOfOpen(int fd);
