// The directory chooser frm_Dir. It opens on the process's current folder
// and, on OK, leaves the folder it has open in ChooserPath.
#pragma once

#include <functional>

class QWidget;

// Shows the chooser modally; true when the user pressed OK (ChooserPath then
// holds the chosen folder), false on Cancel (ChooserPath unchanged).
bool ShowDirChooser(QWidget* parent);

// Tests put a scripted chooser in place of the window; an empty function
// restores the real one.
void SetDirChooserForTests(std::function<bool(QWidget*)> chooser);
