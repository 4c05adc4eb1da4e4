#include "ui/main/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <QDeadlineTimer>
#include <QStatusBar>

#include "core/load_file.h"
#include "platform/file_facts.h"
#include "platform/message.h"
#include "run/run_host.h"
#include "run/line_end_notice.h"
#include "run/matcher_notice.h"
#include "run/run_compare.h"
#include "run/same_bytes.h"
#include "settings/setting_choices.h"
#include "settings/settings_file.h"
#include "shell/editor_services.h"
#include "ui/dialogs/about_box.h"
#include "ui/common/app_icon.h"
#include "ui/settings_dialog/config_dialog.h"
#include "ui/common/controls.h"
#include "ui/folder/folder_settings.h"
#include "ui/folder/folder_window.h"
#include "ui/main/file_info_window.h"
#include "ui/main/line_counter.h"
#include "ui/common/japanese_fonts.h"
#include "ui/main/path_box.h"
#include "ui/common/select_all_text.h"
#include "ui/main/size_ratio.h"
#include "ui/common/twips.h"
#include "ui/viewer/viewer_settings.h"
#include "ui/viewer/viewer_window.h"

namespace {

const char kFirstStatus[] = "検索ディレクトリ または 比較するファイルを選択してください。";
const char kReadyStatus[] = "比較を行うには「開始」をクリックしてください。";
const char kChooseBStatus[] = "比較対照ﾌｧｲﾙを選択してください。";
const char kChooseAStatus[] = "比較ﾌｧｲﾙを選択してください。";

// "*.txt;*.log" becomes "*.txt *.log", the pattern list of a Qt filter.
QString FilterPatterns(const std::string& fileFill) {
  return QString::fromStdString(fileFill).replace(';', ' ').simplified();
}

QPushButton* MakeTippedButton(QWidget* parent, const char* name, const char* caption,
                              const char* toolTip, const QRect& place) {
  QPushButton* button = MakeButton(parent, name, caption, place);
  button->setToolTip(toolTip);
  return button;
}

}  // namespace

// The run's way to the window. Called from the worker thread, each call is
// made on the window's thread, in order; the worker waits for those whose
// answer or records it needs. Once the run has been cancelled, the window is
// left alone: no message, no question (answered No), no progress.
class MainWindow::Host final : public RunHost {
 public:
  explicit Host(MainWindow& window) : window_(window) {}

  void BeginProgress() override {
    OnWindow([this] { window_.BeginProgress(); });
  }
  void SetProgress(int value) override {
    OnWindow([this, value] { window_.SetProgress(value); });
  }
  void EndProgress() override {
    OnWindow([this] { window_.EndProgress(); });
  }
  void ShowSizeRatio(const FileRec& a, const FileRec& b) override {
    OnWindow([&] {
      window_.FileA = a;
      window_.FileB = b;
      window_.ShowSizeRatio();
    });
  }
  void CloseFileInfo() override {
    OnWindow([this] {
      if (window_.infoShownByRun_) window_.CloseFileInfo();
    });
  }
  void OpenFileInfo(const FileRec& a, const FileRec& b) override {
    OnWindow([&] {
      window_.FileA = a;
      window_.FileB = b;
      window_.infoShownByRun_ = true;
      window_.OpenFileInfo();
    });
  }
  MessageAnswer Tell(const Message& message) override {
    MessageAnswer answer =
        message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    OnWindow([&] { answer = ShowMessage(message); });
    return answer;
  }
  bool Cancelled() const override { return window_.cancelled_; }

 private:
  template <class Call>
  void OnWindow(Call call) {
    const auto unlessCancelled = [this, &call] {
      if (!window_.cancelled_) call();
    };
    if (window_.cancelled_) return;
    if (QThread::currentThread() == window_.thread())
      unlessCancelled();
    else
      QMetaObject::invokeMethod(&window_, unlessCancelled, Qt::BlockingQueuedConnection);
  }

  MainWindow& window_;
};

void MainWindow::EndProcess() {
  if (programEnder_) {
    programEnder_();
    return;
  }
  QCoreApplication::exit(0);
}

MainWindow::MainWindow(StartUpResult start, QWidget* parent)
    : QMainWindow(parent),
      CompareSettings(std::move(start.CompareSettings)),
      Places(std::move(start.Places)),
      AppDir(std::move(start.AppDir)),
      host_(std::make_unique<Host>(*this)) {
  setObjectName("frm_Main");
  for (int side = 0; side < 2; ++side) {
    counters_[static_cast<std::size_t>(side)] = new LineCounter(this);
    connect(counters_[static_cast<std::size_t>(side)], &LineCounter::counted, this,
            [this, side](const FileRec& rec, const FileCount& count) {
              TakeCount(side, rec, count);
            });
  }
  setWindowTitle("Pairlet");
  setWindowIcon(AppIcon());
  // Fixed single border: a minimise button, no maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  BuildControls();
  BuildMenus();
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // The load steps; the settings file's message, if any, came at start-up.
  FileA.SizeText = "0";
  FileB.SizeText = "0";
  SetSizeLabel(kZeroRatioText, false);
  progressBar_->hide();
  sizeLabel_->show();
  SetStatusText(kFirstStatus);

  pathBoxes_[0]->setFocus();
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect place(QPoint(), sizeHint());
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());
  }
}

MainWindow::~MainWindow() { CancelAndWait(); }

void MainWindow::BuildControls() {
  // The client area is 6000 x 3090 twips; the status bar takes its bottom
  // 405, the rest is the central widget.
  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setFixedSize(TwipsSize(6000, 2685));
  setCentralWidget(client);

  // A light line along the top edge sets the controls off from the menu bar.
  auto* line = new QWidget(client);
  line->setObjectName("Line1");
  line->setGeometry(0, 0, TwipsToPixels(6060), 1);
  line->setAutoFillBackground(true);
  QPalette linePalette = line->palette();
  linePalette.setColor(QPalette::Window, linePalette.color(QPalette::Light));
  line->setPalette(linePalette);

  const char* frameCaptions[2] = {"比較ファイル", "対象ファイル"};
  const int frameTops[2] = {60, 1020};
  std::array<QPushButton*, 2> browse{};
  for (int i = 0; i < 2; ++i) {
    auto* frame = new PathFrame(frameCaptions[i], client);
    frame->setObjectName(QString("Frame1(%1)").arg(i));
    frame->setGeometry(TwipsRect(60, frameTops[i], 5895, 915));
    frame->setFont(JapaneseFont(kGothicFamily, 11.25));

    auto* box = new PathBox(frame);
    box->setObjectName(QString("txt_File(%1)").arg(i));
    box->setGeometry(TwipsRect(120, 360, 5115, 315));
    box->setFont(QApplication::font());
    pathBoxes_[i] = box;

    browse[i] = MakeTippedButton(frame, "", "参照", "比較ファイルを指定できます。",
                                 TwipsRect(5280, 360, 555, 375));
    browse[i]->setObjectName(QString("cmd_Dir(%1)").arg(i));
    browse[i]->setFont(QApplication::font());

    connect(box, &PathBox::focusEntered, this, [box] { SelectAllText(box); });
    connect(box, &PathBox::focusLeft, this, [this, i] { LoadTypedPath(i); });
    connect(box, &PathBox::filesDropped, this,
            [this, i](const QStringList& p) { TakeDroppedPaths(i, p); });
    connect(frame, &PathFrame::filesDropped, this,
            [this, i](const QStringList& p) { TakeDroppedPaths(i, p); });
    connect(browse[i], &QPushButton::clicked, this, [this, i] { ChooseFile(i); });
    runLocked_.push_back(frame);
  }

  QPushButton* end =
      MakeTippedButton(client, "cmd_OK(2)", "終了", "終了します。", TwipsRect(300, 2160, 855, 495));
  QPushButton* clear = MakeTippedButton(client, "cmd_OK(0)", "消去", "ウインドウを初期化します。",
                                        TwipsRect(4200, 2160, 855, 495));
  QPushButton* start = MakeTippedButton(client, "cmd_OK(1)", "開始", "比較を開始します。",
                                        TwipsRect(5040, 2160, 855, 495));
  connect(clear, &QPushButton::clicked, this, &MainWindow::ClearWindow);
  connect(start, &QPushButton::clicked, this, &MainWindow::StartOrStop);
  startButton_ = start;
  runLocked_.push_back(clear);
  // Esc stops a run going, as Stop does; it does nothing otherwise.
  stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  stopKey_->setEnabled(false);
  connect(stopKey_, &QShortcut::activated, this, &MainWindow::CancelRun);
  connect(end, &QPushButton::clicked, this, &MainWindow::ConfirmExit);

  // The size label and the progress bar share one rectangle. A plain frame
  // takes the colour of its label's text, so the label's black border is a
  // frame of its own beneath the label and stays black when the text is red.
  auto* sizeBorder = new QFrame(client);
  sizeBorder->setGeometry(TwipsRect(1380, 2340, 2655, 315));
  sizeBorder->setFrameStyle(QFrame::Box | QFrame::Plain);
  QPalette borderPalette = sizeBorder->palette();
  borderPalette.setColor(QPalette::WindowText, QColor(0, 0, 0));
  sizeBorder->setPalette(borderPalette);
  sizeLabel_ = new QLabel(client);
  sizeLabel_->setObjectName("lbl_Size");
  sizeLabel_->setGeometry(TwipsRect(1380, 2340, 2655, 315));
  sizeLabel_->setAlignment(Qt::AlignCenter);
  sizeLabel_->setFont(JapaneseFont(kProportionalGothicFamily, 9.75));
  sizeLabel_->setText("ﾌｧｲﾙｻｲｽﾞ比 999.9%");

  progressBar_ = new QProgressBar(client);
  progressBar_->setObjectName("prg_Bar");
  progressBar_->setGeometry(TwipsRect(1380, 2340, 2655, 315));
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);

  setTabOrder(pathBoxes_[0], browse[0]);
  setTabOrder(browse[0], pathBoxes_[1]);
  setTabOrder(pathBoxes_[1], browse[1]);
  setTabOrder(browse[1], clear);
  setTabOrder(clear, start);
  setTabOrder(start, end);

  auto* bar = new QStatusBar(this);
  bar->setObjectName("sta_Bar");
  bar->setSizeGripEnabled(false);
  bar->setFixedHeight(TwipsToPixels(405));
  statusText_ = new QLabel(bar);
  statusText_->setObjectName("sta_Bar.Panel(1)");
  bar->addWidget(statusText_, 1);
  auto* caps = new QLabel("CAPS", bar);
  caps->setObjectName("sta_Bar.Panel(2)");
  caps->setAlignment(Qt::AlignCenter);
  caps->setMinimumWidth(TwipsToPixels(600));
  bar->addPermanentWidget(caps);
  setStatusBar(bar);

  // One open-file dialog for both boxes, so that it offers the last choice
  // again whichever box asks.
  fileDialog_ = new QFileDialog(this, "ファイルを開く");
  fileDialog_->setObjectName("cmo_Dialog");
  fileDialog_->setOption(QFileDialog::DontUseNativeDialog);
  fileDialog_->setOption(QFileDialog::ReadOnly);
  fileDialog_->setOption(QFileDialog::HideNameFilterDetails);
  fileDialog_->setFileMode(QFileDialog::ExistingFile);
  fileDialog_->setAcceptMode(QFileDialog::AcceptOpen);
}

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("ファイル(&F)");
  file->setObjectName("mnu_File");
  QMenu* open = file->addMenu("開く(&O)");
  open->setObjectName("mnu_Open_Main");
  open->menuAction()->setObjectName("mnu_Open_Main");
  const char* openCaptions[2] = {"比較ファイル(&L)", "被比較ファイル(&D)"};
  for (int i = 0; i < 2; ++i) {
    QAction* item = open->addAction(openCaptions[i]);
    item->setObjectName(QString("mnu_Open(%1)").arg(i));
    connect(item, &QAction::triggered, this, [this, i] { ChooseFile(i); });
    runLockedItems_.push_back(item);
  }
  file->addSeparator();
  QAction* run = file->addAction("実行(&E)");
  run->setObjectName("mnu_Exec(0)");
  connect(run, &QAction::triggered, this, &MainWindow::Run);
  QAction* undo = file->addAction("取り消し(&R)");
  undo->setObjectName("mnu_Exec(1)");
  connect(undo, &QAction::triggered, this, &MainWindow::ClearWindow);
  runLockedItems_.push_back(run);
  runLockedItems_.push_back(undo);
  viewerItem_ = file->addAction("比較結果を表示(&V)");
  viewerItem_->setObjectName("mnu_View");
  viewerItem_->setEnabled(false);  // until a run has made rows
  connect(viewerItem_, &QAction::triggered, this, &MainWindow::ShowViewer);
  QAction* folders = file->addAction("フォルダを比較(&D)...");
  folders->setObjectName("mnu_CompareFolders");
  connect(folders, &QAction::triggered, this, [this] { OpenFolderComparison(); });
  file->addSeparator();
  QAction* end = file->addAction("終了(&X)");
  end->setObjectName("mnu_End");
  connect(end, &QAction::triggered, this, &MainWindow::ConfirmExit);

  QAction* config = menuBar()->addAction("設定(&D)");
  config->setObjectName("mnu_Config");
  connect(config, &QAction::triggered, this, &MainWindow::ChangeSettings);
  runLockedItems_.push_back(config);

  QMenu* help = menuBar()->addMenu("ヘルプ(&H)");
  help->setObjectName("mnu_Hlp");
  QAction* helpItem = help->addAction("ヘルプ(&M)");
  helpItem->setObjectName("mnu_Help");
  connect(helpItem, &QAction::triggered, this,
          [this] { ShowHelp(static_cast<QWidget*>(this), Places.helpFile); });
  QAction* about = help->addAction("ﾊﾞｰｼﾞｮﾝ情報(&A)");
  about->setObjectName("mnu_Info");
  connect(about, &QAction::triggered, this, [this] { ShowAboutBox(this); });
}

void MainWindow::SetLabel(int index, const std::string& path, const std::string& label) {
  labels_[static_cast<std::size_t>(index)] = BoxLabel{path, label};
}

std::string MainWindow::PathText(int index) const {
  return pathBoxes_[index]->text().toStdString();
}

void MainWindow::BeginProgress() {
  sizeLabel_->hide();
  progressBar_->show();
}

void MainWindow::SetProgress(int value) {
  progressBar_->setValue(value);
}

void MainWindow::EndProgress() {
  progressBar_->hide();
  sizeLabel_->show();
  progressBar_->setValue(0);
}

void MainWindow::ShowSizeRatio() {
  const SizeRatioDisplay shown = ComputeSizeRatio(FileA.SizeText, FileB.SizeText, sizeRed_);
  SetSizeLabel(QString::fromStdString(shown.text), shown.red);
}

void MainWindow::OpenFileInfo() {
  fileInfo_ = new FileInfoWindow(FileA, FileB, this);
  fileInfo_->show();
}

void MainWindow::CloseFileInfo() {
  if (fileInfo_) fileInfo_->close();
  fileInfo_ = nullptr;
}

void MainWindow::EndProgram() {
  // Ends without the closing steps: the result file stays. An open viewer
  // keeps where the user put it.
  endingAtOnce_ = true;
  SaveViewerPlacement();
  EndProcess();
}

void MainWindow::StartOrStop() {
  if (RunGoing())
    CancelRun();
  else
    Run();
}

void MainWindow::Run() {
  if (RunGoing()) return;
  RunRequest request{PathText(0), PathText(1), FileA, FileB, CompareSettings};
  // A label names its file only while the box holds that file's path.
  for (int side = 0; side < 2; ++side) {
    FileRec& rec = side == 0 ? request.FileA : request.FileB;
    const auto& given = labels_[static_cast<std::size_t>(side)];
    if (given && given->path == PathText(side))
      rec.Label = given->label;
    else
      rec.Label.reset();
  }
  // The run reads both files itself: a count still going is of no use.
  for (LineCounter* counter : counters_) counter->Stop();
  cancelled_ = false;
  ShowRunGoing(true);
  worker_ = QThread::create([this, request = std::move(request)] {
    finished_ = RunCompare(request, *host_);
  });
  connect(worker_, &QThread::finished, this, &MainWindow::FinishRun);
  worker_->start();
}

void MainWindow::CancelRun() {
  if (!RunGoing()) return;
  cancelled_ = true;
}

void MainWindow::CancelAndWait() {
  if (!RunGoing()) return;
  cancelled_ = true;
  // The worker may be waiting for a call on this thread: those are let
  // through (each does nothing now) until it has ended.
  while (!worker_->wait(QDeadlineTimer(10))) QCoreApplication::processEvents();
  FinishRun();
}

void MainWindow::FinishRun() {
  if (!worker_) return;
  if (closeAfterRun_) {
    // Nothing more of this run is shown: the window closes.
    closing_ = true;
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  }
  worker_->wait();
  worker_->deleteLater();
  worker_ = nullptr;
  ShowRunGoing(false);
  RunResult result = std::move(*finished_);
  finished_.reset();
  if (cancelled_ || result.outcome == RunOutcome::Cancelled) {
    // Nothing was written; the progress display goes as it came.
    result.outcome = RunOutcome::Cancelled;
    EndProgress();
    lastResult_ = std::move(result);
    if (!closing_) emit runEnded();
    return;
  }
  FileA = result.FileA;
  FileB = result.FileB;
  if (result.rowsMade) {
    // The records share their lines with the rows, so keeping them costs no
    // copy of the lines; the settings are those the rows were made with.
    lastRun_ = result.Viewed();
    lineEndNotice_ = LineEndNotice(FileA, FileB);
    matcherNotice_ = result.lookedAheadInstead ? LookAheadInsteadNotice(true) : std::string();
    viewerItem_->setEnabled(true);
    // A viewer already made, open or closed, lets go of the old rows for the
    // new ones at once.
    if (viewer_) ShowRunInViewer();
  }
  const bool rowsMade = result.rowsMade;
  const bool ended = result.outcome == RunOutcome::Ended;
  lastResult_ = std::move(result);
  if (ended) {
    EndProgram();
    return;
  }
  if (rowsMade && !closing_ && IsOn(CompareSettings, Switch::OpensViewer)) ShowViewer();
  if (!closing_) emit runEnded();
}

void MainWindow::ShowRunGoing(bool going) {
  for (QWidget* control : runLocked_) control->setEnabled(!going);
  for (QAction* item : runLockedItems_) item->setEnabled(!going);
  startButton_->setText(going ? "中止" : "開始");
  startButton_->setToolTip(going ? "比較を中止します。" : "比較を開始します。");
  stopKey_->setEnabled(going);
}

void MainWindow::ShowViewer() {
  if (!lastRun_) return;
  if (!viewer_) {
    viewer_ = std::make_unique<ViewerWindow>();
    viewer_->SetPlacement(PlacementFromSettings(CompareSettings));
    connect(viewer_.get(), &ViewerWindow::closed, this, &MainWindow::SaveViewerPlacement);
    connect(viewer_.get(), &ViewerWindow::splitAtLfRequested, this, &MainWindow::RunSplittingAtLf);
    ShowRunInViewer();
  } else if (!viewer_->isVisible() && !viewer_->isMaximized()) {
    // A closed viewer comes back where the user left it, rather than where
    // the desktop would put a new window.
    viewer_->setGeometry(viewer_->geometry());
  }
  viewer_->setWindowState(viewer_->windowState() & ~Qt::WindowMinimized);
  viewer_->show();
  viewer_->raise();
  viewer_->activateWindow();
}

void MainWindow::ShowRunInViewer() {
  viewer_->ShowRows(*lastRun_);
  // The notice is there only when there is something to tell; its button
  // only when lone LFs stayed inside lines.
  const std::string both = matcherNotice_ + lineEndNotice_;
  viewer_->SetNotice(QString::fromStdString(both), !lineEndNotice_.empty());
}

void MainWindow::RunSplittingAtLf(bool always) {
  if (!lastRun_ || RunGoing()) return;
  // The files the viewer shows, whatever the boxes hold now.
  pathBoxes_[0]->setText(QString::fromStdString(lastRun_->A.FullPath));
  pathBoxes_[1]->setText(QString::fromStdString(lastRun_->B.FullPath));
  if (always) {
    SetSwitch(CompareSettings, Switch::LoneLfEndsLines, true);
    WriteIniValue("OPTION", "IN_EOL", "1", SettingsFilePath(Places.settingsDir));
    Run();
    return;
  }
  // The run takes its own copy of the settings as it starts.
  const std::int16_t lineEnds = CompareSettings.IN_EOL;
  SetSwitch(CompareSettings, Switch::LoneLfEndsLines, true);
  Run();
  CompareSettings.IN_EOL = lineEnds;  // the code as it was, a hand-edited one too
}

void MainWindow::SaveViewerPlacement() {
  if (viewer_) SavePlacement(viewer_->Placement(), CompareSettings, Places.settingsDir);
}

QString MainWindow::AskForFile() {
  const Settings& s = CompareSettings;
  // The list shows "ﾃｷｽﾄﾌｧｲﾙ" and "すべてのﾌｧｲﾙ (*.*)": the dialog hides the
  // last pattern list of each entry. The second entry matches "*", since on
  // this system "*.*" would hide the files whose names have no dot.
  fileDialog_->setNameFilters({QString("ﾃｷｽﾄﾌｧｲﾙ (%1)").arg(FilterPatterns(s.FILE_FILL)),
                               QString("すべてのﾌｧｲﾙ (*.*) (*)")});
  fileDialog_->setDirectory(QString::fromStdString(s.DEF_PATH));
  if (!lastChosenPath_.isEmpty()) fileDialog_->selectFile(lastChosenPath_);
  if (openFileAnswer_) return openFileAnswer_(*fileDialog_);
  if (fileDialog_->exec() != QDialog::Accepted) return {};
  const QStringList chosen = fileDialog_->selectedFiles();
  return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.first());
}

void MainWindow::ChooseFile(int index) {
  const QString chosen = AskForFile();
  if (chosen.isEmpty()) return;  // cancelled: nothing changes
  lastChosenPath_ = chosen;
  pathBoxes_[index]->setText(chosen);

  BeginProgress();
  SetProgress(0);
  FileRec& rec = index == 0 ? FileA : FileB;
  const std::string fullPath = chosen.toStdString();
  const std::string fileTitle = QFileInfo(chosen).fileName().toStdString();
  rec.FullPath = fullPath;
  SetProgress(10);
  rec.FileName = fileTitle;
  SetProgress(20);
  SetFilePath(rec, fullPath, fileTitle);
  SetProgress(30);
  StartLoad(index);  // its message tells of a failure
  SetProgress(50);
  ShowNextStep(index);
  SetProgress(100);
  ShowSizeRatio();
  EndProgress();
}

void MainWindow::LoadTypedPath(int index) {
  const QString text = pathBoxes_[index]->text();
  if (text.isEmpty()) return;
  FileRec& rec = index == 0 ? FileA : FileB;
  SetTypedFilePath(rec, text.toStdString());
  if (StartLoad(index)) ShowSizeRatio();
}

void MainWindow::TakeDroppedPaths(int index, const QStringList& paths) {
  if (paths.size() > 2) {
    ShowMessage("ドロップされたファイルが" + std::to_string(paths.size()) +
                    "個あるため、読み込みませんでした。\r"
                    "比較ファイルと対象ファイルを一つずつ、または二つ一緒にドロップしてください。",
                MessageIcon::Exclamation, MessageButtons::Ok, "ファイル選択エラー");
    return;
  }
  if (paths.size() == 2) {
    // Two folders are compared in the folder window.
    if (DirectoryExists(paths[0].toStdString()) && DirectoryExists(paths[1].toStdString())) {
      OpenFolderComparison(paths[0].toStdString(), paths[1].toStdString());
      return;
    }
    index = 0;
  }
  for (const QString& path : paths) {
    pathBoxes_[index]->setText(path);
    LoadTypedPath(index);
    ShowNextStep(index++);
  }
}

void MainWindow::ClearWindow() {
  for (PathBox* box : pathBoxes_) box->clear();
  SetSizeLabel(kZeroRatioText, false);
  SetStatusText(kFirstStatus);
  if (ShowsFileInfoWindow(CompareSettings)) {
    if (fileInfo_) fileInfo_->ClearValues();
  } else if (infoShownByRun_) {
    CloseFileInfo();
  }
}

void MainWindow::ConfirmExit() {
  if (ShowMessage("終了します。\rよろしいですか？", MessageIcon::Question, MessageButtons::OkCancel,
                  "終了確認") == MessageAnswer::Ok)
    close();
}

void MainWindow::ChangeSettings() {
  ShowConfigDialog(this, CompareSettings, Places, AppDir);
  // The record's path as last set is loaded again with the settings now in
  // force; only one file, and the displays stay as they are.
  if (!pathBoxes_[0]->text().isEmpty())
    StartLoad(0);
  else if (!pathBoxes_[1]->text().isEmpty())
    StartLoad(1);
}

bool MainWindow::StartLoad(int index) {
  LineCounter& counter = *counters_[static_cast<std::size_t>(index)];
  counter.Stop();
  FileRec& rec = index == 0 ? FileA : FileB;
  if (!TakeFileFacts(rec)) return ShowOpenError();
  // The file is read through on the counter's thread, and none of its lines
  // are kept: a run reads the file again anyway.
  rec.Lines = LineList();
  rec.LinesCounted.reset();
  rec.LoneLfsInLines = 0;
  counter.Start(rec, CompareSettings);
  return true;
}

bool MainWindow::LoadsGoing() const {
  return counters_[0]->Going() || counters_[1]->Going();
}

void MainWindow::TakeCount(int index, const FileRec& counted, const FileCount& count) {
  FileRec& rec = index == 0 ? FileA : FileB;
  // A run since has read the file itself, or the box holds another file.
  if (count.stopped || rec.FullPath != counted.FullPath) return;
  if (count.status != LoadStatus::Loaded) {
    ShowMessage(FileCountMessage(rec, count));
    return;
  }
  rec.LinesCounted = count.lines;
  rec.Encoding = count.encoding;
  rec.SevenBit = count.sevenBit;
  rec.LoneLfsInLines = count.loneLfs;
  if (fileInfo_) fileInfo_->ShowRecords();
}

void MainWindow::OpenFolderComparison(std::optional<std::string> folderA,
                                      std::optional<std::string> folderB) {
  if (!folderWindow_) {
    folderWindow_ = std::make_unique<FolderWindow>(CompareSettings);
    // Where the user left it, as the viewer's placement.
    connect(folderWindow_.get(), &FolderWindow::closed, this, [this] {
      SaveFolderPlacement(folderWindow_->Placement(), CompareSettings, Places.settingsDir);
    });
  }
  folderWindow_->show();
  folderWindow_->raise();
  folderWindow_->activateWindow();
  if (!folderA || !folderB || folderWindow_->Going()) return;
  folderWindow_->SetFolders(*folderA, *folderB);
  folderWindow_->StartOrStop();
}

QString MainWindow::StatusText() const { return statusText_->text(); }

void MainWindow::SetStatusText(const QString& text) { statusText_->setText(text); }

void MainWindow::ShowNextStep(int index) {
  const bool bothFilled = !pathBoxes_[0]->text().isEmpty() && !pathBoxes_[1]->text().isEmpty();
  if (bothFilled)
    SetStatusText(kReadyStatus);
  else
    SetStatusText(index == 0 ? kChooseBStatus : kChooseAStatus);
}

void MainWindow::SetSizeLabel(const QString& text, bool red) {
  sizeRed_ = red;
  sizeLabel_->setText(text);
  QPalette palette = sizeLabel_->palette();
  palette.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
  sizeLabel_->setPalette(palette);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (endingAtOnce_) return;
  if (RunGoing()) {
    // The run is told to stop, and the window closes once it has ended.
    closeAfterRun_ = true;
    CancelRun();
    event->ignore();
    return;
  }
  // A result file that cannot be deleted (locked, read-only folder) stays;
  // the program ends all the same.
  if (IsOn(CompareSettings, Switch::DeletesResultOnClose) && FileExists(CompareSettings.OUT_PATH))
    QFile::remove(QString::fromStdString(CompareSettings.OUT_PATH));
  CloseFileInfo();
  // The viewer closes with the program; closing saves what it remembers.
  if (viewer_) viewer_->close();
  EndProcess();
}
