// The desktop's file associations (on Linux the shared MIME database, desktop
// entries and mimeapps.list, read through GIO; on Windows the registry, read
// through the shell): which program opens a file, and opening a file with it.
#pragma once

#include <string>

enum class AssociationStatus {
  Ok,              // found, or handed over
  OutOfMemory,     // the system lacked memory or resources
  FileMissing,     // no file at the path
  FolderMissing,   // the folder of the path does not exist
  AccessDenied,    // the file or its folder cannot be read
  ProgramMissing,  // a default is named for the type, but its program is not there
  NoApplication,   // no program is associated with the file's type
  BadFormat,       // the associated program is not a valid program file
  Failed,          // any other failure
};

struct AssociatedProgram {
  AssociationStatus status = AssociationStatus::Failed;
  std::string executable;  // full path of the program when status is Ok
};

// None of these ever picks Pairlet itself (its desktop entry, or a program
// named pairlet): a comparison tool opens two files, so it is passed over as
// if the desktop did not name it, and the next application the desktop
// recommends for the type takes its place.

// The program of the default application for the file at path. An
// application that names only a command is resolved through PATH. A program
// that runs in a terminal (Terminal=true on Linux) is given like any other:
// StartProgramWithFile starts it in one.
AssociatedProgram FindAssociatedProgram(const std::string& path);

// The program of the desktop's application for plain text files (on Linux
// text/plain, on Windows .txt), whether or not any such file exists: the
// default one, else the first one the desktop recommends.
AssociatedProgram FindPlainTextProgram();

// Hands the file at path to its default application and returns without
// waiting for it. On Linux an application that runs in a terminal is started
// in one, as the desktop's file manager starts it; where no terminal can be
// found it is passed over for the next application the desktop recommends,
// and when that leaves none the answer is ProgramMissing: the association
// lacks the program that would show the file.
AssociationStatus OpenWithDefaultApplication(const std::string& path);

// Starts the program file at program with file as its one argument, without
// a shell, and returns without waiting for it. On Linux a program that the
// desktop knows only as one that runs in a terminal (every desktop entry that
// starts it says Terminal=true, as vim's does) is started in a terminal
// window, since on its own it would have nothing to show itself in; the
// answer is ProgramMissing when no terminal can be found. Windows gives a
// console program a console of its own. Ok, or Failed when the program could
// not be started (no such file, or a file that is not a program).
AssociationStatus StartProgramWithFile(const std::string& program, const std::string& file);
