#include "ui/dialogs/dir_chooser.h"

#include <QDialog>
#include <QDir>
#include <optional>

#include "ui/dialogs/dir_chooser_window.h"

namespace {

DirChooser& Substitute() {
  static DirChooser chooser;
  return chooser;
}

}  // namespace

std::optional<std::string> ShowDirChooser(QWidget* parent) {
  if (Substitute()) return Substitute()(parent);
  DirChooserWindow chooser(parent);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return QDir::toNativeSeparators(chooser.OpenFolder()).toStdString();
}

void SetDirChooserForTests(DirChooser chooser) {
  Substitute() = std::move(chooser);
}
