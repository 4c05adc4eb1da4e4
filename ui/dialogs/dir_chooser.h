// The directory chooser frm_Dir. It opens on the process's current folder
// and, on OK, answers the folder it has open.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

// Shows the chooser modally; the chosen folder when the user pressed OK,
// nothing on Cancel.
std::optional<std::string> ShowDirChooser(QWidget* parent);

// Tests put a scripted chooser in place of the window; an empty function
// restores the real one.
using DirChooser = std::function<std::optional<std::string>(QWidget*)>;
void SetDirChooserForTests(DirChooser chooser);
