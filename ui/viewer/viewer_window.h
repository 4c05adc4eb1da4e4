// The viewer: a window of its own that shows the rows of a comparison side
// by side, with the characters that differ highlighted, a detail pane for the
// current row, an overview strip, and keys to walk the differences, find a
// text, go to a line, copy rows and save them as a report. It holds the rows
// it shows (shared with the run that made them, not copied), with the files'
// records and the settings of that run, so a later run may replace the
// process-wide rows and settings at any time without disturbing it.
#pragma once

#include <QMainWindow>
#include <QString>
#include <optional>

#include "core/records.h"
#include "ui/viewer/save/save_report.h"
#include "ui/viewer/save/save_report_dialog.h"

class DetailPane;
class OverviewStrip;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class RowSearch;
class RowView;
struct SearchPlace;

// What the viewer remembers from one session to the next.
struct ViewerPlacement {
  // The window's place and size on the desktop when not maximised (its
  // client area); a width or height of 0 leaves the place to the desktop.
  int left = 0, top = 0, width = 0, height = 0;
  int fontSize = 10;         // points, kMinFontSize .. kMaxFontSize
  bool contextOnly = false;  // only the differences and the rows around them
  bool operator==(const ViewerPlacement&) const = default;
};

class ViewerWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Tests answer the save dialog in place of the user; an empty function
  // restores the real dialog.
  void SetSaveDialogAnswerForTests(SaveDialogAnswer answer) { saveDialogAnswer_ = std::move(answer); }

  static constexpr int kMinFontSize = 6;
  static constexpr int kMaxFontSize = 48;
  static constexpr int kDefaultFontSize = 10;

  explicit ViewerWindow(QWidget* parent = nullptr);
  ~ViewerWindow() override;

  // Shows the rows of a comparison in place of what was shown. The run is
  // kept for saving it as a report; its records and rows share their lines
  // with the run that made them.
  void ShowRows(const ViewedRun& run);
  // Shows nothing, and lets go of the rows.
  void Clear();

  // The text of the bar above the rows; the empty text hides the bar. With
  // offerSplitAtLf, the bar offers to compare the files again with a lone LF
  // ending a line too (splitAtLfRequested).
  void SetNotice(const QString& text, bool offerSplitAtLf = false);
  QString Notice() const;

  // Where the window is (none until it has been shown or placed), its font
  // size and the context switch.
  ViewerPlacement Placement() const;
  void SetPlacement(const ViewerPlacement& placement);

  int FontSize() const { return fontSize_; }
  void SetFontSize(int points);
  bool ContextOnly() const;
  void SetContextOnly(bool on);

  // What the user can do from the keyboard, the tool bar and the menus.
  void NextDifference();
  void PreviousDifference();
  void FirstDifference();
  void LastDifference();
  void OpenFindBar();
  // Finds the find bar's text, forward or backward from the current place.
  void Find(bool forward);
  void GoToLine();
  // Goes to the first row at or after line `number` of file A (side 0) or
  // B (side 1), or the last row that shows a line of that file.
  void GoToLine(int side, std::uint32_t number);
  void CopyRows();
  // Asks where and how to save the rows shown as a report, and saves them.
  void SaveAs();

  RowView* Rows() const { return rows_; }
  RowSearch* Search() const { return search_; }

 signals:
  // The user closed the window; what it remembers can be saved now.
  void closed();
  // The user asked to compare the files shown again with a lone LF ending a
  // line too; `always`: and every comparison from now on.
  void splitAtLfRequested(bool always);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildActions();
  void BuildFindBar();
  QAction* AddAction(const char* name, const QString& text, const QList<QKeySequence>& keys,
                     void (ViewerWindow::*slot)());
  void ShowCounts();
  void CurrentChanged();
  void SearchFinished(std::optional<SearchPlace> found, bool wrapped);
  void Tell(const QString& message);

  RowView* rows_ = nullptr;
  OverviewStrip* strip_ = nullptr;
  DetailPane* detail_ = nullptr;
  QFrame* noticeBar_ = nullptr;
  QLabel* noticeText_ = nullptr;
  QWidget* splitAtLf_ = nullptr;  // the button and the check box
  QCheckBox* splitAlways_ = nullptr;
  QWidget* findBar_ = nullptr;
  QLineEdit* findBox_ = nullptr;
  QLabel* findResult_ = nullptr;
  QLabel* countsLabel_ = nullptr;
  QLabel* currentLabel_ = nullptr;
  QAction* contextAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  RowSearch* search_ = nullptr;
  int fontSize_ = kDefaultFontSize;
  bool placed_ = false;  // shown, or given a place: Placement() tells where
  int lastGoToSide_ = 0;
  std::uint32_t lastGoToNumber_ = 1;
  // The rows' files and settings, for saving; its rows are the ones shown.
  ViewedRun run_;
  SaveDialogChoices saveChoices_;
  SaveDialogAnswer saveDialogAnswer_;
};
