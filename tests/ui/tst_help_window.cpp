// The help window over the real help file, and over one it cannot read.
#include <QListWidget>
#include <QTextBrowser>
#include <QtTest>
#include <algorithm>

#include "support/temp_dir.h"
#include "ui/help_window.h"

namespace {

// The real help file is read from the source tree through PAIRLET_SOURCE_DIR, so the checks below
// follow the help text as it is shipped.
const QString kHelpFile = QString(PAIRLET_SOURCE_DIR) + "/help/Pairlet.html";

// True only when some entry's text equals the given text exactly; a heading that merely contains
// it does not count.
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
    // The contents, index and search lists are only checked after OpenHelpFile has reported
    // success.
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
    // A phrase found nowhere gives an empty result rather than a failure.
    QVERIFY(window.Search("この語句はどこにもない").empty());
  }

  void missingFileIsToldOnThePage() {
    TempDir dir;
    HelpWindow window;
    const QString missing = QString::fromStdString(dir.file("Pairlet.html"));
    // A file that cannot be opened makes OpenHelpFile return false, while the page still shows the
    // failure message together with the path that was tried.
    QVERIFY(!window.OpenHelpFile(missing));
    const QString page = window.Page()->toPlainText();
    QVERIFY(page.contains("開けませんでした"));
    QVERIFY(page.contains(missing));
  }
};

QTEST_MAIN(HelpWindowTest)
#include "tst_help_window.moc"
