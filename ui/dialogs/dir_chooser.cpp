/*
 * Runs the chooser modally and answers its open folder with native separators, or nothing unless
 * it was accepted.
 */
#include "ui/dialogs/dir_chooser.h"

#include <QDialog>
#include <QDir>
#include <optional>

#include "ui/dialogs/dir_chooser_window.h"

std::optional<std::string> ShowDirChooser(QWidget* parent) {
  DirChooserWindow chooser(parent);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return QDir::toNativeSeparators(chooser.OpenFolder()).toStdString();
}
