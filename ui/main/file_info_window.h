// The file information window frm_FileInfo: folder, name, time stamp, size
// and line count of file A and file B side by side. Modeless.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#include "core/records.h"

class FileInfoWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows a and b, the main window's records, which it reads again each time
  // it is activated.
  FileInfoWindow(const FileRec& a, const FileRec& b, QWidget* parent = nullptr);

  // Fills the ten value labels from the two records.
  void ShowRecords();
  // Empties the ten value labels.
  void ClearValues();

 protected:
  bool event(QEvent* event) override;

 private:
  const FileRec& a_;
  const FileRec& b_;
  std::array<QLabel*, 10> data_{};
};
