// A spin control: a small vertical scroll bar whose upper arrow raises the
// value by 1 and whose lower arrow lowers it; its top end is the maximum and
// its bottom end 1.
#pragma once

#include <QScrollBar>

class SpinControl : public QScrollBar {
  Q_OBJECT

 public:
  SpinControl(int maximum, QWidget* parent);

  int spinValue() const;
  // Values outside 1..maximum show as the nearest end.
  void setSpinValue(int value);

 signals:
  // Emitted for every change, by the arrows or by setSpinValue.
  void spinChanged(int value);
};
