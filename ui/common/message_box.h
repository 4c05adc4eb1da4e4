// Puts Qt message boxes behind ShowMessage.
#pragma once

class QWidget;

// Installs the message box answerer; parent is the window the boxes belong to.
void InstallMessageBoxes(QWidget* parent = nullptr);
