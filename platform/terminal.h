// What a command-line program gets from its terminal and gives back to it:
// its arguments and its standard streams.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program's arguments as UTF-8, argv[0] first. (Windows hands main() the
// arguments in the ANSI code page; they are read again from the wide command
// line there.)
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Lets bytes through standard output and standard error unchanged: Windows
// would otherwise write CR LF for every LF.
void UseBinaryStandardStreams();

// Write UTF-8 text to standard output and standard error. A Windows console
// gets it as characters, whatever its code page; anywhere else the bytes go
// as they are.
void WriteToStandardOutput(std::string_view utf8);
void WriteToStandardError(std::string_view utf8);
