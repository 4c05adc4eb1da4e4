#include "ui/settings_dialog/config_editor_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QString>

std::optional<std::string> ChooseEditorFile(QWidget* parent, const std::string& startDir) {
  // Programs here carry no ".exe", so every file can also be chosen; the
  // first filter is the executables' one.
  const QString path = QFileDialog::getOpenFileName(
      parent, QString(), QString::fromStdString(startDir),
      QStringLiteral("実行可能ファイル (*.EXE *.exe);;すべてのファイル (*)"));
  if (path.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(path).toStdString();
}
