// The about box, the file information window and the directory chooser.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "support/temp_dir.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/dir_chooser.h"
#include "ui/dialogs/dir_chooser_window.h"
#include "ui/main/file_info_window.h"

namespace {

// A missing label gives a text naming it, so a failing compare shows which label could not be
// found.
QString LabelText(const QWidget& window, const QString& name) {
  const QLabel* label = window.findChild<QLabel*>(name);
  return label != nullptr ? label->text() : QString("<no %1>").arg(name);
}

// Runs act on the chooser as soon as it is open.
void OnOpenChooser(std::function<void(DirChooserWindow&)> act) {
  // A zero-time single shot fires inside the modal loop of the chooser, once it is the active
  // modal widget. If any other widget is modal, act is not run.
  QTimer::singleShot(0, [act] {
    if (auto* chooser = qobject_cast<DirChooserWindow*>(QApplication::activeModalWidget()))
      act(*chooser);
  });
}

// The chooser shown modally: its answer, or "(nothing)" on Cancel.
QString Chosen() {
  // The chooser is shown with no parent. An empty optional, given on Cancel or on the close box,
  // becomes "(nothing)".
  const std::optional<std::string> folder = ShowDirChooser(nullptr);
  return folder ? QString::fromStdString(*folder) : QString("(nothing)");
}

void Press(QWidget& window, const char* name) {
  QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
}

// The row of the folder list that leads to path.
int RowOf(QListWidget* list, const QString& path) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->data(Qt::UserRole).toString() == path) return i;
  // The result is -1 when no row leads to path.
  return -1;
}

}  // namespace

class SmallWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void aboutBoxTexts() {
    AboutBox box;
    QCOMPARE(box.windowTitle(), QString("Pairletのﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(LabelText(box, "lblTitle"), QString("Pairlet"));
    QCOMPARE(LabelText(box, "lblVersion"), QString("ﾊﾞｰｼﾞｮﾝ 1.1.0"));
    QVERIFY(LabelText(box, "lblDescription(0)").contains("メールアドレス"));
    const QString contact = LabelText(box, "lblDescription(1)");
    QVERIFY(contact.contains("Pairlet 開発チーム"));
    QVERIFY(contact.contains("@example.org"));
    QCOMPARE(LabelText(box, "lblDisclaimer"), QString());
    // The icon comes from the program's resources, rendered at build time.
    const QPixmap icon = box.findChild<QLabel*>("picIcon")->pixmap();
    QVERIFY(!icon.isNull());
    // The centre pixel must not be fully transparent, so the pixmap has visible content.
    QVERIFY(icon.toImage().pixelColor(icon.width() / 2, icon.height() / 2).alpha() > 0);
  }

  void aboutBoxClosesOnEnterAndEsc_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
  }
  void aboutBoxClosesOnEnterAndEsc() {
    QFETCH(int, key);
    AboutBox box;
    // The key is sent on the first turn of the box's own modal loop, after exec has opened it.
    QTimer::singleShot(0, [&box, key] { QTest::keyClick(&box, static_cast<Qt::Key>(key)); });
    box.exec();
    QVERIFY(!box.isVisible());
  }

  void fileInfoShowsTheRecords() {
    FileRec FileA, FileB;
    // With empty records, every label is blank except 4 and 9. Those two show "0", and later label
    // 4 shows 2 for a record of two lines.
    FileInfoWindow empty(FileA, FileB);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
      QCOMPARE(LabelText(empty, QString("lbl_Data(%1)").arg(i)), QString());
    QCOMPARE(LabelText(empty, "lbl_Data(4)"), QString("0"));
    QCOMPARE(LabelText(empty, "lbl_Data(9)"), QString("0"));

    FileA.DirPath = "/data/";
    FileA.FileName = "左.txt";
    FileA.StampText = "2026/01/02 3:04:05";
    FileA.SizeText = "123";
    FileA.Lines = LineList::FromLines({"one", "two"});
    FileB.FileName = "right.txt";
    FileInfoWindow window(FileA, FileB);
    QCOMPARE(LabelText(window, "lbl_Data(0)"), QString("/data/"));
    QCOMPARE(LabelText(window, "lbl_Data(1)"), QString("左.txt"));
    QCOMPARE(LabelText(window, "lbl_Data(2)"), QString("2026/01/02 3:04:05"));
    QCOMPARE(LabelText(window, "lbl_Data(3)"), QString("123"));
    QCOMPARE(LabelText(window, "lbl_Data(4)"), QString("2"));
    QCOMPARE(LabelText(window, "lbl_Data(6)"), QString("right.txt"));

    // A record loaded anew shows only when the window is activated again.
    FileA.SizeText = "999";
    QCOMPARE(LabelText(window, "lbl_Data(3)"), QString("123"));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    QCOMPARE(LabelText(window, "lbl_Data(3)"), QString("999"));
  }

  void chooserAnswersTheOpenFolder() {
    TempDir dir;
    QDir(QString::fromStdString(dir.path())).mkpath("sub/deeper");
    // The canonical path is used so that it matches the paths the chooser lists, even when the
    // temporary folder is reached through a link.
    const QString start = QDir(QString::fromStdString(dir.path())).canonicalPath();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(start);

    // OK at once: the process's current folder.
    OnOpenChooser([](DirChooserWindow& w) { Press(w, "cmd_Btn(0)"); });
    // The answer uses native separators, while the rows hold paths with "/".
    QCOMPARE(Chosen(), QDir::toNativeSeparators(start));

    // A highlighted folder is not the open one.
    OnOpenChooser([start](DirChooserWindow& w) {
      auto* list = w.findChild<QListWidget*>("lst_Dir");
      // Making sub the current row does not change the open folder, so OK still answers start.
      list->setCurrentRow(RowOf(list, start + "/sub"));
      Press(w, "cmd_Btn(0)");
    });
    QCOMPARE(Chosen(), QDir::toNativeSeparators(start));

    // A double-click opens the folder; OK answers it.
    QStringList listed;
    OnOpenChooser([start, &listed](DirChooserWindow& w) {
      auto* list = w.findChild<QListWidget*>("lst_Dir");
      QListWidgetItem* sub = list->item(RowOf(list, start + "/sub"));
      const QPoint at = list->visualItemRect(sub).center();
      // A single click comes before the double-click at the same point, as a real double-click
      // would.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->data(Qt::UserRole).toString();
      Press(w, "cmd_Btn(0)");
    });
    QCOMPARE(Chosen(), QDir::toNativeSeparators(start + "/sub"));
    // The list runs from the root down to the open folder, then its subfolders.
    QCOMPARE(listed.value(0), QDir::rootPath());
    // The last two rows are the folder just opened and then its only subfolder.
    QCOMPARE(listed.value(listed.size() - 2), start + "/sub");
    QCOMPARE(listed.value(listed.size() - 1), start + "/sub/deeper");

    QDir::setCurrent(previous);
  }

  void chooserCancelAnswersNothing_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
  }
  void chooserCancelAnswersNothing() {
    QFETCH(bool, closeBox);
    OnOpenChooser([closeBox](DirChooserWindow& w) {
      if (closeBox)
        w.close();
      else
        Press(w, "cmd_Btn(1)");
    });
    // Both the Cancel button and the close box must give an empty optional.
    QVERIFY(!ShowDirChooser(nullptr));
  }

  void chooserDriveListChangesTheFolder() {
    DirChooserWindow chooser;
    auto* drives = chooser.findChild<QComboBox*>("lst_Drv");
    // The drive list begins with the root and then the home folder.
    QCOMPARE(drives->itemText(0), QDir::rootPath());
    QCOMPARE(drives->itemText(1), QDir::homePath());
    drives->setCurrentIndex(0);
    // activated is emitted by hand because setCurrentIndex emits only currentIndexChanged, and
    // activated is what the chooser handles.
    emit drives->activated(0);
    QCOMPARE(chooser.OpenFolder(), QDir::rootPath());
    Press(chooser, "cmd_Btn(0)");
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
  }

  void chooserKeepsAReadableFolder() {
    DirChooserWindow chooser;
    const QString before = chooser.OpenFolder();
    auto* list = chooser.findChild<QListWidget*>("lst_Dir");
    const int rows = list->count();
    // A folder that cannot be read is refused: the open folder and the number of rows stay as they
    // were.
    QVERIFY(!chooser.OpenFolderInList("/no/such/volume"));
    QCOMPARE(chooser.OpenFolder(), before);
    QCOMPARE(list->count(), rows);
  }
};

QTEST_MAIN(SmallWindowsTest)
#include "tst_small_windows.moc"
