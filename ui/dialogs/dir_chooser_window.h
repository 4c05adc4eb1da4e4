// The directory chooser frm_Dir: a folder list and a list of the mounted
// volumes. It opens on the process's current folder; OK answers the folder
// the list has open.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QListWidgetItem;

// The mounted volumes the drive list offers: the root, the home folder, then
// the other mount points, each once.
QStringList MountedVolumes();

class DirChooserWindow : public QDialog {
  Q_OBJECT
 public:
  explicit DirChooserWindow(QWidget* parent = nullptr);

  // The folder the list has open (not a highlighted one).
  QString OpenFolder() const { return openFolder_; }
  // Opens folder in the list; false (and nothing changes) when it cannot be
  // read.
  bool OpenFolderInList(const QString& folder);

 private:
  void ChangeDrive(int index);
  void SelectDriveOf(const QString& folder);
  void FillFolderList(const QStringList& subfolders);

  QListWidget* folders_;
  QComboBox* drives_;
  QString openFolder_;
  int driveIndex_ = -1;
};
