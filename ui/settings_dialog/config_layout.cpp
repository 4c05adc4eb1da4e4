/*
 * Creates and places the widgets that the settings pages are built from. Each widget is positioned
 * in twips relative to its parent through TwipsRect. Named controls get an object name, and
 * IndexedName forms that name as name(index) for members of a control array. Labels and buttons
 * hand off to the shared MakeLabel and MakeButton overloads that take a rectangle, so the versions
 * here only convert twips. Notes, headings and number boxes are plain labels or text boxes with
 * wrapping, larger type or right alignment added.
 */
#include "ui/settings_dialog/config_layout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/common/controls.h"
#include "ui/common/twips.h"

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(TwipsRect(left, top, width, height));
}

// Gives, for example, "opt_Out(2)" from "opt_Out" and 2; the window uses the same form for its
// pages and buttons, such as "pic_Config(3)" and "cmd_Btn(0)".
QString IndexedName(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QGroupBox* MakeFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                     int height) {
  auto* frame = new QGroupBox(caption, parent);
  PlaceTwips(frame, left, top, width, height);
  return frame;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  return MakeLabel(parent, text, TwipsRect(left, top, width, height));
}

QLabel* MakeNote(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  QLabel* label = MakeLabel(parent, text, left, top, width, height);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLabel* MakeHeading(QWidget* parent, const QString& text, int left, int top, int width,
                    int height) {
  QLabel* label = MakeLabel(parent, text, left, top, width, height);
  EnlargeFont(label);
  return label;
}

namespace {
// A named control with a caption: a check box, option button or button.
template <typename Control>
Control* MakeCaptioned(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width, int height) {
  // Shared by MakeCheckBox and MakeOption, since both widget types take a caption and a parent in
  // their constructor.
  auto* control = new Control(caption, parent);
  control->setObjectName(name);
  PlaceTwips(control, left, top, width, height);
  return control;
}
}  // namespace

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height) {
  return MakeCaptioned<QCheckBox>(parent, name, caption, left, top, width, height);
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, int left,
                         int top, int width, int height) {
  return MakeCaptioned<QRadioButton>(parent, name, caption, left, top, width, height);
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, int left, int top, int width,
                       int height) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  PlaceTwips(box, left, top, width, height);
  return box;
}

QLineEdit* MakeNumberBox(QWidget* parent, const QString& name, int left, int top, int width,
                         int height) {
  QLineEdit* box = MakeTextBox(parent, name, left, top, width, height);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height) {
  return MakeButton(parent, name, caption, TwipsRect(left, top, width, height));
}

void EnlargeFont(QWidget* widget) {
  QFont font = widget->font();
  // A font sized in pixels reports a pointSizeF() of -1, so its pixel size is scaled instead.
  // Either way the size grows by a third: 9 points becomes 12, and 12 pixels becomes 16.
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * 4 / 3);
  } else {
    font.setPixelSize(font.pixelSize() * 4 / 3);
  }
  widget->setFont(font);
}
