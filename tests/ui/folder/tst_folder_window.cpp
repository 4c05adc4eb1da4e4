// The folder comparison window on a small tree: the statuses as they come
// from the workers, the filter, stepping from difference to difference, a
// pair opened in a viewer of its own, the report saved, a comparison
// stopped, and a folder that is not there.
#include <QComboBox>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "settings/compare_settings.h"
#include "settings/settings_file.h"
#include "ui/folder/folder_settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "ui/folder/folder_tree_model.h"
#include "ui/folder/folder_window.h"
#include "ui/viewer/viewer_window.h"


class FolderWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<ScriptedMessages> messages_;
  std::unique_ptr<FolderWindow> window_;
  std::string a_, b_;

  // Compares the two folders and waits for the end.
  void Compare(const std::string& a, const std::string& b) {
    window_->SetFolders(a, b);
    window_->StartOrStop();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Going(), 60000);
    QCoreApplication::processEvents();
  }
  // Each entry's path and status word, as the window holds them.
  std::map<std::string, std::string> Statuses() const {
    std::map<std::string, std::string> statuses;
    const FolderTreeModel& entries = window_->Entries();
    for (std::size_t i = 0; i < entries.EntryCount(); ++i)
      statuses[entries.Entry(i).path] = std::string(StatusWord(entries.Entry(i).status));
    return statuses;
  }
  // Writes a file of the tree, making its folders.
  void Put(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(
        std::filesystem::path(dir_->file(name)).parent_path());
    dir_->Write(name, bytes);
  }
  std::string CurrentPath() const {
    const auto current = window_->CurrentEntry();
    return current ? window_->Entries().Entry(*current).path : std::string();
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    messages_ = std::make_unique<ScriptedMessages>();
    window_ = std::make_unique<FolderWindow>(DefaultSettings(dir_->path()));
    a_ = dir_->path() + "/A";
    b_ = dir_->path() + "/B";
    Put("A/same.txt", "同じ\r\n");
    Put("B/same.txt", "同じ\r\n");
    Put("A/text.txt", "\x93\xfa\x96\x7b\r\n");  // 日本 in CP932
    Put("B/text.txt", "日本\r\n");              // and in UTF-8
    Put("A/sub/x.txt", "one\r\ntwo\r\n");
    Put("B/sub/x.txt", "one\r\nthree\r\n");
    Put("A/sub/y.txt", "y\r\n");
    Put("B/sub/y.txt", "y\r\n");
    Put("A/only-a.txt", "a\r\n");
    Put("B/only-b.txt", "b\r\n");
  }
  void cleanup() {
    window_.reset();
    messages_.reset();
    dir_.reset();
  }

  void showsEveryEntryWithItsStatus() {
    Compare(a_, b_);
    const std::map<std::string, std::string> expected = {
        {"only-a.txt", "only_a"}, {"only-b.txt", "only_b"},    {"same.txt", "same"},
        {"sub", "different"},     {"sub/x.txt", "different"},  {"sub/y.txt", "same"},
        {"text.txt", "same_text"}};
    QCOMPARE(Statuses(), expected);
    QCOMPARE(window_->CountsText(),
             QString("同じ 2  同じ (テキスト) 1  違いあり 2  A のみ 1  B のみ 1"));
    QVERIFY(messages_->shown().empty());
    QVERIFY(window_->windowTitle().startsWith("フォルダ比較 - "));
  }

  void theFilterShowsOnlyWhatDiffers() {
    Compare(a_, b_);
    auto* tree = window_->findChild<QTreeView*>("tre_Entries");
    QCOMPARE(tree->model()->rowCount(), 5);  // only-a, only-b, same, sub, text
    window_->findChild<QComboBox*>("cbo_Filter")->setCurrentIndex(1);
    QCOMPARE(tree->model()->rowCount(), 3);  // only-a, only-b, sub
    const QModelIndex sub = tree->model()->index(2, 0);
    QCOMPARE(sub.data().toString(), QString("sub"));
    QCOMPARE(tree->model()->rowCount(sub), 1);  // x.txt, not the same y.txt
    QVERIFY(tree->isExpanded(sub));
  }

  void stepsFromDifferenceToDifference() {
    Compare(a_, b_);
    // The folder on both sides only says so of its contents: no stop there.
    for (const char* path : {"only-a.txt", "only-b.txt", "sub/x.txt"}) {
      window_->NextDifference();
      QCOMPARE(CurrentPath(), std::string(path));
    }
    window_->NextDifference();  // the last one stays
    QCOMPARE(CurrentPath(), std::string("sub/x.txt"));
    window_->PreviousDifference();
    QCOMPARE(CurrentPath(), std::string("only-b.txt"));
  }

  void opensAPairInAViewerOfItsOwn() {
    Compare(a_, b_);
    window_->NextDifference();  // only-a.txt: no pair
    window_->OpenCurrentPair();
    QVERIFY(window_->Viewers().empty());
    window_->NextDifference();
    window_->NextDifference();  // sub/x.txt
    window_->OpenCurrentPair();
    QCOMPARE(window_->Viewers().size(), std::size_t(1));
    ViewerWindow& viewer = *window_->Viewers().front();
    QCOMPARE(viewer.windowTitle(), QString("比較結果 - x.txt ⇔ x.txt"));
    QVERIFY(messages_->shown().empty());
  }

  void savesTheReportInTheFormOfItsName() {
    Compare(a_, b_);
    const std::string json = dir_->path() + "/report.json";
    const std::string text = dir_->path() + "/report.txt";
    for (const std::string& path : {json, text}) {
      window_->SetSaveAnswerForTests([path] { return std::optional<std::string>(path); });
      window_->SaveReport();
    }
    const std::string saved = ReadAll(json);
    QVERIFY(saved.find("\"pairlet-folder-report\"") != std::string::npos);
    QVERIFY(saved.find("\"path\": \"sub/x.txt\"") != std::string::npos);
    QVERIFY(saved.find("\"status\": \"same_text\"") != std::string::npos);
    QVERIFY(ReadAll(text).find("sub/x.txt") != std::string::npos);
    QVERIFY(messages_->shown().empty());
  }

  void aStoppedComparisonKeepsWhatItFound() {
    for (int i = 0; i < 400; ++i) {
      const std::string name = "many/" + std::to_string(i) + ".txt";
      Put("A/" + name, "a\r\n" + std::to_string(i) + "\r\n");
      Put("B/" + name, "b\r\n" + std::to_string(i) + "\r\n");
    }
    window_->SetFolders(a_, b_);
    window_->StartOrStop();
    window_->StartOrStop();  // 中止 at once
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Going(), 60000);
    QCoreApplication::processEvents();
    const FolderTreeModel& entries = window_->Entries();
    QVERIFY(entries.EntryCount() <= 408);  // the 7 above, "many" and its 400
    for (std::size_t i = 0; i < entries.EntryCount(); ++i) QVERIFY(entries.Entry(i).settled);
    // The window is as before: another comparison runs to its end.
    Compare(a_, b_);
    QCOMPARE(entries.EntryCount(), std::size_t(408));
  }

  // The window's filter and columns go into the FOLD_ keys of the settings
  // file and come back from them; the other keys stay as they were.
  void remembersItsFilterAndColumns() {
    Settings settings = DefaultSettings(dir_->path());
    const std::string file = SettingsFilePath(dir_->path());
    dir_->Write("PAIRCFG.INI", "[CONFIG]\r\nCHK_BUF=7\r\n");
    FolderPlacement placement = window_->Placement();
    placement.differencesOnly = true;
    placement.columnWidths = {300, 110, 70, 70, 150, 150, 240};
    SaveFolderPlacement(placement, settings, dir_->path());
    Settings back = DefaultSettings(dir_->path());
    QVERIFY(ReadSettingsFile(file, back, dir_->path()));
    QCOMPARE(back.CHK_BUF, std::int16_t(7));
    QCOMPARE(FolderPlacementFromSettings(back), FolderPlacementFromSettings(settings));
    FolderWindow again(back);
    QCOMPARE(again.Placement().differencesOnly, true);
    QCOMPARE(again.Placement().columnWidths, placement.columnWidths);
    QCOMPARE(again.findChild<QComboBox*>("cbo_Filter")->currentIndex(), 1);
  }

  void aMissingFolderIsToldWithTheSystemsReason() {
    Compare(dir_->path() + "/missing", b_);
    QCOMPARE(messages_->shown().size(), std::size_t(1));
    const Message& told = messages_->shown().front();
    QCOMPARE(told.title, std::string("フォルダ比較"));
    QVERIFY(told.text.find("missing") != std::string::npos);
    QVERIFY(told.text.find('\r') != std::string::npos);  // then the reason
    QCOMPARE(window_->Entries().EntryCount(), std::size_t(0));
  }
};

QTEST_MAIN(FolderWindowTest)
#include "tst_folder_window.moc"
