// The start of the window program: the application's name, icon,
// translations, fonts, message boxes and help window, then the start-up that
// shows the main window.
#pragma once

#include <QStringList>

class QApplication;

// Prepares app for the program's windows.
void SetUpWindowProgram(QApplication& app);

// Runs the start-up from the executable's directory; it creates and shows
// the main window. Files from the command line (a file manager's "open with",
// the desktop entry) take the route of a path typed into the boxes: the first
// into box A, the second into box B.
void StartMainWindow(const QStringList& files = {});
