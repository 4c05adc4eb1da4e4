/*
 * Creates labels and buttons as children of parent at fixed pixel geometry, so the parent owns
 * them.
 */
#include "ui/common/controls.h"

#include <QLabel>
#include <QPushButton>

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& place) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  // Neither flag set: Enter never falls to this button by default.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}
