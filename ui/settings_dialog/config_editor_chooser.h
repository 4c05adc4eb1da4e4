// The open-file dialog of the settings dialog, for naming the editor program.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

// Asks for an existing file, starting in startDir; the chosen file's full
// path, or nothing when the dialog was cancelled or failed.
std::optional<std::string> ChooseEditorFile(QWidget* parent, const std::string& startDir);

// What a window calls to choose the editor: ChooseEditorFile, or a test's
// scripted answer in its place.
using EditorChooser = std::function<std::optional<std::string>(QWidget*, const std::string&)>;
