// Where the running program's file lives.
#pragma once

#include <string>

// The folder of the running program's file, without a trailing separator
// ("/opt/pairlet/bin"; "C:\Pairlet" on Windows), or "." when it cannot be
// told.
std::string ExecutableDir();
