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

// True when standard output is a terminal (on Windows a console), not a
// file, a pipe or a device.
bool StandardOutputIsTerminal();

// The name of the encoding a terminal shows the bytes written to it in: the
// codeset of the locale's character type (LC_ALL, LC_CTYPE, LANG), or, for a
// locale this system lacks, the codeset its name gives ("UTF-8" of
// "ja_JP.UTF-8"); on Windows the console's output code page ("utf-8" for
// 65001, "cp932" for 932, "cp" and the number for any other). Empty when
// nothing says.
std::string TerminalCodeset();

// Write UTF-8 text to standard output and standard error. A Windows console
// gets it as characters, whatever its code page; anywhere else the bytes go
// as they are. A Windows window program, which has no standard streams when
// started from a command prompt, writes to that prompt's console.
void WriteToStandardOutput(std::string_view utf8);
void WriteToStandardError(std::string_view utf8);
