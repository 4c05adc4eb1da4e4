// The rows of a comparison side by side: file A's line number and text on the
// left, the mark in the middle, file B's on the right, in one scroll area so
// that both sides always move together. Only the rows on screen, and only
// the columns on screen of each, are laid out and painted; a row's columns
// and in-line differences are worked out when it first shows and kept for a
// while.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>

#include "core/inline_diff.h"
#include "core/records.h"
#include "ui/viewer/background_diffs.h"
#include "ui/viewer/model/diff_blocks.h"
#include "ui/viewer/line_layout.h"
#include "ui/viewer/row_search.h"
#include "ui/viewer/model/shown_rows.h"
#include "ui/viewer/viewer_colors.h"

class QTimer;
class RowHeader;

class RowView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit RowView(QWidget* parent = nullptr);
  ~RowView() override;

  // Shows rows, whose files are named nameA and nameB (pathA and pathB in
  // the tool tips); the rows are shared, not copied. The first difference
  // becomes current.
  void SetRows(const ResultList& rows, const QString& nameA, const QString& pathA,
               const QString& nameB, const QString& pathB);
  void Clear();

  const ResultList& Rows() const { return rows_; }
  const DiffBlocks& Blocks() const { return blocks_; }
  const ShownRows& Shown() const { return shown_; }

  // Rows this many before and after each difference stay shown with the
  // context switch on.
  static constexpr std::size_t kContextRows = 3;
  bool ContextOnly() const { return contextOnly_; }
  void SetContextOnly(bool on);

  // The current item and the selection, a range of items that runs from an
  // anchor to the current item.
  std::optional<std::size_t> CurrentItem() const { return current_; }
  // The current item's row (a folded item's first row).
  std::optional<std::size_t> CurrentRow() const;
  void SetCurrentItem(std::size_t item, bool extendSelection = false);
  void SetCurrentRow(std::size_t row);
  // First and last selected items.
  std::optional<std::pair<std::size_t, std::size_t>> Selection() const;
  void SelectAll();

  // Each makes the difference current and returns its index; nothing (and
  // nothing changes) when there is no such difference.
  std::optional<std::size_t> GoToNextDifference();
  std::optional<std::size_t> GoToPreviousDifference();
  std::optional<std::size_t> GoToFirstDifference();
  std::optional<std::size_t> GoToLastDifference();
  // The difference the current row belongs to.
  std::optional<std::size_t> CurrentDifference() const;

  // The text found on a side of an item's row: shown marked, its row current.
  void ShowFound(const SearchPlace& place);
  std::optional<SearchPlace> Found() const { return found_; }

  // The in-line differences of a changed row (empty for any other row, and
  // for a row of long lines until they have been worked out: diffArrived
  // tells when).
  InlineDiff DiffOf(std::size_t row);
  // The columns of the line on side 0 (A) or 1 (B) of a row.
  std::shared_ptr<LineColumns> ColumnsOf(std::size_t row, int side);
  // Whether the lines of side 0 (A) or 1 (B) are the working form.
  bool Utf8(int side) const { return side == 0 ? utf8A_ : utf8B_; }
  const CellFont& Cells() const { return *cells_; }
  const ViewerColors& Colors() const { return colors_; }

  // The text on screen of side 0 (A) or 1 (B) of an item: the characters of
  // the columns shown, as drawn.
  QString ShownText(std::size_t item, int side);

  int RowHeight() const { return rowHeight_; }
  std::size_t FirstVisibleItem() const;
  std::size_t VisibleItems() const;
  // The item under a point of the viewport.
  std::optional<std::size_t> ItemAt(const QPoint& point) const;

 signals:
  void currentChanged();
  // Ctrl and the wheel: +1 larger, -1 smaller, per notch.
  void zoomRequested(int steps);
  // After each paint of the rows (for the benchmark).
  void painted();
  // The in-line differences of a row of long lines have been worked out.
  void diffArrived(std::size_t row);
  // Long lines on screen have been walked on: their widths have grown
  // nearer the truth.
  void linesMeasured();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  friend class RowHeader;

  // What is kept of a row on screen: its in-line differences, its lines'
  // columns, and the columns [first, end) of its lines laid out.
  struct RowCache {
    bool diffReady = false;
    bool diffAsked = false;  // of the background diffs
    InlineDiff diff;
    std::shared_ptr<LineColumns> columnsA, columnsB;
    bool laidOut = false;
    std::size_t first = 0, end = 0;
    LineLayout a, b;
  };
  RowCache& CacheOf(std::size_t row);
  // The row with its lines' columns to walk.
  RowCache& WithColumns(std::size_t row);
  // The row laid out over the columns the rows show now.
  const RowCache& LaidOut(std::size_t row);
  // Lays the row out again when next painted (what it marks has changed).
  void ForgetLayout(std::size_t row);
  // The columns shown: the first and how many.
  std::size_t FirstColumn() const;
  std::size_t VisibleColumns() const;

  // Horizontal places of the columns, in viewport pixels.
  struct Columns {
    int numberWidth = 0;
    int markLeft = 0, markWidth = 0;
    int leftA = 0, textLeftA = 0, textRightA = 0;
    int leftB = 0, textLeftB = 0, textRightB = 0;
  };
  Columns ColumnPlaces() const;

  void Rebuild();
  void FontChanged();
  void UpdateScrollBars();
  void EnsureVisible(std::size_t item, bool centre);
  void MoveCurrent(std::ptrdiff_t by, bool extend);
  std::optional<std::size_t> GoToDifference(std::optional<std::size_t> block);
  void PaintItem(QPainter& painter, std::size_t item, int top, const Columns& columns);
  void PaintText(QPainter& painter, const LineLayout& layout, int left, int right, int top);
  void UpdateWidest(std::size_t columns);
  void DiffReady(std::size_t row, const InlineDiff& diff);
  // Walks the long lines of the rows kept a little further, a slice a turn
  // of the event loop, until their widths are known.
  void MeasureSome();

  ResultList rows_;
  std::size_t rowCount_ = 0;  // the rows shown: at most 2^32 - 1
  bool utf8A_ = false, utf8B_ = false;
  DiffBlocks blocks_;
  ShownRows shown_;
  bool contextOnly_ = false;
  std::optional<std::size_t> current_;
  std::size_t anchor_ = 0;
  std::optional<SearchPlace> found_;
  QString nameA_, nameB_;
  int numberDigits_ = 1;
  std::size_t widestLine_ = 0;  // columns of the widest line laid out, or its estimate

  std::unique_ptr<CellFont> cells_;
  int rowHeight_ = 16;
  ViewerColors colors_;
  RowHeader* header_ = nullptr;
  std::unordered_map<std::size_t, RowCache> cache_;
  BackgroundDiffs* diffs_ = nullptr;
  QTimer* measureTimer_ = nullptr;
  int wheelSteps_ = 0;
};
