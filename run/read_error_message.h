// The message of a file that was opened but could not be read to its end.
#pragma once

#include <string>

#include "platform/message.h"

// Names the file and gives the system's reason for error.
Message ReadErrorMessage(const std::string& path, int error);
