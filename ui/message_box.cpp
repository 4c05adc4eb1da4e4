/*
 * Shows a platform Message as a modal QMessageBox and maps the button pressed back to a
 * MessageAnswer. InstallMessageBoxes registers ShowMessageBox as the program's answerer, with the
 * given widget as the owner of every box.
 */
#include "ui/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "platform/message.h"

namespace {

// The buttons carry the Japanese system's captions whatever translation is
// loaded.
void AddButtons(QMessageBox& box, MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.button(QMessageBox::Cancel)->setText("キャンセル");
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.button(QMessageBox::Yes)->setText("はい(&Y)");
      box.button(QMessageBox::No)->setText("いいえ(&N)");
      box.setDefaultButton(QMessageBox::Yes);
      break;
  }
  // Set after the switch, so the caption covers both Ok and OkCancel; with YesNo there is no Ok
  // button, button() returns null and nothing changes.
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText("OK");
}

MessageAnswer ShowMessageBox(QWidget* owner, const Message& m) {
  QMessageBox box(owner);
  box.setWindowTitle(QString::fromStdString(m.title));
  box.setTextFormat(Qt::PlainText);
  // The message texts use \r for a line break; plain-text format shows any markup-like characters
  // as they are.
  box.setText(QString::fromStdString(m.text).replace(QChar('\r'), QChar('\n')));
  switch (m.icon) {
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
  }
  AddButtons(box, m.buttons);
  // Any result other than Cancel, Yes or No, Ok included, is answered as Ok.
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      return MessageAnswer::Ok;
  }
}

}  // namespace

void InstallMessageBoxes(QWidget* parent) {
  // Held through QPointer, so once the owner is deleted the pointer reads null and the box is
  // shown without a parent.
  QPointer<QWidget> owner(parent);
  SetMessageAnswerer([owner](const Message& m) { return ShowMessageBox(owner, m); });
}
