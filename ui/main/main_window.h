// The main window frm_Main: the two path boxes, Clear, Start and End, the size
// ratio, the progress display, the status bar and the menus. Its comparison
// runs on a worker thread; the window stays live meanwhile, with the controls
// that would start or change a run disabled and Start turned into Stop.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"
#include "run/file_count.h"
#include "run/run_compare.h"
#include "run/startup.h"
#include "run/viewed_run.h"
#include "ui/main/file_info_window.h"

class QFileDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;
class QThread;
class LineCounter;
class PathBox;
class QAction;
class FolderWindow;
class ViewerWindow;

// Tests answer the open-file dialog in place of the user: the function gets
// the set-up dialog and returns the chosen path, or the empty text for
// Cancel.
using OpenFileAnswer = std::function<QString(QFileDialog& dialog)>;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Takes what start-up found, then runs the load steps: the displays reset.
  explicit MainWindow(StartUpResult start, QWidget* parent = nullptr);
  // A run still going is cancelled and waited for first.
  ~MainWindow() override;

  // The settings in force, the places of the program's files and the
  // program's folder; the settings dialog changes the settings in place, and
  // each run takes its own copy as it starts.
  Settings CompareSettings;
  AppPlaces Places;
  std::string AppDir;

  std::string PathText(int index) const;
  void BeginProgress();
  void SetProgress(int value);
  void EndProgress();
  void ShowSizeRatio();
  // Opens the file information window on FileA and FileB without waiting
  // for it, and closes it.
  void OpenFileInfo();
  void CloseFileInfo();
  // Ends the program at once, without the closing steps.
  void EndProgram();

  // Start: begins a run on a worker thread; while one is going, cancels it.
  void StartOrStop();
  // Whether a run is going.
  bool RunGoing() const { return worker_ != nullptr; }
  // Asks the run going to stop; it writes nothing, and the window is as
  // before it once it has ended.
  void CancelRun();
  // The run that ended last, once one has.
  const std::optional<RunResult>& LastResult() const { return lastResult_; }
  // The information window is open because a run opened it.
  bool InfoShownByRun() const { return infoShownByRun_; }

  // Lets the user pick file A (0) or file B (1) in the open-file dialog and
  // loads it.
  void ChooseFile(int index);
  // Loads the file whose path was typed into box index (the box lost the
  // focus).
  void LoadTypedPath(int index);
  // Takes files dropped on box index, or named on the command line (index
  // 0): one file goes into that box, two go into boxes A and B in their
  // order; each is loaded as if typed, and the status text then asks for
  // what comes next, as after choosing a file. More than two are refused
  // with a message.
  void TakeDroppedPaths(int index, const QStringList& paths);
  // Whether a file's lines are still being counted (after it was chosen,
  // typed, dropped or loaded again after 設定).
  bool LoadsGoing() const;
  // Names the file of box index label in the runs' results (the viewer and
  // the result file) while that box holds path, as the command line's -L
  // names its files.
  void SetLabel(int index, const std::string& path, const std::string& label);
  void ClearWindow();
  // Asks whether to end; OK closes the window.
  void ConfirmExit();
  // The folder comparison window, made at the first call; with two folders,
  // they are compared at once (unless a comparison goes there).
  void OpenFolderComparison(std::optional<std::string> folderA = std::nullopt,
                            std::optional<std::string> folderB = std::nullopt);
  FolderWindow* Folders() const { return folderWindow_.get(); }
  // The settings dialog, then file A (else file B) loaded again.
  void ChangeSettings();
  // Shows the viewer with the rows of the last run that made rows, in front
  // of the other windows; nothing before such a run.
  void ShowViewer();
  // Runs the comparison of the files the viewer shows again, as Start does,
  // with a lone LF ending a line too: for that run alone, or with `always`
  // for every run from now on, the settings file saying so too.
  void RunSplittingAtLf(bool always);

  // Tests answer this window's open-file dialog, and replace the ending of
  // the process; an empty function restores the real one.
  void SetOpenFileAnswerForTests(OpenFileAnswer answer) { openFileAnswer_ = std::move(answer); }
  void SetProgramEnderForTests(std::function<void()> ender) { programEnder_ = std::move(ender); }

  QString StatusText() const;
  FileInfoWindow* FileInfo() const { return fileInfo_; }
  // The records of the files the boxes last loaded or a run read.
  const FileRec& Record(int index) const { return index == 0 ? FileA : FileB; }
  // The viewer, once it has been shown.
  ViewerWindow* Viewer() const { return viewer_.get(); }

 signals:
  // A run has ended, whatever its outcome (not when it ended the program).
  void runEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The labels SetLabel gave, each with the path it names.
  struct BoxLabel {
    std::string path, label;
  };
  std::array<std::optional<BoxLabel>, 2> labels_;

  void BuildControls();
  void BuildMenus();
  void SetStatusText(const QString& text);
  // Takes the facts of the file of box index and starts counting its lines
  // on a thread of their own; false, once the open error has been shown,
  // when nothing is there. The count's end goes to TakeCount.
  bool StartLoad(int index);
  // A count that ended: the line count into the record, or its failure's
  // message; nothing when the box has moved on to another file since.
  void TakeCount(int index, const FileRec& counted, const FileCount& count);
  // The status text once a file has been put into box index.
  void ShowNextStep(int index);
  void SetSizeLabel(const QString& text, bool red);
  QString AskForFile();
  // A comparison run on a worker thread; FinishRun takes its result on this
  // thread: the rows, then the viewer when the settings ask for it and the
  // run did not end the program.
  void Run();
  void FinishRun();
  // Disables what would start or change a run, and turns Start into Stop.
  void ShowRunGoing(bool going);
  // Cancels a run going and waits for it to end, letting the calls it makes
  // on this window through meanwhile (for the destructor; closing the window
  // waits for the run's end without a loop of its own).
  void CancelAndWait();
  void ShowRunInViewer();
  void SaveViewerPlacement();
  // Ends the event loop, and so the program.
  void EndProcess();

  std::array<PathBox*, 2> pathBoxes_{};
  std::array<LineCounter*, 2> counters_{};
  QLabel* sizeLabel_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* statusText_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QShortcut* stopKey_ = nullptr;
  // What a run going disables: the path frames (boxes, 参照, drops), Clear,
  // and the menu items that run or change the settings.
  std::vector<QWidget*> runLocked_;
  std::vector<QAction*> runLockedItems_;
  QFileDialog* fileDialog_ = nullptr;
  QString lastChosenPath_;
  QPointer<FileInfoWindow> fileInfo_;
  bool sizeRed_ = false;
  bool endingAtOnce_ = false;
  // The viewer is a window of its own, not a child of this one, so that it
  // can lie behind the main window and has its own place in the task bar.
  std::unique_ptr<ViewerWindow> viewer_;
  // A window of its own too, with the settings in force when it was made.
  std::unique_ptr<FolderWindow> folderWindow_;
  QAction* viewerItem_ = nullptr;
  // The files the boxes last loaded or a run read.
  FileRec FileA, FileB;
  // The last run that made rows: its files, rows and settings.
  std::optional<ViewedRun> lastRun_;
  std::optional<RunResult> lastResult_;
  bool infoShownByRun_ = false;
  // The run going: its thread, its host, what it hands back, and whether it
  // has been asked to stop.
  class Host;
  std::unique_ptr<Host> host_;
  QThread* worker_ = nullptr;
  std::optional<RunResult> finished_;
  std::atomic<bool> cancelled_{false};
  bool closeAfterRun_ = false;  // the window was closed while a run went
  bool closing_ = false;
  // What the viewer tells of the run: its lone LFs (beside the button that
  // compares again splitting at them), and the look-ahead that stood in for
  // the best alignment.
  std::string lineEndNotice_;
  std::string matcherNotice_;
  OpenFileAnswer openFileAnswer_;
  std::function<void()> programEnder_;
};

