// The about box frmAbout: title, version, a request for feedback and our
// contact lines. Modal.
#pragma once

#include <QDialog>

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);
};

// Opens the about box and waits until it is closed.
void ShowAboutBox(QWidget* parent);
