/*
 * Builds a form with two radio buttons for the file and a spin box for the line number. Toggling a
 * side resets the spin box's maximum to that side's largest line number. Set and the accessors let
 * the caller fill in a starting side and number and read back the choice.
 */
#include "ui/viewer/go_to_line_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <climits>

GoToLineDialog::GoToLineDialog(std::uint32_t largestA, std::uint32_t largestB, QWidget* parent)
    : QDialog(parent), largest_{largestA, largestB} {
  setObjectName("frm_GoToLine");
  setWindowTitle("行へ移動");
  auto* sides = new QHBoxLayout;
  const char* captions[2] = {"比較ファイル (&A)", "対象ファイル (&B)"};
  for (int i = 0; i < 2; ++i) {
    sideButtons_[i] = new QRadioButton(captions[i]);
    sideButtons_[i]->setObjectName(QString("opt_Side(%1)").arg(i));
    sides->addWidget(sideButtons_[i]);
    connect(sideButtons_[i], &QRadioButton::toggled, this, &GoToLineDialog::SideChanged);
  }
  number_ = new QSpinBox;
  number_->setObjectName("txt_LineNumber");
  number_->setMinimum(1);
  number_->setGroupSeparatorShown(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Cancel)->setText("キャンセル");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* form = new QFormLayout(this);
  form->addRow("ファイル:", sides);
  form->addRow("行番号(&N):", number_);
  form->addRow(buttons);
  // Checking the first button after its toggled signal is connected runs SideChanged, which gives
  // the spin box file A's maximum; the default maximum of QSpinBox would stay otherwise.
  sideButtons_[0]->setChecked(true);
  number_->setFocus();
}

int GoToLineDialog::Side() const { return sideButtons_[1]->isChecked() ? 1 : 0; }

std::uint32_t GoToLineDialog::Number() const {
  return static_cast<std::uint32_t>(number_->value());
}

void GoToLineDialog::Set(int side, std::uint32_t number) {
  sideButtons_[side == 1 ? 1 : 0]->setChecked(true);
  // QSpinBox holds an int, so numbers above INT_MAX are clamped first. Because the side is checked
  // before this, the spin box already has that side's maximum and clamps the number to it.
  number_->setValue(static_cast<int>(std::min<std::uint32_t>(number, INT_MAX)));
  number_->selectAll();
}

void GoToLineDialog::SideChanged() {
  // A file whose largest line number is 0 still gets a maximum of 1, so the range never falls
  // below the minimum of 1.
  const std::uint32_t largest = std::max<std::uint32_t>(1, largest_[Side()]);
  number_->setMaximum(static_cast<int>(std::min<std::uint32_t>(largest, INT_MAX)));
}
