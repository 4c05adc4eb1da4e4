#include "ui/settings_dialog/config_spin_control.h"

#include <algorithm>

// A vertical QScrollBar has its minimum at the top and its upper arrow
// lowers the value. The bar therefore runs over -maximum..-1 and the spin
// value is the negated bar value: the top end is the maximum and the upper
// arrow raises the value.
SpinControl::SpinControl(int maximum, QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
  setRange(-maximum, -1);
  setSingleStep(1);
  setPageStep(1);
  setValue(-1);
  connect(this, &QScrollBar::valueChanged, this,
          [this](int barValue) { emit spinChanged(-barValue); });
}

int SpinControl::spinValue() const { return -value(); }

void SpinControl::setSpinValue(int value) { setValue(-std::clamp(value, 1, -minimum())); }
