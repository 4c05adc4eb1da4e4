// Ctrl+G: asks for a line of file A or of file B by its number in the file.
#pragma once

#include <QDialog>
#include <cstdint>

class QRadioButton;
class QSpinBox;

class GoToLineDialog : public QDialog {
  Q_OBJECT
 public:
  // largestA and largestB: the largest line numbers of the two files.
  GoToLineDialog(std::uint32_t largestA, std::uint32_t largestB, QWidget* parent = nullptr);

  // 0 for file A, 1 for file B.
  int Side() const;
  std::uint32_t Number() const;
  void Set(int side, std::uint32_t number);

 private:
  void SideChanged();

  QRadioButton* sideButtons_[2];
  QSpinBox* number_;
  std::uint32_t largest_[2];
};
