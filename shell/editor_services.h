// Finding and starting the editor, opening a file with the program the
// desktop associates with it, and showing the help file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/app_places.h"

// The full path of the editor to offer, or a text that says why there is none
// (the settings file or its folder is missing, no program is associated, any
// other failure). Callers store the text as they would a path.
// A copy beside its program asks for the program associated with its
// settings file, which must exist. An installed program asks for the
// desktop's application for text files, the type of the settings file,
// whether or not that file exists yet. Neither ever gives Pairlet itself.
std::string FindTextEditor(const AppPlaces& places);

// The lookup for the program associated with any existing file.
std::string FindEditorForFile(const std::string& path);

// Opens path with its default application without waiting: 0 handed over,
// 1 out of memory or resources, 2 no file, 3 no folder, 4 the program is not a
// valid program file, 5 access denied, 6 the associated program is missing,
// 7 no application for the type, 8 any other failure. (1 and 4 occur on
// Windows only.)
std::int16_t OpenWithAssociation(const std::string& path);

// Starts showPath with outPath as its one argument, without a shell and
// without splitting either at blanks, and does not wait. A program that the
// desktop knows only as a terminal program (vim, say) is started in a
// terminal window. Returns false when the program could not be started (no
// such file, a file that is not a program, or a terminal program where no
// terminal can be found).
bool StartEditor(const std::string& showPath, const std::string& outPath);

// Shows the help file at helpPath for owner (the asking window). The window
// program puts its help window behind it; without one the file is opened by
// association.
using HelpViewer = std::function<void(void* owner, const std::string& helpPath)>;
void SetHelpViewer(HelpViewer viewer);
void ShowHelp(void* owner, const std::string& helpPath);
