// Start-up: the program's directory and the places of its files, the editor
// lookup, the help file, the main window and the marks, in that order.
#pragma once

#include <functional>
#include <string>

// Fills the process-wide mark texts.
void InstallMarkTexts();

// Directory of the running executable, without a trailing "/".
std::string ExecutableDir();

// The core part of the main window's load: InfoShownByRun false, the settings
// file read (or created with its message), both SizeText "0".
void LoadMainWindowState();

// Brings the program up from the executable's directory. showMainWindow
// creates and shows the main window, whose load calls LoadMainWindowState
// first.
void Main(const std::function<void()>& showMainWindow);

// The same start-up with appDir as the program's directory.
void StartUpIn(const std::string& appDir, const std::function<void()>& showMainWindow);
