// Why a file could not be read or written, as a message tells it after the
// file's name: the system's words, or ours for what the system did not refuse.
#pragma once

#include <string>

#include "platform/file_io.h"
#include "platform/system_reason.h"

std::string FileErrorReason(const FileError& error, ReasonLanguage language);
