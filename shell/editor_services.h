// Finding and starting the editor, opening a file with the program the
// desktop associates with it, and showing the help file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The full path of the program associated with the settings file in settingsDir,
// or a text that says why there is none (the settings file or settingsDir is
// missing, no program is associated, any other failure). Callers store the
// text as they would a path.
std::string FindTextEditor(const std::string& settingsDir);

// The same lookup for any file.
std::string FindEditorForFile(const std::string& path);

// Opens path with its default application without waiting: 0 handed over,
// 2 no file, 3 no folder, 5 access denied, 6 the associated program is
// missing, 7 no application for the type, 8 any other failure.
std::int16_t OpenWithAssociation(const std::string& path);

// Starts showPath with outPath as its one argument, without a shell and
// without splitting either at blanks, and does not wait. Returns false when
// the program could not be started (no such file, or a file that is not a
// program).
bool StartEditor(const std::string& showPath, const std::string& outPath);

// Shows the help file at helpPath for owner (the asking window). The window
// program puts its help window behind it; without one the file is opened by
// association.
using HelpViewer = std::function<void(void* owner, const std::string& helpPath)>;
void SetHelpViewer(HelpViewer viewer);
void ShowHelp(void* owner, const std::string& helpPath);
