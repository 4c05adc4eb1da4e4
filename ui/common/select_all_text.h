// Selects the whole text of a box, as every path and number box does when it
// gets the focus.
#pragma once

#include <QLineEdit>

inline void SelectAllText(QLineEdit* box) {
  box->setSelection(0, static_cast<int>(box->text().length()));
}
