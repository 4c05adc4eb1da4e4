/*
 * The window that shows one comparison. A splitter holds the row view with its overview strip
 * above a detail pane, with a notice bar above them, a find bar below and a status bar with the
 * counts and the current difference. BuildActions creates each command once and shares it across
 * the menus, the tool bar and the shortcuts. ShowRows and Clear swap the ViewedRun kept in run_
 * and refresh every part. The background RowSearch is stopped before the rows, the context filter
 * or the window change, and it reports back through SearchFinished. Placement and SetPlacement
 * carry the font size, the context filter and the geometry to and from the saved settings.
 */
#include "ui/viewer/viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "ui/common/app_icon.h"
#include "ui/common/japanese_fonts.h"
#include "ui/viewer/detail_pane.h"
#include "ui/viewer/go_to_line_dialog.h"
#include "ui/viewer/overview_strip.h"
#include "ui/viewer/row_search.h"
#include "ui/viewer/row_view.h"
#include "ui/viewer/rows_text.h"
#include "ui/common/window_place.h"

namespace {

const char kTitle[] = "比較結果";

// A label wins; otherwise the file name, and the full path only when the name is empty.
QString NameOf(const FileRec& file) {
  if (file.Label) return QString::fromStdString(*file.Label);
  return QString::fromStdString(file.FileName.empty() ? file.FullPath : file.FileName);
}

}  // namespace

ViewerWindow::ViewerWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frm_Viewer");
  setWindowFlag(Qt::Window);
  setWindowTitle(kTitle);
  setWindowIcon(AppIcon());
  // Only the size of the placed rectangle is used; the window's position is left alone here.
  resize(PlaceOnDesktop(QRect(0, 0, 1100, 720)).size());

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  noticeBar_ = new QFrame(central);
  noticeBar_->setObjectName("fra_Notice");
  noticeBar_->setAutoFillBackground(true);
  // Tooltip colours make the notice stand out from the rows below it.
  noticeBar_->setBackgroundRole(QPalette::ToolTipBase);
  noticeBar_->setForegroundRole(QPalette::ToolTipText);
  noticeBar_->setFrameShape(QFrame::StyledPanel);
  auto* noticeLayout = new QHBoxLayout(noticeBar_);
  noticeLayout->setContentsMargins(8, 4, 8, 4);
  auto* noticeIcon = new QLabel(noticeBar_);
  noticeIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  noticeLayout->addWidget(noticeIcon, 0, Qt::AlignTop);
  noticeText_ = new QLabel(noticeBar_);
  noticeText_->setObjectName("lbl_Notice");
  noticeText_->setWordWrap(true);
  noticeText_->setTextFormat(Qt::PlainText);
  // Selectable, so that the user can copy the notice text.
  noticeText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  noticeText_->setForegroundRole(QPalette::ToolTipText);
  noticeLayout->addWidget(noticeText_, 1);
  splitAtLf_ = new QWidget(noticeBar_);
  auto* splitLayout = new QVBoxLayout(splitAtLf_);
  splitLayout->setContentsMargins(0, 0, 0, 0);
  splitLayout->setSpacing(2);
  auto* splitButton = new QPushButton("LF でも行を区切って比較し直す", splitAtLf_);
  splitButton->setObjectName("cmd_SplitAtLf");
  splitButton->setAutoDefault(false);
  splitAlways_ = new QCheckBox("次回からもそうする", splitAtLf_);
  splitAlways_->setObjectName("chk_SplitAtLfAlways");
  splitAlways_->setToolTip(
      "設定の「入力ファイルのLFだけの改行でも行を区切る」をオンにして保存します");
  splitLayout->addWidget(splitButton);
  splitLayout->addWidget(splitAlways_);
  noticeLayout->addWidget(splitAtLf_, 0, Qt::AlignVCenter);
  // The window only passes on the request and the check box's state; redoing the comparison is up
  // to whoever handles the signal.
  connect(splitButton, &QPushButton::clicked, this,
          [this] { emit splitAtLfRequested(splitAlways_->isChecked()); });
  // Hidden until SetNotice is given some text.
  noticeBar_->hide();
  layout->addWidget(noticeBar_);

  auto* splitter = new QSplitter(Qt::Vertical, central);
  splitter->setObjectName("spl_Viewer");
  auto* rowsArea = new QWidget(splitter);
  auto* rowsLayout = new QHBoxLayout(rowsArea);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(0);
  rows_ = new RowView(rowsArea);
  // The strip is given the row view so that it can draw from the same rows.
  strip_ = new OverviewStrip(rows_, rowsArea);
  rowsLayout->addWidget(rows_, 1);
  rowsLayout->addWidget(strip_);
  detail_ = new DetailPane(rows_, splitter);
  // The filter catches Ctrl and the wheel over the pane; see eventFilter.
  detail_->viewport()->installEventFilter(this);
  splitter->addWidget(rowsArea);
  splitter->addWidget(detail_);
  // The rows take four parts of any added height and the pane one part. The rows area can't be
  // collapsed away, but the detail pane can.
  splitter->setStretchFactor(0, 4);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({560, 110});
  splitter->setCollapsible(0, false);
  layout->addWidget(splitter, 1);

  BuildFindBar();
  layout->addWidget(findBar_);
  setCentralWidget(central);

  auto* bar = new QStatusBar(this);
  bar->setObjectName("sta_Viewer");
  countsLabel_ = new QLabel(bar);
  countsLabel_->setObjectName("sta_Viewer.Panel(2)");
  currentLabel_ = new QLabel(bar);
  currentLabel_->setObjectName("sta_Viewer.Panel(3)");
  currentLabel_->setMinimumWidth(120);
  currentLabel_->setAlignment(Qt::AlignCenter);
  bar->addPermanentWidget(countsLabel_);
  bar->addPermanentWidget(currentLabel_);
  setStatusBar(bar);

  search_ = new RowSearch(this);
  connect(search_, &RowSearch::finished, this, &ViewerWindow::SearchFinished);
  connect(rows_, &RowView::currentChanged, this, &ViewerWindow::CurrentChanged);
  connect(rows_, &RowView::zoomRequested, this,
          [this](int steps) { SetFontSize(fontSize_ + steps); });

  // This must come after rows_ exists, because some actions connect to it. SetFontSize needs
  // detail_ to exist as well.
  BuildActions();
  SetFontSize(kDefaultFontSize);
  ShowCounts();
  rows_->setFocus();
}

// The search is stopped in the destructor body, while the rows it reads still exist; the child
// widgets are deleted only afterwards.
ViewerWindow::~ViewerWindow() { search_->Stop(); }

// Each action is added to the window with a window-wide context, so its shortcut works whether or
// not a menu shows it. A null slot leaves the connection to the caller.
QAction* ViewerWindow::AddAction(const char* name, const QString& text,
                                 const QList<QKeySequence>& keys, void (ViewerWindow::*slot)()) {
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  if (slot != nullptr) connect(action, &QAction::triggered, this, slot);
  addAction(action);
  return action;
}

void ViewerWindow::BuildActions() {
  QStyle* look = style();
  saveAction_ = AddAction("mnu_SaveAs", "名前を付けて保存(&A)...",
                          {QKeySequence(Qt::CTRL | Qt::Key_S)}, &ViewerWindow::SaveAs);
  // ShowRows enables it and Clear disables it again.
  saveAction_->setEnabled(false);  // until there are rows to save
  QAction* close = AddAction("mnu_Close", "閉じる(&C)", {QKeySequence::Close}, nullptr);
  // Going through QWidget::close makes closeEvent run, and with it the closed signal.
  connect(close, &QAction::triggered, this, &QWidget::close);

  QAction* copy =
      AddAction("mnu_Copy", "行をコピー(&C)", {QKeySequence::Copy}, &ViewerWindow::CopyRows);
  QAction* selectAll =
      AddAction("mnu_SelectAll", "すべての行を選択(&A)", {QKeySequence::SelectAll}, nullptr);
  connect(selectAll, &QAction::triggered, rows_, &RowView::SelectAll);
  QAction* find =
      AddAction("mnu_Find", "検索(&F)...", {QKeySequence::Find}, &ViewerWindow::OpenFindBar);
  QAction* findNext =
      AddAction("mnu_FindNext", "次を検索(&N)", {QKeySequence(Qt::Key_F3)}, nullptr);
  connect(findNext, &QAction::triggered, this, [this] { Find(true); });
  QAction* findPrevious = AddAction("mnu_FindPrevious", "前を検索(&P)",
                                    {QKeySequence(Qt::SHIFT | Qt::Key_F3)}, nullptr);
  connect(findPrevious, &QAction::triggered, this, [this] { Find(false); });

  // Toggling the check runs SetContextOnly; the tooltip names RowView::kContextRows, the number of
  // rows kept around each difference.
  contextAction_ = AddAction("mnu_Context", "差分の前後だけ表示(&D)",
                             {QKeySequence(Qt::CTRL | Qt::Key_D)}, nullptr);
  contextAction_->setCheckable(true);
  contextAction_->setToolTip(
      QString("同じ行を省き、差分とその前後 %1 行だけを表示します").arg(RowView::kContextRows));
  connect(contextAction_, &QAction::toggled, this, &ViewerWindow::SetContextOnly);
  QAction* larger =
      AddAction("mnu_ZoomIn", "文字を大きく(&I)",
                {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, nullptr);
  connect(larger, &QAction::triggered, this, [this] { SetFontSize(fontSize_ + 1); });
  QAction* smaller = AddAction("mnu_ZoomOut", "文字を小さく(&O)", {QKeySequence::ZoomOut}, nullptr);
  connect(smaller, &QAction::triggered, this, [this] { SetFontSize(fontSize_ - 1); });
  QAction* normal =
      AddAction("mnu_ZoomReset", "標準の大きさ(&R)", {QKeySequence(Qt::CTRL | Qt::Key_0)}, nullptr);
  connect(normal, &QAction::triggered, this, [this] { SetFontSize(kDefaultFontSize); });

  QAction* first =
      AddAction("mnu_FirstDiff", "最初の差分(&F)", {QKeySequence(Qt::ALT | Qt::Key_Home)},
                &ViewerWindow::FirstDifference);
  first->setIcon(look->standardIcon(QStyle::SP_MediaSkipBackward));
  QAction* previous =
      AddAction("mnu_PrevDiff", "前の差分(&P)",
                {QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::SHIFT | Qt::Key_F8)},
                &ViewerWindow::PreviousDifference);
  previous->setIcon(look->standardIcon(QStyle::SP_ArrowUp));
  QAction* next = AddAction("mnu_NextDiff", "次の差分(&N)",
                            {QKeySequence(Qt::ALT | Qt::Key_Down), QKeySequence(Qt::Key_F8)},
                            &ViewerWindow::NextDifference);
  next->setIcon(look->standardIcon(QStyle::SP_ArrowDown));
  QAction* last = AddAction("mnu_LastDiff", "最後の差分(&L)", {QKeySequence(Qt::ALT | Qt::Key_End)},
                            &ViewerWindow::LastDifference);
  last->setIcon(look->standardIcon(QStyle::SP_MediaSkipForward));
  QAction* goTo =
      AddAction("mnu_GoToLine", "行へ移動(&G)...", {QKeySequence(Qt::CTRL | Qt::Key_G)}, nullptr);
  connect(goTo, &QAction::triggered, this, [this] { GoToLine(); });

  QMenu* fileMenu = menuBar()->addMenu("ファイル(&F)");
  fileMenu->setObjectName("mnu_ViewerFile");
  fileMenu->addAction(saveAction_);
  fileMenu->addSeparator();
  fileMenu->addAction(close);
  QMenu* editMenu = menuBar()->addMenu("編集(&E)");
  editMenu->setObjectName("mnu_ViewerEdit");
  editMenu->addActions({copy, selectAll});
  editMenu->addSeparator();
  editMenu->addActions({find, findNext, findPrevious});
  QMenu* viewMenu = menuBar()->addMenu("表示(&V)");
  viewMenu->setObjectName("mnu_ViewerView");
  viewMenu->addAction(contextAction_);
  viewMenu->addSeparator();
  viewMenu->addActions({larger, smaller, normal});
  QMenu* moveMenu = menuBar()->addMenu("移動(&G)");
  moveMenu->setObjectName("mnu_ViewerMove");
  moveMenu->addActions({first, previous, next, last});
  moveMenu->addSeparator();
  moveMenu->addAction(goTo);

  QToolBar* tools = addToolBar("差分");
  tools->setObjectName("tbr_Viewer");
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tools->addActions({first, previous, next, last});
  tools->addSeparator();
  tools->addAction(find);
  tools->addAction(goTo);
  tools->addSeparator();
  tools->addAction(contextAction_);
  tools->addSeparator();
  tools->addAction(smaller);
  tools->addAction(larger);
  // The tool bar shows the shorter captions, without the access keys.
  for (QAction* action : tools->actions()) {
    QString caption = action->text();
    // Removes access-key parts and ellipses, so "検索(&F)..." becomes "検索".
    caption.remove(QRegularExpression("\\(&.\\)")).remove("...");
    if (QWidget* button = tools->widgetForAction(action)) {
      // "mnu_FirstDiff" minus its first four characters gives the button the name "cmd_FirstDiff".
      button->setObjectName(QString("cmd_%1").arg(action->objectName().mid(4)));
      // The context switch's tip says what it leaves out.
      const QString tip = action == contextAction_ ? action->toolTip() : caption;
      // The tip adds the first shortcut only, for example "前の差分 (Alt+Up)" although F8 with Shift
      // also works.
      button->setToolTip(
          QString("%1 (%2)").arg(tip, action->shortcut().toString(QKeySequence::NativeText)));
    }
    // The tool bar shows the icon text beside the icon, while the menus keep the full text with
    // its access keys.
    action->setIconText(caption);
  }
}

void ViewerWindow::BuildFindBar() {
  findBar_ = new QWidget(this);
  findBar_->setObjectName("fra_Find");
  auto* layout = new QHBoxLayout(findBar_);
  layout->setContentsMargins(6, 3, 6, 3);
  layout->addWidget(new QLabel("検索:", findBar_));
  findBox_ = new QLineEdit(findBar_);
  findBox_->setObjectName("txt_Find");
  findBox_->setClearButtonEnabled(true);
  findBox_->setPlaceholderText("探す文字列 (Enter: 次, Shift+Enter: 前)");
  // The filter turns Enter and Escape in the box into searching and closing; see eventFilter.
  findBox_->installEventFilter(this);
  layout->addWidget(findBox_, 1);
  auto* previous = new QPushButton("前へ", findBar_);
  previous->setObjectName("cmd_Find(0)");
  auto* next = new QPushButton("次へ", findBar_);
  next->setObjectName("cmd_Find(1)");
  for (QPushButton* button : {previous, next}) {
    button->setAutoDefault(false);
    // Tab-focus only, so clicking a button leaves the focus in the search box.
    button->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(button);
  }
  findResult_ = new QLabel(findBar_);
  findResult_->setObjectName("lbl_FindResult");
  findResult_->setMinimumWidth(160);
  layout->addWidget(findResult_);
  auto* close = new QPushButton("閉じる", findBar_);
  close->setObjectName("cmd_FindClose");
  close->setAutoDefault(false);
  layout->addWidget(close);
  connect(previous, &QPushButton::clicked, this, [this] { Find(false); });
  connect(next, &QPushButton::clicked, this, [this] { Find(true); });
  connect(close, &QPushButton::clicked, this, [this] {
    findBar_->hide();
    rows_->setFocus();
  });
  findBar_->hide();
}

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl and the wheel over the detail pane size the rows' font too, not the
  // pane's alone.
  if (event->type() == QEvent::Wheel && watched == detail_->viewport()) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if ((wheel->modifiers() & Qt::ControlModifier) != 0) {
      // One wheel notch is 120. A delta of 240 gives two steps, and a smaller touchpad delta gives
      // none, but the event is still consumed so the pane does not scroll.
      const int steps = wheel->angleDelta().y() / 120;
      if (steps != 0) SetFontSize(fontSize_ + steps);
      return true;
    }
  }
  if (watched == findBox_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Shift with Enter searches backwards.
      Find((key->modifiers() & Qt::ShiftModifier) == 0);
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      findBar_->hide();
      rows_->setFocus();
      return true;
    }
  }
  // Every other event goes on to the base class.
  return QMainWindow::eventFilter(watched, event);
}

void ViewerWindow::ShowRows(const ViewedRun& run) {
  // A running search was started on the previous rows, so it is stopped before they are replaced.
  search_->Stop();
  findResult_->clear();
  // The whole run is kept, because SaveAs writes from run_ and CurrentChanged reads BytesSame from
  // it.
  run_ = run;
  const FileRec& a = run.A;
  const FileRec& b = run.B;
  setWindowTitle(QString("%1 - %2 ⇔ %3").arg(kTitle, NameOf(a), NameOf(b)));
  rows_->SetRows(run.Rows, NameOf(a), QString::fromStdString(ShownPath(a)), NameOf(b),
                 QString::fromStdString(ShownPath(b)));
  saveAction_->setEnabled(true);
  strip_->Refresh();
  ShowCounts();
  // Updates the current-difference label and the detail pane for the new rows.
  CurrentChanged();
}

void ViewerWindow::Clear() {
  search_->Stop();
  findResult_->clear();
  setWindowTitle(kTitle);
  // An empty run; with save disabled, SaveAs will not write it.
  run_ = ViewedRun();
  saveAction_->setEnabled(false);
  rows_->Clear();
  strip_->Refresh();
  ShowCounts();
  CurrentChanged();
}

void ViewerWindow::SetNotice(const QString& text, bool offerSplitAtLf) {
  noticeText_->setText(text);
  // The split offer can be shown only inside the bar, and the bar itself appears only when there
  // is text.
  splitAtLf_->setVisible(offerSplitAtLf);
  noticeBar_->setVisible(!text.isEmpty());
}

QString ViewerWindow::Notice() const { return noticeText_->text(); }

ViewerPlacement ViewerWindow::Placement() const {
  ViewerPlacement placement;
  placement.fontSize = fontSize_;
  placement.contextOnly = ContextOnly();
  // Before the window has been shown or placed, the geometry fields keep their defaults, so no
  // made-up position is saved.
  if (placed_) {
    // When maximized or full screen, the restored size is saved rather than the screen-filling
    // one.
    const QRect place = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    placement.left = place.x();
    placement.top = place.y();
    placement.width = place.width();
    placement.height = place.height();
  }
  return placement;
}

void ViewerWindow::SetPlacement(const ViewerPlacement& placement) {
  SetFontSize(placement.fontSize);
  SetContextOnly(placement.contextOnly);
  // A width or height of zero or less means no saved geometry; the font and the context filter
  // have still been applied above.
  if (placement.width <= 0 || placement.height <= 0) return;
  // The numbers may be anything: a monitor unplugged since, or a size no
  // screen has.
  setGeometry(
      PlaceOnDesktop(QRect(placement.left, placement.top, placement.width, placement.height)));
  // The window now has a position worth saving, even if it has not been shown yet.
  placed_ = true;
}

void ViewerWindow::SetFontSize(int points) {
  // Any request, whether from a shortcut, the wheel or saved settings, is pulled into
  // kMinFontSize..kMaxFontSize.
  fontSize_ = std::clamp(points, kMinFontSize, kMaxFontSize);
  const QFont font = LineTextFont(fontSize_);
  rows_->setFont(font);
  detail_->setFont(font);
  // The detail pane is refilled so that it lays out with the new font.
  detail_->ShowCurrent();
}

bool ViewerWindow::ContextOnly() const { return rows_->ContextOnly(); }

void ViewerWindow::SetContextOnly(bool on) {
  if (contextAction_ != nullptr && contextAction_->isChecked() != on) {
    // setChecked emits toggled, which calls this method again with a matching state, so the work
    // below runs once.
    contextAction_->setChecked(on);  // comes back here through toggled
    return;
  }
  // The shown rows change, so a search over the old ones is stopped.
  search_->Stop();
  rows_->SetContextOnly(on);
  strip_->Refresh();
  CurrentChanged();
}

void ViewerWindow::NextDifference() {
  // Tells "no differences at all" apart from "none in that direction".
  if (rows_->Blocks().empty()) return Tell("差分はありません。");
  if (!rows_->GoToNextDifference()) Tell("これより後に差分はありません。");
}

void ViewerWindow::PreviousDifference() {
  if (rows_->Blocks().empty()) return Tell("差分はありません。");
  if (!rows_->GoToPreviousDifference()) Tell("これより前に差分はありません。");
}

void ViewerWindow::FirstDifference() {
  if (!rows_->GoToFirstDifference()) Tell("差分はありません。");
}

void ViewerWindow::LastDifference() {
  if (!rows_->GoToLastDifference()) Tell("差分はありません。");
}

void ViewerWindow::OpenFindBar() {
  findBar_->show();
  findBox_->setFocus();
  findBox_->selectAll();
}

void ViewerWindow::Find(bool forward) {
  // An empty search text opens the find bar instead of searching.
  if (findBox_->text().isEmpty()) return OpenFindBar();
  const ShownRows& shown = rows_->Shown();
  if (shown.empty()) return;
  // With no current item, a forward search starts at the first shown item and a backward one at
  // the last; shown is known not to be empty here.
  const std::size_t start = rows_->CurrentItem().value_or(forward ? 0 : shown.size() - 1);
  findResult_->setText("検索中…");
  // The search runs in the background; its result arrives through finished in SearchFinished.
  search_->Start(rows_->Rows(), shown, start, rows_->Found(), forward,
                 SearchText(findBox_->text().toStdString()));
}

void ViewerWindow::SearchFinished(std::optional<SearchPlace> found, bool wrapped) {
  if (!found) {
    findResult_->setText("見つかりません");
    return;
  }
  rows_->ShowFound(*found);
  // The found item leads to its row, whose line number on the found side is shown with locale
  // grouping, for example "B の 12,345 行".
  const ShownRows::Item item = rows_->Shown()[found->item];
  const ResultRow row = rows_->Rows()[item.row];
  QString where = QString("%1 の %L2 行")
                      .arg(found->side == 0 ? "A" : "B")
                      .arg(found->side == 0 ? row.NumberA : row.NumberB);
  if (wrapped) where += " (端から折り返し)";
  findResult_->setText(where);
}

void ViewerWindow::GoToLine() {
  std::uint32_t largest[2] = {0, 0};
  const ResultList& rows = rows_->Rows();
  // The largest number is read from the entry at size()-2, and it stays 0 when there are fewer
  // than two entries.
  if (rows.LinesA().size() >= 2) largest[0] = rows.LinesA().LineNumber(rows.LinesA().size() - 2);
  if (rows.LinesB().size() >= 2) largest[1] = rows.LinesB().LineNumber(rows.LinesB().size() - 2);
  GoToLineDialog dialog(largest[0], largest[1], this);
  // The dialog starts with the side and number last entered in this window.
  dialog.Set(lastGoToSide_, lastGoToNumber_);
  if (dialog.exec() != QDialog::Accepted) return;
  // A cancel leaves the remembered side and number as they were.
  lastGoToSide_ = dialog.Side();
  lastGoToNumber_ = dialog.Number();
  GoToLine(lastGoToSide_, lastGoToNumber_);
}

// Scans the rows in order for the first one whose line on that side is at least number, skipping
// rows with no line there (number 0). If the A numbers are 1, 0, 4, 5, asking for 2 lands on the
// row with 4, and asking for 9 falls back to the row with 5.
void ViewerWindow::GoToLine(int side, std::uint32_t number) {
  const ResultList& rows = rows_->Rows();
  std::optional<std::size_t> at, lastWithLine;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ResultRow row = rows[i];
    const std::uint32_t n = side == 0 ? row.NumberA : row.NumberB;
    if (n == 0) continue;
    lastWithLine = i;
    if (n >= number) {
      at = i;
      break;
    }
  }
  if (!at) at = lastWithLine;
  // No row has any line on that side.
  if (!at) return Tell("行がありません。");
  rows_->SetCurrentRow(*at);
  rows_->setFocus();
}

void ViewerWindow::CopyRows() {
  const auto selection = rows_->Selection();
  if (!selection) return;
  // Building the text for a large selection can take a while.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QGuiApplication::clipboard()->setText(
      RowsAsText(rows_->Rows(), rows_->Shown(), selection->first, selection->second));
  QApplication::restoreOverrideCursor();
  // The range is inclusive: first 10 and second 14 give 5 rows.
  const std::size_t count = selection->second - selection->first + 1;
  Tell(QString("%L1 行をコピーしました。").arg(count));
}

void ViewerWindow::SaveAs() {
  // SaveAs can be called directly; with no rows there is nothing to save.
  if (!saveAction_->isEnabled()) return;
  // The dialog updates saveChoices_ for next time; saveDialogAnswer_ lets tests answer in place of
  // the user.
  const std::optional<SaveRequest> request = AskWhereToSave(this, run_.A, run_.B, saveChoices_, saveDialogAnswer_);
  if (!request) return;  // cancelled: nothing is written
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::optional<FileError> error =
      SaveReport(request->path.toStdString(), run_, request->choice);
  // The cursor is restored before any error message box appears.
  QApplication::restoreOverrideCursor();
  if (error) return ShowSaveError(*error);
  Tell(QString("%1 に保存しました。").arg(request->path));
}

void ViewerWindow::ShowCounts() {
  const DiffBlocks& blocks = rows_->Blocks();
  countsLabel_->setText(QString("同じ %L1   変更 %L2   A のみ %L3   B のみ %L4")
                            .arg(blocks.Count(RowMark::Same))
                            .arg(blocks.Count(RowMark::Modified))
                            .arg(blocks.Count(RowMark::OnlyA))
                            .arg(blocks.Count(RowMark::OnlyB)));
}

// Shows where the current row stands among the difference blocks, then refreshes the detail pane.
void ViewerWindow::CurrentChanged() {
  const std::size_t total = rows_->Blocks().size();
  if (total == 0) {
    // Rows all the same of files whose bytes differ: the settings folded
    // every difference, which the user should not take for identical files.
    currentLabel_->setText(run_.BytesSame == false ? "同じです (設定により無視した違いがあります)"
                                                   : "差分なし");
  } else if (const std::optional<std::size_t> k = rows_->CurrentDifference()) {
    // k counts from 0, so the third of seven blocks shows as "差分 3 / 7".
    currentLabel_->setText(QString("差分 %L1 / %L2").arg(*k + 1).arg(total));
  } else {
    // The current row lies outside every difference block.
    currentLabel_->setText(QString("差分 - / %L1").arg(total));
  }
  detail_->ShowCurrent();
}

// The message disappears after 5000 ms, or when the next one replaces it.
void ViewerWindow::Tell(const QString& message) { statusBar()->showMessage(message, 5000); }

void ViewerWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // After the first show, Placement reports the window's real geometry.
  placed_ = true;
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
  // The window can be closed and later shown again, so the search stops here as well as in the
  // destructor.
  search_->Stop();
  findResult_->clear();
  QMainWindow::closeEvent(event);
  // closed is emitted only when the close was accepted.
  if (event->isAccepted()) emit closed();
}
