// The help window over the real help file, and over one it cannot read.
// Mouse clicks go through the platform, so that a window blocked by a modal
// one does not get them.
#define QTEST_QPA_MOUSE_HANDLING
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "support/temp_dir.h"
#include "ui/dialogs/help_window.h"

namespace {

const QString kHelpFile = QString(PAIRLET_SOURCE_DIR) + "/help/Pairlet.html";

bool HasEntry(const std::vector<HelpWindow::Entry>& entries, const QString& text) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const HelpWindow::Entry& e) { return e.text == text; });
}

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void contentsIndexAndSearch() {
    HelpWindow window;
    QVERIFY(window.OpenHelpFile(kHelpFile));
    // Every window and the batch command has its own section.
    for (const char* heading : {"メインウインドウ", "設定ダイアログ", "ファイル情報ウインドウ",
                                "結果ファイル", "バッチコマンド pairlet-batch"})
      QVERIFY2(HasEntry(window.Contents(), heading), heading);
    QVERIFY(HasEntry(window.Index(), "ファイルサイズ比"));
    QVERIFY(HasEntry(window.Index(), "FILE_KILL"));

    const auto& found = window.Search("pairlet-batch");
    QVERIFY(!found.empty());
    QVERIFY(HasEntry(found, "バッチコマンド pairlet-batch"));
    QVERIFY(window.Search("この語句はどこにもない").empty());
  }

  void missingFileIsToldOnThePage() {
    TempDir dir;
    HelpWindow window;
    const QString missing = QString::fromStdString(dir.file("Pairlet.html"));
    QVERIFY(!window.OpenHelpFile(missing));
    const QString page = window.Page()->toPlainText();
    QVERIFY(page.contains("開けませんでした"));
    QVERIFY(page.contains(missing));
  }

  // The settings dialog is modal; help asked for from it must still take
  // the user's clicks while the dialog stays open, and stay open after it.
  void helpFromAModalDialogIsUsable() {
    QPointer<HelpWindow> help;
    bool scrolled = false;
    {
      QDialog asking;
      QTimer::singleShot(0, [&] {
        ShowHelpWindow(kHelpFile, &asking);
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* found = qobject_cast<HelpWindow*>(w)) help = found;
        if (help && QTest::qWaitForWindowExposed(help)) {
          auto* contents = help->findChild<QListWidget*>("HelpContents");
          QListWidgetItem* last = contents->item(contents->count() - 1);
          QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                            contents->visualItemRect(last).center());
          scrolled = help->Page()->verticalScrollBar()->value() > 0;
        }
        asking.reject();
      });
      asking.exec();
    }
    QVERIFY(scrolled);
    QVERIFY(help && help->isVisible());
    help->close();
  }
};

QTEST_MAIN(HelpWindowTest)
#include "tst_help_window.moc"
