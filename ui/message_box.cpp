#include "ui/message_box.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "core/message.h"

void InstallMessageBoxes(QWidget* parent) {
  QPointer<QWidget> owner(parent);
  SetMessageAnswerer([owner](const Message& m) {
    QMessageBox box(owner);
    box.setWindowTitle(QString::fromStdString(m.title));
    box.setText(QString::fromStdString(m.text).replace(QChar('\r'), QChar('\n')));
    switch (m.icon) {
      case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
      case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
      case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (m.buttons) {
      case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
      case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
      case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    switch (box.exec()) {
      case QMessageBox::Cancel: return MessageAnswer::Cancel;
      case QMessageBox::Yes: return MessageAnswer::Yes;
      case QMessageBox::No: return MessageAnswer::No;
      default: return MessageAnswer::Ok;
    }
  });
}
