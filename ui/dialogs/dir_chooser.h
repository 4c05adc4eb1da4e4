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

// What a window calls to choose a folder: ShowDirChooser, or a test's
// scripted answer in its place.
using DirChooser = std::function<std::optional<std::string>(QWidget*)>;
