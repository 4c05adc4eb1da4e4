// Building blocks of the settings dialog's pages. Places and sizes are in
// twips, 15 to the pixel, counted from the corner of the parent.
#pragma once

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// Control arrays are told apart by an index: "opt_Out(2)".
QString IndexedName(const char* name, int index);

QGroupBox* MakeFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                     int height);
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height);
// A label that wraps its text over several lines.
QLabel* MakeNote(QWidget* parent, const QString& text, int left, int top, int width, int height);
// A heading label in larger type.
QLabel* MakeHeading(QWidget* parent, const QString& text, int left, int top, int width, int height);
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height);
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, int left,
                         int top, int width, int height);
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, int left, int top, int width,
                       int height);
// A text box for numbers: its text aligns to the right.
QLineEdit* MakeNumberBox(QWidget* parent, const QString& name, int left, int top, int width,
                         int height);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height);

// Sets a widget's type larger than the dialog's own.
void EnlargeFont(QWidget* widget);
