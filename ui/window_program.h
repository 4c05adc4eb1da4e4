// The start of the window program: the application's name, icon,
// translations, fonts, message boxes and help window, then the start-up that
// shows the main window.
#pragma once

class QApplication;

// Prepares app for the program's windows.
void SetUpWindowProgram(QApplication& app);

// Runs the start-up from the executable's directory; it creates and shows
// the main window.
void StartMainWindow();
