// Starting another program without a shell and without waiting for it.
#pragma once

#include <string>
#include <vector>

// Starts the program file at program with args as its arguments (argv[0] is
// program itself). Nothing is split at blanks or passed through a shell. The
// new process gets a session of its own, so it outlives this one, and it is
// reaped when it ends. Returns 0, or the errno that says why it could not be
// started (ENOENT, EACCES, ENOEXEC for a file that is not a program, ...).
int StartProcess(const std::string& program, const std::vector<std::string>& args);
