#include "ui/common/message_box.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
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
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText("OK");
}

// Room for the window manager's buttons and margins beside the title.
constexpr int kTitleBarRoom = 96;

// A message box sizes itself to its text, so a short text under a long title
// ("ファイルの上書き確認") would leave the title cut. A blank row as wide as
// the title keeps the box at least that wide.
void KeepTitleWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

MessageAnswer ShowMessageBox(QWidget* owner, const Message& m) {
  QMessageBox box(owner);
  box.setWindowTitle(QString::fromStdString(m.title));
  box.setTextFormat(Qt::PlainText);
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
  KeepTitleWhole(box);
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
  QPointer<QWidget> owner(parent);
  SetMessageAnswerer([owner](const Message& m) { return ShowMessageBox(owner, m); });
}
