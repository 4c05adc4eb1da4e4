// The file information window frm_FileInfo: folder, name, time stamp, size
// and line count of file A and file B side by side. Modeless.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

class FileInfoWindow : public QWidget {
  Q_OBJECT
 public:
  explicit FileInfoWindow(QWidget* parent = nullptr);

  // Fills the ten value labels from FileA and FileB.
  void ShowRecords();
  // Empties the ten value labels.
  void ClearValues();

 protected:
  bool event(QEvent* event) override;

 private:
  std::array<QLabel*, 10> data_{};
};
