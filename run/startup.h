// Start-up: the program's directory and the places of its files, the editor
// lookup, then the main window.
#pragma once

#include <functional>
#include <string>

// The core part of the main window's load: the settings file read (or
// created with its message).
void LoadMainWindowState();

// Brings the program up from the executable's directory. showMainWindow
// creates and shows the main window, whose load calls LoadMainWindowState
// first.
void Main(const std::function<void()>& showMainWindow);

// The same start-up with appDir as the program's directory.
void StartUpIn(const std::string& appDir, const std::function<void()>& showMainWindow);
