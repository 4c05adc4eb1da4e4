// The main window frm_Main: the two path boxes, Clear, Start and End, the size
// ratio, the progress display, the status bar and the menus. It is the window
// the comparison run works through.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/records.h"
#include "run/run_window.h"
#include "ui/file_info_window.h"
#include "ui/viewer/save_report.h"

class QFileDialog;
class QLabel;
class QProgressBar;
class PathBox;
class QAction;
class ViewerWindow;

class MainWindow : public QMainWindow, public RunWindow {
  Q_OBJECT
 public:
  // Runs the load steps: the shared state of the window (settings read or
  // created), then the displays reset.
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // What the run needs.
  std::string PathText(int index) const override;
  void BeginProgress() override;
  void SetProgress(int value) override;
  void EndProgress() override;
  void ShowSizeRatio() override;
  void OpenFileInfo() override;
  void CloseFileInfo() override;
  void EndProgram() override;
  void RowsBuilt() override;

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
  void ClearWindow();
  // Asks whether to end; OK closes the window.
  void ConfirmExit();
  // The settings dialog, then file A (else file B) loaded again.
  void ChangeSettings();
  // Shows the viewer with the rows of the last run that made rows, in front
  // of the other windows; nothing before such a run.
  void ShowViewer();
  // Runs the comparison of the files the viewer shows again, as Start does,
  // with a lone LF ending a line too: for that run alone, or with `always`
  // for every run from now on, the settings file saying so too.
  void RunSplittingAtLf(bool always);

  QString StatusText() const;
  FileInfoWindow* FileInfo() const { return fileInfo_; }
  // The viewer, once it has been shown.
  ViewerWindow* Viewer() const { return viewer_.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void SetStatusText(const QString& text);
  // The status text once a file has been put into box index.
  void ShowNextStep(int index);
  void SetSizeLabel(const QString& text, bool red);
  QString AskForFile();
  // A comparison run, then its rows in the viewer when the settings ask for
  // it and the run did not end the program.
  void Run();
  void ShowRunInViewer();
  void SaveViewerPlacement();

  std::array<PathBox*, 2> pathBoxes_{};
  QLabel* sizeLabel_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* statusText_ = nullptr;
  QFileDialog* fileDialog_ = nullptr;
  QString lastChosenPath_;
  QPointer<FileInfoWindow> fileInfo_;
  bool sizeRed_ = false;
  bool endingAtOnce_ = false;
  // The viewer is a window of its own, not a child of this one, so that it
  // can lie behind the main window and has its own place in the task bar.
  std::unique_ptr<ViewerWindow> viewer_;
  QAction* viewerItem_ = nullptr;
  // Runs that made rows, and the last one's files, rows and settings.
  unsigned runsWithRows_ = 0;
  ViewedRun lastRun_;
  std::string runNotice_;  // what the viewer tells of the run's line ends
};

// Tests answer the open-file dialog in place of the user: the function gets
// the set-up dialog and returns the chosen path, or the empty text for
// Cancel. An empty function restores the real dialog.
using OpenFileAnswer = std::function<QString(QFileDialog& dialog)>;
void SetOpenFileAnswerForTests(OpenFileAnswer answer);

// Tests replace the ending of the process; an empty function restores it.
void SetProgramEnderForTests(std::function<void()> ender);
