// The folder comparison window 「フォルダ比較」: two folder boxes with 参照, 開始
// (中止 while a comparison goes), and the tree of entries below them, which
// fills as the workers finish. A pair of files opens in a viewer of its own;
// Alt+Down / Alt+Up go to the next / previous entry that differs; the report
// is saved in any of the three forms.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/folder_entry.h"
#include "settings/compare_settings.h"
#include "ui/folder/folder_settings.h"
#include "ui/dialogs/dir_chooser.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeView;
class FolderFilterModel;
class FolderTreeModel;
class ViewerWindow;

// Tests answer the save dialog: the path chosen, or nothing for Cancel.
using FolderSaveAnswer = std::function<std::optional<std::string>()>;

class FolderWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Compares with a copy of settings, the settings in force.
  explicit FolderWindow(const Settings& settings, QWidget* parent = nullptr);
  // A comparison still going is stopped and waited for.
  ~FolderWindow() override;

  // Puts the two folders into the boxes.
  void SetFolders(const std::string& folderA, const std::string& folderB);
  // 開始: compares the folders in the boxes; while a comparison goes, stops it
  // (what was found stays).
  void StartOrStop();
  bool Going() const { return worker_.joinable(); }
  // Shows every entry, or only those that differ (and the folders above them).
  void ShowDifferencesOnly(bool on);
  // Selects the next / previous entry that differs, opening the folders above it.
  void NextDifference();
  void PreviousDifference();
  // Opens the pair of files of the current entry in a viewer of its own.
  void OpenCurrentPair();
  // Asks where to save the folder report and writes it; the form follows
  // the name's extension (.html/.htm, .json, else text).
  void SaveReport();

  // The window's place, size, filter and column widths, as the FOLD_ keys
  // keep them.
  FolderPlacement Placement() const;
  void SetPlacement(const FolderPlacement& placement);

  const FolderTreeModel& Entries() const { return *model_; }
  // The entry number of the current row, if any.
  std::optional<std::size_t> CurrentEntry() const;
  void SelectEntry(std::size_t index);
  QString CountsText() const;
  const std::vector<std::unique_ptr<ViewerWindow>>& Viewers() const { return viewers_; }

  void SetDirChooserForTests(DirChooser chooser) { dirChooser_ = std::move(chooser); }
  void SetSaveAnswerForTests(FolderSaveAnswer answer) { saveAnswer_ = std::move(answer); }

 signals:
  // A comparison has ended, done, stopped or refused.
  void comparisonEnded();
  // The window was closed: its placement is for its owner to keep.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class Sink;
  void BuildControls();
  void BuildMenus();
  void ChooseFolder(int side);
  // Takes what the workers handed over since the last time, in order.
  void TakeEntries();
  void FinishComparison();
  void ShowGoing(bool going);
  void ShowCounts();
  void StepToDifference(bool forward);
  void Stop();

  Settings settings_;
  std::string folderA_, folderB_;  // of the comparison shown
  FolderTreeModel* model_ = nullptr;
  FolderFilterModel* filter_ = nullptr;
  QTreeView* tree_ = nullptr;
  std::array<QLineEdit*, 2> boxes_{};
  QPushButton* startButton_ = nullptr;
  QComboBox* filterBox_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* counts_ = nullptr;
  QTimer* countsTimer_ = nullptr;
  std::shared_ptr<Sink> sink_;
  std::jthread worker_;
  std::vector<std::unique_ptr<ViewerWindow>> viewers_;
  bool placed_ = false;  // a place was given, or the window has been shown
  DirChooser dirChooser_;
  FolderSaveAnswer saveAnswer_;
};
