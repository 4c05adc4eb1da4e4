// The message boxes behind ShowMessage: texts, icons, button captions and
// the answers they give.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "platform/message.h"
#include "ui/common/message_box.h"

namespace {

// Holds what the box showed, filled in by the timer's lambda while ShowMessage is still blocked in
// the box.
struct SeenBox {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
};

// Looks at the box once it is open, then presses the button with caption.
void PressWhenOpen(const QString& caption, SeenBox* seen) {
  // A zero-time single shot runs on the next turn of the event loop. That turn comes inside the
  // modal loop that ShowMessage runs, so the box is already open when the lambda runs.
  QTimer::singleShot(0, [caption, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // If no message box is modal, nothing is recorded and no button is pressed.
    if (box == nullptr) return;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    for (QAbstractButton* b : box->buttons()) seen->buttons << b->text();
    // The captions are sorted, so the test does not depend on the order of the buttons. The
    // expected lists are written in that sorted order, for example "OK" before "キャンセル".
    seen->buttons.sort();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == caption) b->click();
  });
}

}  // namespace

class MessageBoxTest : public QObject {
  Q_OBJECT
 private slots:
  // InstallMessageBoxes runs once for the whole test case. The answerer is set back to empty at
  // the end.
  void initTestCase() { InstallMessageBoxes(); }
  void cleanupTestCase() { SetMessageAnswerer({}); }

  // Each row gives the buttons and the icon asked for, the caption to press, the captions
  // expected, the answer ShowMessage should return and the Qt icon expected.
  // MessageIcon::Exclamation, for example, must appear as QMessageBox::Warning.
  void boxes_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("qtIcon");
    const QStringList okCancel = QStringList{"OK", "キャンセル"};
    const QStringList yesNo = QStringList{"いいえ(&N)", "はい(&Y)"};
    QTest::newRow("OK") << int(MessageButtons::Ok) << int(MessageIcon::Information) << "OK"
                        << QStringList{"OK"} << int(MessageAnswer::Ok)
                        << int(QMessageBox::Information);
    QTest::newRow("OK of OK/Cancel")
        << int(MessageButtons::OkCancel) << int(MessageIcon::Question) << "OK" << okCancel
        << int(MessageAnswer::Ok) << int(QMessageBox::Question);
    QTest::newRow("Cancel") << int(MessageButtons::OkCancel) << int(MessageIcon::Question)
                            << "キャンセル" << okCancel << int(MessageAnswer::Cancel)
                            << int(QMessageBox::Question);
    QTest::newRow("Yes") << int(MessageButtons::YesNo) << int(MessageIcon::Exclamation)
                         << "はい(&Y)" << yesNo << int(MessageAnswer::Yes)
                         << int(QMessageBox::Warning);
    QTest::newRow("No") << int(MessageButtons::YesNo) << int(MessageIcon::Question) << "いいえ(&N)"
                        << yesNo << int(MessageAnswer::No) << int(QMessageBox::Question);
  }
  void boxes() {
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(QString, press);
    QFETCH(QStringList, captions);
    QFETCH(int, answer);
    QFETCH(int, qtIcon);
    SeenBox seen;
    PressWhenOpen(press, &seen);
    // The text's CR must show in the box as a line break.
    const MessageAnswer given =
        ShowMessage("終了します。\rよろしいですか？", static_cast<MessageIcon>(icon),
                    static_cast<MessageButtons>(buttons), "終了確認");
    QCOMPARE(int(given), answer);
    QCOMPARE(seen.title, QString("終了確認"));
    QCOMPARE(seen.text, QString("終了します。\nよろしいですか？"));  // the CR breaks the line
    QCOMPARE(int(seen.icon), qtIcon);
    QCOMPARE(seen.buttons, captions);
  }

  // A short text under a long title: the box leaves room for the whole
  // title and the window manager's buttons beside it (three of about 30
  // pixels), so the title bar does not cut the title.
  void wideAsItsTitle() {
    // The title is long and the text is one character, so the title decides the width.
    const QString title = "ファイルの上書き確認";
    int boxWidth = 0, titleWidth = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      boxWidth = box->width();
      // The title is measured with the box's own font metrics.
      titleWidth = box->fontMetrics().horizontalAdvance(title);
      box->button(QMessageBox::Ok)->click();
    });
    ShowMessage("x", MessageIcon::Information, MessageButtons::Ok, title.toStdString());
    QVERIFY(titleWidth > 0);
    // The 90 pixels allow for three title-bar buttons of about 30 pixels each. The failure message
    // shows both widths.
    QVERIFY2(boxWidth >= titleWidth + 90,
             qPrintable(QString("box %1, title %2").arg(boxWidth).arg(titleWidth)));
  }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_message_box.moc"
