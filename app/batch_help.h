// The texts of pairlet-batch --help and of its usage errors.
#pragma once

#include <string>

// The usage line and where to read more, after a usage error's message.
std::string BatchUsageError(bool japanese);

// The whole of --help.
std::string BatchHelp(bool japanese);
