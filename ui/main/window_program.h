// The start of the window program: the application's name, icon,
// translations, fonts, message boxes and help window, then the main window
// built from what start-up found.
#pragma once

#include <QStringList>

#include "run/startup.h"

class QApplication;
class MainWindow;

// Prepares app for the program's windows.
void SetUpWindowProgram(QApplication& app);

// Shows the settings file's message start-up left, if any, then creates and
// shows the main window with what start-up found; it deletes
// itself when closed. Files from the command line (a file manager's "open
// with", the desktop entry) take the route of a path typed into the boxes:
// the first into box A, the second into box B.
// Labels (the command line's -L) name those files, first A, then B.
MainWindow* ShowMainWindow(StartUpResult start, const QStringList& files = {},
                           const QStringList& labels = {});
