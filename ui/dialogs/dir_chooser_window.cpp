/*
 * Shows a folder chooser: a list holding the open folder's chain of parents and then its
 * subfolders, beside a combo box of mounted volumes. OpenFolderInList is the one way the open
 * folder changes. It reads the subfolders first, and only when that works does it set openFolder_,
 * refill the list and select the volume holding the folder. Activating a list item and picking a
 * volume both go through it, and ChangeDrive uses driveIndex_ to undo a volume pick that could not
 * be read.
 */
#include "ui/dialogs/dir_chooser_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QStyle>
#include <optional>

#include "ui/common/controls.h"
#include "ui/common/twips.h"

namespace {

// The subfolders of folder, sorted by name; nothing when it cannot be read.
std::optional<QStringList> ReadSubfolders(const QString& folder) {
  // An absent or unreadable folder gives nullopt, which OpenFolderInList takes as a refusal that
  // leaves the dialog as it was. An empty but readable folder gives an empty list.
  QDir dir(folder);
  if (!dir.exists() || !dir.isReadable()) return std::nullopt;
  return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// "/", "/home", "/home/user" for "/home/user"; on Windows "C:/", "C:/Users",
// "C:/Users/user" for "C:/Users/user".
QStringList FolderChain(const QString& folder) {
  QStringList chain;
  QDir dir(folder);
  // cdUp fails only at the root, after the root has been prepended. So for a folder that exists,
  // the chain starts with the root and ends with the folder itself.
  do {
    chain.prepend(dir.absolutePath());
  } while (dir.cdUp());
  return chain;
}

// The item data role holding each row's full path, kept apart from its indented display text.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

QStringList MountedVolumes() {
  // Root and home go first so they lead the list even when the storage listing also reports them.
  // The contains check keeps later copies out.
  QStringList volumes{QDir::rootPath(), QDir::homePath()};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid()) continue;
    const QString root = volume.rootPath();
    if (!volumes.contains(root)) volumes << root;
  }
  // Catches the case where home is the root itself, which the first two entries would otherwise
  // hold twice.
  volumes.removeDuplicates();
  return volumes;
}

DirChooserWindow::DirChooserWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("frm_Dir");
  setWindowTitle("ディレクトリ選択");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(TwipsSize(2865, 3945));

  folders_ = new QListWidget(this);
  folders_->setObjectName("lst_Dir");
  folders_->setGeometry(TwipsRect(120, 120, 2535, 2610));
  // Opening is by double-click (or Enter); a single click only highlights.
  connect(folders_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { OpenFolderInList(item->data(kPathRole).toString()); });

  drives_ = new QComboBox(this);
  drives_->setObjectName("lst_Drv");
  drives_->setGeometry(TwipsRect(120, 2880, 2535, 300));
  // The volume texts double as paths: ChangeDrive opens an item's text as a folder.
  drives_->addItems(MountedVolumes());
  connect(drives_, &QComboBox::activated, this, &DirChooserWindow::ChangeDrive);

  QPushButton* ok = MakeButton(this, "cmd_Btn(0)", "OK", TwipsRect(600, 3300, 1035, 495));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  QPushButton* cancel =
      MakeButton(this, "cmd_Btn(1)", "キャンセル", TwipsRect(1620, 3300, 1035, 495));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The process's current folder; should it be unreadable, the home folder,
  // then the root, so that the list always holds a readable folder.
  if (!OpenFolderInList(QDir::currentPath()) && !OpenFolderInList(QDir::homePath()))
    OpenFolderInList(QDir::rootPath());

  // Centred on the primary screen's whole geometry, not its available area. With no primary screen
  // the dialog is not moved.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect place(QPoint(), size());
    place.moveCenter(screen->geometry().center());
    move(place.topLeft());
  }
}

bool DirChooserWindow::OpenFolderInList(const QString& folder) {
  // Made absolute and cleaned so that relative input, trailing slashes and ".." parts compare as
  // the same folder in SelectDriveOf and FolderChain.
  const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const std::optional<QStringList> subfolders = ReadSubfolders(clean);
  if (!subfolders) return false;
  // Set before FillFolderList, because that method builds the chain from openFolder_.
  openFolder_ = clean;
  FillFolderList(*subfolders);
  SelectDriveOf(clean);
  return true;
}

void DirChooserWindow::FillFolderList(const QStringList& subfolders) {
  folders_->clear();
  const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const QStringList chain = FolderChain(openFolder_);
  int depth = 0;
  for (const QString& path : chain) {
    // A root shows its whole path ("/", "C:/") because its fileName is empty; any other folder
    // shows only its last part.
    const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
    // Two spaces of indent per level. For /home/user the root has none, home two and user four,
    // and the subfolders that follow get six.
    auto* item = new QListWidgetItem(openIcon, QString(depth * 2, ' ') + name, folders_);
    item->setData(kPathRole, path);
    ++depth;
  }
  // Highlights the open folder itself, which is the last row of the chain.
  folders_->setCurrentRow(folders_->count() - 1);
  const QDir open(openFolder_);
  for (const QString& name : subfolders) {
    auto* item = new QListWidgetItem(closedIcon, QString(depth * 2, ' ') + name, folders_);
    // Subfolder paths are joined to the open folder, so activating one opens it by full path.
    item->setData(kPathRole, open.filePath(name));
  }
}

void DirChooserWindow::SelectDriveOf(const QString& folder) {
  // The volume whose root is the longest leading part of the folder.
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < drives_->count(); ++i) {
    const QString root = drives_->itemText(i);
    const QString rootFolder = root.endsWith('/') ? root : root + '/';  // "/", "C:/"
    // Testing against the root plus a slash keeps a root such as /home from claiming /homework,
    // and the equality covers the folder being the root itself. For /home/user with the roots /
    // and /home, both hold and /home wins by length.
    const bool holds = folder == root || folder.startsWith(rootFolder);
    if (holds && root.size() > bestLength) {
      best = i;
      bestLength = root.size();
    }
  }
  // When no root holds the folder, best stays -1 and the box shows no selection. driveIndex_ keeps
  // this choice for ChangeDrive to restore.
  driveIndex_ = best;
  drives_->setCurrentIndex(best);
}

void DirChooserWindow::ChangeDrive(int index) {
  // A volume that cannot be read leaves the list on the folder it had.
  if (!OpenFolderInList(drives_->itemText(index))) drives_->setCurrentIndex(driveIndex_);
}
