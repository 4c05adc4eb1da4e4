#include "ui/common/app_icon.h"

#include <QDirIterator>

QIcon AppIcon() {
  // Every size rendered into the program's resources (ui/CMakeLists.txt).
  QIcon icon;
  QDirIterator sizes(":/icons", {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
  while (sizes.hasNext()) icon.addFile(sizes.next());
  return icon;
}
