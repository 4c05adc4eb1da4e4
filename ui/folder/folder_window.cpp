/*
 * Runs a folder comparison on a worker thread and shows its entries in a tree as they arrive.
 * StartOrStop reads the two boxes, clears the model and starts a jthread that calls CompareFolders
 * with a Sink. The Sink queues entries and folder statuses under a mutex, posts TakeEntries to the
 * window's thread, and posts FinishComparison once the run returns. Only the window's thread
 * touches the model: TakeEntries adds entries and settles folders, while FinishComparison drains
 * the rest, joins the worker and reports the outcome. Stepping, opening a pair and saving read
 * entries back by number.
 */
#include "ui/folder/folder_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <mutex>
#include <utility>

#include "core/folder_entry.h"
#include "platform/file_io.h"
#include "platform/message.h"
#include "platform/path_separator.h"
#include "platform/system_reason.h"
#include "report/folder_report_choice.h"
#include "run/folder_compare.h"
#include "run/line_end_notice.h"
#include "run/run_compare.h"
#include "ui/common/app_icon.h"
#include "ui/common/run_with_progress.h"
#include "ui/common/twips.h"
#include "ui/common/window_place.h"
#include "ui/folder/folder_filter_model.h"
#include "ui/folder/folder_status_look.h"
#include "ui/folder/folder_tree_model.h"
#include "ui/viewer/save/save_report_dialog.h"
#include "ui/viewer/viewer_settings.h"
#include "ui/viewer/viewer_window.h"

namespace {

const char kTitle[] = "フォルダ比較";
// How often the counts in the status bar follow a comparison going.
constexpr int kCountsIntervalMs = 250;

// Only a pair with a file on both sides can be opened in a viewer.
bool IsFilePair(const FolderEntry& entry) {
  return entry.a.kind == EntryKind::File && entry.b.kind == EntryKind::File;
}

// Entries that a step to the next difference stops at: what differs, but
// not the folders present on both sides, which only say so of their contents.
bool StopsStep(const FolderEntry& entry) {
  const bool bothFolders = entry.a.kind == EntryKind::Folder && entry.b.kind == EntryKind::Folder;
  // Error entries are stops too, named here as well as in Differs. A folder on one side only, or
  // set against a file, still stops.
  return !bothFolders && (Differs(entry.status) || entry.status == EntryStatus::Error);
}

}  // namespace

// Between the worker, where the run hands over its entries, and the window:
// the entries wait here, in order, and the window is told once that there
// are some, however many come before it takes them.
class FolderWindow::Sink final : public FolderSink {
 public:
  // One handed-over item: either a new entry in run order, or a later status for the folder entry
  // numbered index.
  struct Item {
    std::size_t index = 0;
    std::optional<FolderEntry> entry;  // nothing for a folder's status
    EntryStatus status = EntryStatus::Same;
  };

  explicit Sink(FolderWindow& window) : window_(window) {}

  // Called from inside CompareFolders, off the window's thread; Push copies the entry under the
  // lock.
  void Entry(std::size_t index, const FolderEntry& entry) override {
    Push({index, entry, entry.status});
  }
  void Settled(std::size_t index, EntryStatus status) override {
    Push({index, std::nullopt, status});
  }
  // told_ is cleared in the same lock that empties the queue. An item pushed right afterwards
  // therefore posts a fresh TakeEntries instead of waiting unseen.
  std::vector<Item> Take() {
    std::lock_guard lock(mutex_);
    told_ = false;
    return std::exchange(items_, {});
  }
  // The outcome is stored before FinishComparison is posted, so the window finds it. The queued
  // post also runs after any TakeEntries posted before it.
  void End(const FolderOutcome& outcome) {
    {
      std::lock_guard lock(mutex_);
      outcome_ = outcome;
    }
    QMetaObject::invokeMethod(&window_, [w = &window_] { w->FinishComparison(); },
                              Qt::QueuedConnection);
  }
  std::optional<FolderOutcome> Outcome() {
    std::lock_guard lock(mutex_);
    return outcome_;
  }

 private:
  void Push(Item item) {
    bool tell = false;
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
      // tell is true only for the first item since the last Take, so a burst of many entries posts
      // a single TakeEntries.
      tell = !std::exchange(told_, true);
    }
    // Posting after the lock is released keeps the locked section to the vector push.
    if (tell)
      QMetaObject::invokeMethod(&window_, [w = &window_] { w->TakeEntries(); },
                                Qt::QueuedConnection);
  }

  FolderWindow& window_;
  std::mutex mutex_;
  std::vector<Item> items_;
  bool told_ = false;
  std::optional<FolderOutcome> outcome_;
};

// BuildControls must come first: SetPlacement uses the filter, the tree's header and the filter
// box it creates. resize gives a default size that a saved placement then overrides.
FolderWindow::FolderWindow(const Settings& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings) {
  setObjectName("frm_Folder");
  setWindowTitle(kTitle);
  setWindowIcon(AppIcon());
  BuildControls();
  BuildMenus();
  resize(TwipsSize(13500, 9000));
  SetPlacement(FolderPlacementFromSettings(settings));
}

// Joining here keeps the worker from running on after the window it posts to is gone.
FolderWindow::~FolderWindow() { Stop(); }

void FolderWindow::BuildControls() {
  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  const char* const kLabels[2] = {"フォルダ A", "フォルダ B"};
  for (int side = 0; side < 2; ++side) {
    auto* label = new QLabel(kLabels[side], central);
    auto* box = new QLineEdit(central);
    box->setObjectName(QString("txt_Folder(%1)").arg(side));
    auto* browse = new QPushButton("参照", central);
    browse->setObjectName(QString("cmd_Folder(%1)").arg(side));
    // side is captured by value, so each button fills its own box.
    connect(browse, &QPushButton::clicked, this, [this, side] { ChooseFolder(side); });
    grid->addWidget(label, side, 0);
    grid->addWidget(box, side, 1);
    grid->addWidget(browse, side, 2);
    boxes_[static_cast<std::size_t>(side)] = box;
  }
  auto* row = new QHBoxLayout;
  filterBox_ = new QComboBox(central);
  filterBox_->setObjectName("cbo_Filter");
  filterBox_->addItems({"すべて表示", "違いだけ表示"});
  connect(filterBox_, &QComboBox::currentIndexChanged, this,
          [this](int chosen) { ShowDifferencesOnly(chosen == 1); });
  progress_ = new QProgressBar(central);
  progress_->setObjectName("prg_Folder");
  progress_->setRange(0, 0);  // how much is left is not known
  progress_->setTextVisible(false);
  progress_->hide();
  startButton_ = new QPushButton("開始", central);
  startButton_->setObjectName("cmd_Start");
  startButton_->setDefault(true);
  connect(startButton_, &QPushButton::clicked, this, &FolderWindow::StartOrStop);
  row->addWidget(filterBox_);
  row->addWidget(progress_, 1);
  row->addStretch();
  row->addWidget(startButton_);
  grid->addLayout(row, 2, 0, 1, 3);

  model_ = new FolderTreeModel(this);
  filter_ = new FolderFilterModel(this);
  filter_->setSourceModel(model_);
  tree_ = new QTreeView(central);
  tree_->setObjectName("tre_Entries");
  tree_->setModel(filter_);
  tree_->setUniformRowHeights(true);  // the view lays out only the rows it shows
  tree_->setAlternatingRowColors(true);
  // Default widths; SetPlacement may replace them with saved ones.
  tree_->header()->resizeSection(FolderTreeModel::Name, TwipsToPixels(4200));
  tree_->header()->resizeSection(FolderTreeModel::Status, TwipsToPixels(1800));
  for (const int column : {FolderTreeModel::SizeA, FolderTreeModel::SizeB})
    tree_->header()->resizeSection(column, TwipsToPixels(1350));
  for (const int column : {FolderTreeModel::ModifiedA, FolderTreeModel::ModifiedB})
    tree_->header()->resizeSection(column, TwipsToPixels(2400));
  // Activating any row calls OpenCurrentPair, which does nothing unless the row is a pair of
  // files.
  connect(tree_, &QTreeView::activated, this, [this] { OpenCurrentPair(); });
  grid->addWidget(tree_, 3, 0, 1, 3);
  grid->setRowStretch(3, 1);
  grid->setColumnStretch(1, 1);
  setCentralWidget(central);

  counts_ = new QLabel(this);
  counts_->setObjectName("lbl_Counts");
  statusBar()->addWidget(counts_, 1);
  // The counts follow the run only while the timer runs; ShowGoing starts and stops it.
  countsTimer_ = new QTimer(this);
  countsTimer_->setInterval(kCountsIntervalMs);
  connect(countsTimer_, &QTimer::timeout, this, &FolderWindow::ShowCounts);
}

void FolderWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("ファイル(&F)");
  QAction* save = file->addAction("名前を付けて保存(&A)...");
  save->setObjectName("mnu_SaveAs");
  connect(save, &QAction::triggered, this, &FolderWindow::SaveReport);
  file->addSeparator();
  QAction* close = file->addAction("閉じる(&C)");
  close->setObjectName("mnu_Close");
  connect(close, &QAction::triggered, this, &QWidget::close);

  QMenu* go = menuBar()->addMenu("移動(&G)");
  QAction* next = go->addAction("次の違い(&N)");
  next->setObjectName("mnu_NextDifference");
  next->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
  connect(next, &QAction::triggered, this, &FolderWindow::NextDifference);
  QAction* previous = go->addAction("前の違い(&P)");
  previous->setObjectName("mnu_PreviousDifference");
  previous->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
  connect(previous, &QAction::triggered, this, &FolderWindow::PreviousDifference);
  QAction* open = go->addAction("ファイルの比較結果を表示(&O)");
  open->setObjectName("mnu_OpenPair");
  connect(open, &QAction::triggered, this, &FolderWindow::OpenCurrentPair);
}

// Filter and column widths are always taken. The place is taken only once one was set or the
// window was shown; otherwise it stays 0 and the desktop chooses next time.
FolderPlacement FolderWindow::Placement() const {
  FolderPlacement placement;
  placement.differencesOnly = filter_->DifferencesOnly();
  for (int column = 0; column < FolderTreeModel::ColumnCount; ++column)
    placement.columnWidths.push_back(tree_->header()->sectionSize(column));
  if (placed_ || isVisible()) {
    // A maximised or full-screen window gives its normal rectangle, so a later restore does not
    // get a screen-sized normal window.
    const QRect place = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    placement.left = place.x();
    placement.top = place.y();
    placement.width = place.width();
    placement.height = place.height();
  }
  return placement;
}

void FolderWindow::SetPlacement(const FolderPlacement& placement) {
  ShowDifferencesOnly(placement.differencesOnly);
  // Saved widths beyond ColumnCount are ignored, and columns without a saved width keep their
  // defaults.
  for (std::size_t column = 0; column < placement.columnWidths.size() &&
                               column < static_cast<std::size_t>(FolderTreeModel::ColumnCount);
       ++column)
    tree_->header()->resizeSection(static_cast<int>(column), placement.columnWidths[column]);
  // A zero width or height means no saved place: the geometry is untouched and placed_ stays
  // false.
  if (placement.width <= 0 || placement.height <= 0) return;
  // The numbers may be anything: a monitor unplugged since, or a size no
  // screen has.
  setGeometry(
      PlaceOnDesktop(QRect(placement.left, placement.top, placement.width, placement.height)));
  placed_ = true;
}

void FolderWindow::SetFolders(const std::string& folderA, const std::string& folderB) {
  boxes_[0]->setText(QString::fromStdString(folderA));
  boxes_[1]->setText(QString::fromStdString(folderB));
}

void FolderWindow::ChooseFolder(int side) {
  // A chooser set by tests replaces the dialog; an empty answer (Cancel) leaves the box as it was.
  const std::optional<std::string> chosen = dirChooser_ ? dirChooser_(this) : ShowDirChooser(this);
  if (chosen) boxes_[static_cast<std::size_t>(side)]->setText(QString::fromStdString(*chosen));
}

void FolderWindow::StartOrStop() {
  // Going stays true until the worker is joined, in FinishComparison or Stop, not merely when it
  // returns.
  if (Going()) {
    // The workers stop at their next step; what was found stays, and the
    // end comes as for a comparison done.
    worker_.request_stop();
    // The button stays disabled until FinishComparison calls ShowGoing(false), so a second click
    // cannot ask again.
    startButton_->setEnabled(false);
    return;
  }
  const std::string a = boxes_[0]->text().toStdString();
  const std::string b = boxes_[1]->text().toStdString();
  if (a.empty() || b.empty()) {
    ShowMessage({"フォルダを選択してください", MessageIcon::Exclamation, MessageButtons::Ok,
                 "フォルダ選択エラー"});
    return;
  }
  // Any earlier worker is stopped and joined before the model and sink are replaced.
  Stop();
  // The run's folders are kept apart from the boxes, so opening a pair or saving the report uses
  // them even if the boxes are edited later.
  folderA_ = a;
  folderB_ = b;
  model_->Clear();
  setWindowTitle(QString("%1 - %2 ⇔ %3").arg(kTitle, boxes_[0]->text(), boxes_[1]->text()));
  FolderRequest request;
  request.folderA = a;
  request.folderB = b;
  request.settings = settings_;
  // Each run gets a fresh Sink. The worker holds its own shared_ptr to it, so replacing sink_ does
  // not free it under the worker.
  sink_ = std::make_shared<Sink>(*this);
  ShowGoing(true);
  // The request moves into the thread, which works on its own copy of the settings; End hands over
  // the result and posts FinishComparison.
  worker_ = std::jthread([request = std::move(request), sink = sink_](std::stop_token stop) {
    sink->End(CompareFolders(request, *sink, stop));
  });
}

void FolderWindow::Stop() {
  if (!worker_.joinable()) return;
  worker_.request_stop();
  worker_.join();
}

void FolderWindow::TakeEntries() {
  // Nothing is taken before the first run has made a sink.
  if (!sink_) return;
  // The run numbers its entries in the order they come, and every one goes
  // into the model: an entry's number is its number in the model too.
  for (Sink::Item& item : sink_->Take()) {
    // An item with an entry is appended; one without is the status of a folder added earlier.
    if (item.entry) {
      model_->Add(*item.entry);
      continue;
    }
    // item.index is valid here because the run's numbering and the model's agree, and the folder
    // was added before its status came.
    model_->Settle(item.index, item.status);
    // A folder opens on its differences.
    if (Differs(item.status))
      tree_->expand(filter_->mapFromSource(model_->IndexOfEntry(item.index)));
  }
}

void FolderWindow::FinishComparison() {
  if (!sink_) return;
  // Items pushed before End are drained first, then the worker is joined; End was its last call,
  // so the join waits at most for it to return.
  TakeEntries();
  // The worker may already have been joined by Stop, so the join is done only if it is still
  // joinable.
  if (worker_.joinable()) worker_.join();
  const std::optional<FolderOutcome> outcome = sink_->Outcome();
  ShowGoing(false);
  if (outcome && outcome->topError) {
    const FileError& error = *outcome->topError;
    ShowMessage({"フォルダ「" + error.path + "」を読み込めません。\r" +
                     SystemReason(error.code, ReasonLanguage::Japanese),
                 MessageIcon::Exclamation, MessageButtons::Ok, kTitle});
  }
  ShowCounts();
  // The stopped note is added after ShowCounts, and the timer is off by then, so it stays until
  // the next run.
  if (outcome && outcome->cancelled) counts_->setText("中止しました。  " + counts_->text());
  emit comparisonEnded();
}

void FolderWindow::ShowGoing(bool going) {
  startButton_->setText(going ? "中止" : "開始");
  // This re-enables the button that a stop request disabled.
  startButton_->setEnabled(true);
  // The boxes are locked while a run goes; the run itself uses folderA_ and folderB_.
  for (QLineEdit* box : boxes_) box->setEnabled(!going);
  progress_->setVisible(going);
  if (going)
    countsTimer_->start();
  else
    countsTimer_->stop();
}

QString FolderWindow::CountsText() const {
  const FolderSummary summary = model_->Summary();
  QStringList parts;
  // Statuses with no entries are left out. For example, 3 same and 1 different entries give two
  // parts, joined by two spaces.
  for (std::size_t s = 0; s < kEntryStatusCount; ++s) {
    const auto status = static_cast<EntryStatus>(s);
    if (summary.Of(status) != 0)
      parts << QString("%1 %2").arg(LookOf(status).word).arg(summary.Of(status));
  }
  return parts.isEmpty() ? QString() : parts.join("  ");
}

void FolderWindow::ShowCounts() { counts_->setText(CountsText()); }

void FolderWindow::ShowDifferencesOnly(bool on) {
  filter_->SetDifferencesOnly(on);
  // The index is set only when it differs, so the currentIndexChanged handler calls back here once
  // at most and then stops. For example, SetPlacement(true) with index 0 sets 1, and the callback
  // finds 1 already there.
  if (filterBox_->currentIndex() != (on ? 1 : 0)) filterBox_->setCurrentIndex(on ? 1 : 0);
}

std::optional<std::size_t> FolderWindow::CurrentEntry() const {
  const QModelIndex current = tree_->currentIndex();
  if (!current.isValid()) return std::nullopt;
  // The entry role gives the model's node number through the filter, whatever row the view shows.
  return static_cast<std::size_t>(current.data(FolderTreeModel::kEntryRole).toULongLong());
}

void FolderWindow::SelectEntry(std::size_t index) {
  const QModelIndex shown = filter_->mapFromSource(model_->IndexOfEntry(index));
  // An entry the filter hides maps to an invalid index, and nothing is selected.
  if (!shown.isValid()) return;
  // The folders above the entry are opened first, so the row is visible before scrolling to it.
  for (QModelIndex up = shown.parent(); up.isValid(); up = up.parent()) tree_->expand(up);
  tree_->setCurrentIndex(shown);
  tree_->scrollTo(shown);
}

void FolderWindow::StepToDifference(bool forward) {
  const std::size_t count = model_->EntryCount();
  if (count == 0) return;
  const std::optional<std::size_t> current = CurrentEntry();
  // Entry numbers are the path order, which is the tree's order from top to bottom.
  std::ptrdiff_t i = current ? static_cast<std::ptrdiff_t>(*current) : (forward ? -1 : static_cast<std::ptrdiff_t>(count));
  // The search stops at either end without wrapping round; if nothing is found, the selection
  // stays.
  for (i += forward ? 1 : -1; i >= 0 && i < static_cast<std::ptrdiff_t>(count); i += forward ? 1 : -1) {
    if (StopsStep(model_->Entry(static_cast<std::size_t>(i)))) {
      SelectEntry(static_cast<std::size_t>(i));
      return;
    }
  }
}

void FolderWindow::NextDifference() { StepToDifference(true); }

void FolderWindow::PreviousDifference() { StepToDifference(false); }

void FolderWindow::OpenCurrentPair() {
  const std::optional<std::size_t> current = CurrentEntry();
  if (!current) return;
  const FolderEntry& entry = model_->Entry(*current);
  if (!IsFilePair(entry)) return;
  RunRequest run;
  run.PathA = PathInFolder(folderA_, entry.path);
  run.PathB = PathInFolder(folderB_, entry.path);
  run.CompareSettings = settings_;
  run.WritesResult = false;
  const std::optional<RunResult> result = RunWithProgress(run, this);
  // Anything other than a completed comparison opens no viewer.
  if (!result || result->outcome != RunOutcome::Compared) return;
  auto viewer = std::make_unique<ViewerWindow>();
  viewer->SetPlacement(PlacementFromSettings(settings_));
  viewer->ShowRows(result->Viewed());
  viewer->SetNotice(QString::fromStdString(LineEndNotice(result->FileA, result->FileB, false)), false);
  viewer->show();
  // The window owns each viewer it opens; they are destroyed when it closes.
  viewers_.push_back(std::move(viewer));
}

void FolderWindow::SaveReport() {
  // Nothing is saved while a run goes or when no entries exist, so the report covers a finished or
  // stopped run.
  if (Going() || model_->EntryCount() == 0) return;
  std::optional<std::string> path;
  if (saveAnswer_) {
    path = saveAnswer_();
  } else {
    const QString chosen = QFileDialog::getSaveFileName(
        this, "名前を付けて保存", QString(),
        "テキスト (*.txt);;HTML (*.html *.htm);;JSON (*.json);;すべてのファイル (*)");
    if (!chosen.isEmpty()) path = chosen.toStdString();
  }
  if (!path) return;
  // The path is checked before writing, so a file that cannot be replaced is reported with the
  // system's reason.
  if (const std::optional<FileError> error = CheckReplaceable(*path)) {
    ShowMessage({"フォルダの比較結果を「" + *path + "」に書き込めません。\r" +
                     SystemReason(error->code, ReasonLanguage::Japanese),
                 MessageIcon::Exclamation, MessageButtons::Ok, kTitle});
    return;
  }
  const FolderSummary summary = model_->Summary();
  const bool written = ReplaceFile(
      *path,
      [&](int fd) {
        BufferedOutput out(fd);
        const std::unique_ptr<FolderReportSink> report = MakeFolderReport(
            ReportFormatOfName(QString::fromStdString(*path)).value_or(ReportFormat::Text), out);
        report->Begin(FolderReportStart{folderA_, folderB_, settings_, false, std::nullopt});
        // Entries are written in entry-number order, which is path order.
        for (std::size_t i = 0; i < model_->EntryCount(); ++i) report->Entry(model_->Entry(i));
        report->End(summary);
        return out.Flush();
      },
      SyncPolicy::NoSync);
  if (!written)
    ShowMessage({"フォルダの比較結果を「" + *path + "」に書き込めませんでした。",
                 MessageIcon::Exclamation, MessageButtons::Ok, kTitle});
}

void FolderWindow::closeEvent(QCloseEvent* event) {
  // The worker is joined first, so no entries arrive after the owner is told the window closed.
  Stop();
  // Closing this window also destroys the viewers it opened.
  viewers_.clear();
  emit closed();
  event->accept();
}
