/*
 * Shows a ResultList as two sides of rows in a scroll area whose vertical bar counts shown items
 * and whose horizontal bar counts text columns. SetRows resets everything derived from the rows,
 * and Rebuild remakes the item map when the context switch changes. Painting goes through LaidOut,
 * which builds column maps and in-line differences lazily into a bounded cache: short changed rows
 * are compared at once, long ones go to BackgroundDiffs and are laid out again when DiffReady
 * arrives, and long lines are measured a slice at a time by a zero-interval timer. current_ and
 * anchor_ are item indices, so a new item map must reset or remap them.
 */
#include "ui/viewer/row_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>

#include "ui/viewer/piece_painter.h"

// The file names above the two sides of the rows.
class RowHeader : public QWidget {
 public:
  // The header reads the view's private colours and names directly.
  explicit RowHeader(RowView* view) : QWidget(view), view_(view) {
    setObjectName("pic_Header");
    setFont(QApplication::font());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const ViewerColors& colors = view_->colors_;
    painter.fillRect(rect(), colors.header);
    // The same column places as the rows, so the labels and rules line up with the columns below.
    const RowView::Columns columns = view_->ColumnPlaces();
    painter.setPen(palette().color(QPalette::WindowText));
    auto draw = [&](int left, int right, const QString& text) {
      const QRect place(left + 4, 0, std::max(0, right - left - 8), height());
      painter.drawText(place, Qt::AlignVCenter | Qt::AlignLeft,
                       painter.fontMetrics().elidedText(text, Qt::ElideMiddle, place.width()));
    };
    draw(columns.leftA, columns.textRightA, "A  " + view_->nameA_);
    draw(columns.leftB, columns.textRightB, "B  " + view_->nameB_);
    painter.setPen(colors.rule);
    painter.drawLine(0, height() - 1, width(), height() - 1);
    painter.drawLine(columns.markLeft, 0, columns.markLeft, height());
    painter.drawLine(columns.leftB - 1, 0, columns.leftB - 1, height());
  }

 private:
  RowView* view_;
};

namespace {

// The viewer shows at most this many rows: a scroll bar counts in int.
constexpr std::size_t kMaxRows = INT_MAX - 1;
// Rows laid out and kept; past this the cache starts again.
constexpr std::size_t kCacheLimit = 2048;
// Pixels between a text column's left edge and its first cell; VisibleColumns takes it off both
// sides.
constexpr int kTextPadding = 4;
// Rows whose two lines together are longer have their in-line differences
// worked out on the background thread.
constexpr std::size_t kLongRowBytes = 64 * 1024;
// How much of a long line is walked a turn of the event loop.
constexpr std::size_t kMeasureSliceBytes = 1 << 20;

// Example: 0 and 9 give 1, 999 gives 3, 1000 gives 4.
int DigitsOf(std::size_t n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// The largest line number and the longest line (in bytes) of a file.
void MeasureLines(const LineList& lines, std::size_t& number, std::size_t& longest) {
  // Entries 0 and size() - 1 are left out of both measures, so a list of fewer than two entries
  // leaves number and longest as they are.
  if (lines.size() < 2) return;
  number = std::max<std::size_t>(number, lines.LineNumber(lines.size() - 2));
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) longest = std::max(longest, lines[i].size());
}

}  // namespace

// FontChanged runs last because it reads header_ and creates cells_, which ColumnPlaces and
// UpdateScrollBars use.
RowView::RowView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("pic_Rows");
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(Qt::ArrowCursor);
  header_ = new RowHeader(this);
  colors_ = ColorsFor(palette());
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  diffs_ = new BackgroundDiffs(this);
  connect(diffs_, &BackgroundDiffs::ready, this, &RowView::DiffReady);
  measureTimer_ = new QTimer(this);
  measureTimer_->setSingleShot(true);
  measureTimer_->setInterval(0);
  connect(measureTimer_, &QTimer::timeout, this, &RowView::MeasureSome);
  FontChanged();
}

RowView::~RowView() = default;

void RowView::SetRows(const ResultList& rows, const QString& nameA, const QString& pathA,
                      const QString& nameB, const QString& pathB) {
  rows_ = rows;
  // Blocks and the item map are both built over rowCount_, so rows past the cap are never shown.
  rowCount_ = std::min(rows.size(), kMaxRows);
  utf8A_ = rows.LinesA().utf8();
  utf8B_ = rows.LinesB().utf8();
  nameA_ = nameA;
  nameB_ = nameB;
  header_->setToolTip(QString("A: %1\nB: %2").arg(pathA, pathB));
  blocks_ = DiffBlocks(rows_, rowCount_);
  // The longest line in bytes is the first width estimate in columns; UpdateWidest only ever
  // raises it as lines are measured.
  std::size_t largestNumber = 0, longest = 0;
  MeasureLines(rows.LinesA(), largestNumber, longest);
  MeasureLines(rows.LinesB(), largestNumber, longest);
  numberDigits_ = DigitsOf(largestNumber);
  widestLine_ = longest;
  // Every cached entry belongs to the old rows, so the cache goes before any layout can run on the
  // new ones.
  cache_.clear();
  diffs_->SetRows(rows_);
  found_.reset();
  current_.reset();
  // The item map comes before the scroll values are reset, because the bars' ranges depend on it.
  Rebuild();
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  // New rows open at the first difference, else at the first item.
  if (!blocks_.empty())
    GoToDifference(0);
  else if (!shown_.empty())
    SetCurrentItem(0);
  header_->update();
  viewport()->update();
  emit currentChanged();
}

void RowView::Clear() { SetRows(ResultList(), QString(), QString(), QString(), QString()); }

void RowView::Rebuild() {
  shown_ = contextOnly_ ? ShownRows::AroundDifferences(blocks_, rowCount_, kContextRows)
                        : ShownRows::All(rowCount_);
  UpdateScrollBars();
}

void RowView::SetContextOnly(bool on) {
  if (on == contextOnly_) return;
  // Kept as a row, because the item numbers change meaning when the map is rebuilt.
  const std::optional<std::size_t> row = CurrentRow();
  contextOnly_ = on;
  // The found place holds an item number of the old map.
  found_.reset();
  Rebuild();
  current_.reset();
  if (row) {
    // A row that falls into a fold lands on the folded item that holds it.
    current_ = shown_.ItemOf(*row);
    anchor_ = *current_;
    EnsureVisible(*current_, true);
  }
  viewport()->update();
  emit currentChanged();
}

std::optional<std::size_t> RowView::CurrentRow() const {
  // Also guards an item number left from an earlier, longer map.
  if (!current_ || *current_ >= shown_.size()) return std::nullopt;
  return shown_[*current_].row;
}

void RowView::SetCurrentItem(std::size_t item, bool extendSelection) {
  if (shown_.empty()) return;
  // An item past the end clamps to the last one.
  item = std::min(item, shown_.size() - 1);
  current_ = item;
  // Without extending, the anchor follows, so the selection shrinks to the single item.
  if (!extendSelection) anchor_ = item;
  EnsureVisible(item, false);
  viewport()->update();
  emit currentChanged();
}

void RowView::SetCurrentRow(std::size_t row) {
  if (shown_.empty()) return;
  const std::size_t item = shown_.ItemOf(row);
  current_ = item;
  anchor_ = item;
  // Unlike SetCurrentItem, a jump centres the row a third down rather than scrolling just far
  // enough.
  EnsureVisible(item, true);
  viewport()->update();
  emit currentChanged();
}

std::optional<std::pair<std::size_t, std::size_t>> RowView::Selection() const {
  if (!current_) return std::nullopt;
  // Both ends are inclusive items, in rising order whichever way the selection was made.
  return std::make_pair(std::min(anchor_, *current_), std::max(anchor_, *current_));
}

void RowView::SelectAll() {
  if (shown_.empty()) return;
  anchor_ = 0;
  current_ = shown_.size() - 1;
  EnsureVisible(*current_, false);
  viewport()->update();
  emit currentChanged();
}

std::optional<std::size_t> RowView::GoToDifference(std::optional<std::size_t> block) {
  // No block leaves the current item where it is and tells the caller nothing was found.
  if (!block) return std::nullopt;
  SetCurrentRow(blocks_[*block].begin);
  return block;
}

std::optional<std::size_t> RowView::GoToNextDifference() {
  const std::optional<std::size_t> row = CurrentRow();
  // With no current item, next starts from the first difference, while previous does nothing.
  if (!row) return GoToFirstDifference();
  return GoToDifference(blocks_.Next(*row));
}

std::optional<std::size_t> RowView::GoToPreviousDifference() {
  const std::optional<std::size_t> row = CurrentRow();
  if (!row) return std::nullopt;
  return GoToDifference(blocks_.Previous(*row));
}

std::optional<std::size_t> RowView::GoToFirstDifference() {
  return GoToDifference(blocks_.empty() ? std::nullopt : std::optional<std::size_t>(0));
}

std::optional<std::size_t> RowView::GoToLastDifference() {
  return GoToDifference(blocks_.empty() ? std::nullopt
                                        : std::optional<std::size_t>(blocks_.size() - 1));
}

std::optional<std::size_t> RowView::CurrentDifference() const {
  const std::optional<std::size_t> row = CurrentRow();
  // A folded item stands for many rows, so it counts as no difference even though CurrentRow gives
  // its first row.
  if (!row || shown_[*current_].folded != 0) return std::nullopt;
  return blocks_.At(*row);
}

void RowView::ShowFound(const SearchPlace& place) {
  // Both the old and the new found rows are laid out again, so the highlight leaves one and
  // appears on the other.
  if (found_ && found_->item < shown_.size()) ForgetLayout(shown_[found_->item].row);
  found_ = place;
  // A place outside the item map is stored, but nothing moves.
  if (place.item >= shown_.size()) return;
  ForgetLayout(shown_[place.item].row);
  current_ = place.item;
  anchor_ = place.item;
  EnsureVisible(place.item, true);
  // The found text into view sideways too.
  const std::shared_ptr<LineColumns> line = ColumnsOf(shown_[place.item].row, place.side);
  const LinePlace begin = line->PlaceAtByte(place.range.begin);
  const LinePlace end = line->PlaceAtByte(place.range.end);
  QScrollBar* bar = horizontalScrollBar();
  const auto shownFirst = static_cast<std::size_t>(bar->value());
  // The view moves only when part of the match is off screen, putting its start 4 columns from the
  // left edge: begin column 100 scrolls to 96, begin column 2 to 0.
  if (begin.column < shownFirst || end.column > shownFirst + VisibleColumns())
    bar->setValue(static_cast<int>(
        std::min<std::size_t>(begin.column - std::min<std::size_t>(begin.column, 4), INT_MAX)));
  viewport()->update();
  emit currentChanged();
}

RowView::RowCache& RowView::CacheOf(std::size_t row) {
  auto it = cache_.find(row);
  if (it != cache_.end()) return it->second;
  // When full, the whole cache is dropped rather than one entry, so a reference from CacheOf holds
  // only until a later call clears it.
  if (cache_.size() >= kCacheLimit) cache_.clear();
  return cache_[row];
}

void RowView::ForgetLayout(std::size_t row) {
  const auto it = cache_.find(row);
  // Only the layout is dropped; the columns and the in-line difference stay.
  if (it != cache_.end()) it->second.laidOut = false;
}

InlineDiff RowView::DiffOf(std::size_t row) {
  RowCache& cached = CacheOf(row);
  if (!cached.diffReady) {
    const ResultRow r = rows_[row];
    // A row not modified has no in-line difference to find, so its diff stays as it is and is
    // ready.
    if (r.Mark != RowMark::Modified) {
      cached.diffReady = true;
    } else if (utf8A_ != utf8B_) {
      // Lines of two forms are not compared character by character.
      cached.diff.a = {{0, r.TextA.size()}};
      cached.diff.b = {{0, r.TextB.size()}};
      cached.diff.coarse = true;
      cached.diffReady = true;
    } else if (r.TextA.size() + r.TextB.size() > kLongRowBytes) {
      // Asked once only; until DiffReady fills the entry, DiffOf returns the entry's diff as it
      // stands.
      if (!cached.diffAsked) diffs_->Ask(row);
      cached.diffAsked = true;
    } else {
      cached.diff = DiffLineChars(r.TextA, r.TextB, utf8A_);
      cached.diffReady = true;
    }
  }
  return cached.diff;
}

void RowView::DiffReady(std::size_t row, const InlineDiff& diff) {
  RowCache& cached = CacheOf(row);
  cached.diff = diff;
  cached.diffReady = true;
  // Cleared so the next paint lays the row out with the new ranges.
  cached.laidOut = false;
  viewport()->update();
  emit diffArrived(row);
}

RowView::RowCache& RowView::WithColumns(std::size_t row) {
  RowCache& cached = CacheOf(row);
  if (!cached.columnsA) {
    const ResultRow r = rows_[row];
    // The column maps are made once per entry and shared, so a caller such as ShowFound keeps its
    // map across a cache clear.
    cached.columnsA = std::make_shared<LineColumns>(r.TextA, utf8A_);
    cached.columnsB = std::make_shared<LineColumns>(r.TextB, utf8B_);
    UpdateWidest(std::max(cached.columnsA->columns(), cached.columnsB->columns()));
  }
  return cached;
}

std::shared_ptr<LineColumns> RowView::ColumnsOf(std::size_t row, int side) {
  const RowCache& cached = WithColumns(row);
  return side == 0 ? cached.columnsA : cached.columnsB;
}

void RowView::UpdateWidest(std::size_t columns) {
  // The width only grows, and the bars are reset only when it does.
  if (columns <= widestLine_) return;
  widestLine_ = columns;
  UpdateScrollBars();
}

// Measures one slice of the first unmeasured line found in the cache and restarts the timer, so a
// long line is walked over many turns of the event loop. When no cached line is left unmeasured,
// the timer is not restarted.
void RowView::MeasureSome() {
  for (auto& entry : cache_) {
    for (LineColumns* line : {entry.second.columnsA.get(), entry.second.columnsB.get()}) {
      if (line == nullptr || line->measured()) continue;
      line->Measure(kMeasureSliceBytes);
      UpdateWidest(line->columns());
      measureTimer_->start();
      emit linesMeasured();
      return;
    }
  }
}

const RowView::RowCache& RowView::LaidOut(std::size_t row) {
  const InlineDiff diff = DiffOf(row);
  RowCache& cached = WithColumns(row);
  // The columns on screen, widened to whole runs on both sides so that a
  // step sideways mostly finds them laid out already.
  const std::size_t first = FirstColumn();
  // One more than the visible columns, for a column only partly on screen.
  const std::size_t end = first + VisibleColumns() + 1;
  if (cached.laidOut && cached.first <= first && cached.end >= end) return cached;
  // The start rounds down to a run boundary, and the end rounds up to one past the run that holds
  // it, so the kept range always covers [first, end).
  cached.first = first / kRunColumns * kRunColumns;
  cached.end = (end / kRunColumns + 1) * kRunColumns;
  ByteRange foundA, foundB;
  // The found range is highlighted only when the found item shows this row and is not folded.
  if (found_ && found_->item < shown_.size() && shown_[found_->item].row == row &&
      shown_[found_->item].folded == 0)
    (found_->side == 0 ? foundA : foundB) = found_->range;
  cached.a = LayOutLine(*cached.columnsA, diff.a, foundA, *cells_, cached.first, cached.end);
  cached.b = LayOutLine(*cached.columnsB, diff.b, foundB, *cells_, cached.first, cached.end);
  cached.laidOut = true;
  // Walking far along a long line moves its estimated width on.
  UpdateWidest(std::max(cached.columnsA->columns(), cached.columnsB->columns()));
  // Unmeasured lines keep the timer going, so their width estimate goes on growing in the
  // background.
  if (!cached.columnsA->measured() || !cached.columnsB->measured()) measureTimer_->start();
  return cached;
}

// Gathers the text of the pieces that overlap the columns on screen, so partly visible pieces
// count whole; folded or missing items give an empty string.
QString RowView::ShownText(std::size_t item, int side) {
  if (item >= shown_.size() || shown_[item].folded != 0) return {};
  const RowCache& laidOut = LaidOut(shown_[item].row);
  const std::size_t first = FirstColumn(), end = first + VisibleColumns();
  QString text;
  for (const Piece& piece : (side == 0 ? laidOut.a : laidOut.b).pieces)
    if (piece.column < end && piece.column + static_cast<std::size_t>(piece.columns) > first)
      text += piece.text;
  return text;
}

RowView::Columns RowView::ColumnPlaces() const {
  Columns c;
  const qreal cell = cells_->cell();
  const int width = viewport()->width();
  // Example: cell 8, 4 digits and width 1000 give a number width of 44 and a mark width of 26,
  // half = 487, B's side starting at 513 and B's text at 557.
  c.numberWidth = static_cast<int>(std::ceil((numberDigits_ + 1) * cell)) + 4;
  c.markWidth = static_cast<int>(std::ceil(3 * cell)) + 2;
  const int half = std::max(0, (width - c.markWidth) / 2);
  c.leftA = 0;
  c.textLeftA = c.numberWidth;
  c.textRightA = half;
  c.markLeft = half;
  c.leftB = half + c.markWidth;
  c.textLeftB = c.leftB + c.numberWidth;
  c.textRightB = width;
  return c;
}

std::size_t RowView::FirstVisibleItem() const {
  return static_cast<std::size_t>(std::max(0, verticalScrollBar()->value()));
}

std::size_t RowView::FirstColumn() const {
  return static_cast<std::size_t>(std::max(0, horizontalScrollBar()->value()));
}

std::size_t RowView::VisibleColumns() const {
  const Columns c = ColumnPlaces();
  // The narrower side decides, so every column counted is on screen on both sides.
  const int textWidth = std::min(c.textRightA - c.textLeftA, c.textRightB - c.textLeftB);
  return static_cast<std::size_t>(
      std::max(1, static_cast<int>((textWidth - 2 * kTextPadding) / cells_->cell())));
}

std::size_t RowView::VisibleItems() const {
  // Counts only whole rows and never returns 0, so callers can divide and page by it.
  return static_cast<std::size_t>(std::max(1, viewport()->height() / rowHeight_));
}

std::optional<std::size_t> RowView::ItemAt(const QPoint& point) const {
  if (point.y() < 0) return std::nullopt;
  // The point is in viewport coordinates, below the header margin.
  const std::size_t item = FirstVisibleItem() + static_cast<std::size_t>(point.y() / rowHeight_);
  if (item >= shown_.size()) return std::nullopt;
  return item;
}

void RowView::UpdateScrollBars() {
  const auto visible = static_cast<int>(VisibleItems());
  const int items = static_cast<int>(shown_.size());
  QScrollBar* vertical = verticalScrollBar();
  vertical->setPageStep(visible);
  // The range ends where the last page ends at the last item: 1000 items with 30 visible give 0 to
  // 970.
  vertical->setRange(0, std::max(0, items - visible));
  const int visibleColumns = static_cast<int>(VisibleColumns());
  // Halving INT_MAX keeps the sum below within int.
  const int widest = static_cast<int>(std::min<std::size_t>(widestLine_, INT_MAX / 2));
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setPageStep(visibleColumns);
  // The +1 lets the last column scroll fully into view.
  horizontal->setRange(0, std::max(0, widest - visibleColumns + 1));
}

void RowView::EnsureVisible(std::size_t item, bool centre) {
  const std::size_t first = FirstVisibleItem();
  const std::size_t visible = VisibleItems();
  if (item >= first && item < first + visible) return;
  QScrollBar* bar = verticalScrollBar();
  std::size_t top;
  // Example for centre: 30 visible and item 100 give a top of 90. Otherwise an item below the
  // screen becomes the last visible row: item 50 with first 10 gives a top of 21.
  if (centre)
    top = item > visible / 3 ? item - visible / 3 : 0;  // a third down, with rows above to read
  else
    top = item < first ? item : item + 1 - visible;
  bar->setValue(static_cast<int>(std::min<std::size_t>(top, INT_MAX)));
}

void RowView::MoveCurrent(std::ptrdiff_t by, bool extend) {
  if (shown_.empty()) return;
  // With no current item, a move counts from item 0.
  const auto at = static_cast<std::ptrdiff_t>(current_.value_or(0));
  const auto last = static_cast<std::ptrdiff_t>(shown_.size()) - 1;
  SetCurrentItem(static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(at + by, 0, last)), extend);
}

void RowView::FontChanged() {
  cells_ = std::make_unique<CellFont>(font());
  // Two pixels more than the font's height, for the gap between rows.
  rowHeight_ = static_cast<int>(std::ceil(cells_->metrics().height())) + 2;
  const int headerHeight = QFontMetrics(header_->font()).height() + 8;
  setViewportMargins(0, headerHeight, 0, 0);
  // A first placing only; resizeEvent sizes it again to the viewport's width.
  header_->setGeometry(0, 0, width(), headerHeight);
  // Which characters fit the cells depends on the font; the columns do not.
  for (auto& entry : cache_) entry.second.laidOut = false;
  UpdateScrollBars();
  viewport()->update();
  header_->update();
}

void RowView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    FontChanged();
  } else if (event->type() == QEvent::PaletteChange) {
    colors_ = ColorsFor(palette());
    viewport()->update();
    header_->update();
  }
}

void RowView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The header fills the top margin set in FontChanged, exactly above the viewport.
  header_->setGeometry(viewport()->x(), 0, viewport()->width(), viewport()->y());
  UpdateScrollBars();
}

// The deltas are ignored: painting reads the bar values, so a whole repaint is enough.
void RowView::scrollContentsBy(int, int) { viewport()->update(); }

void RowView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), palette().color(QPalette::Base));
  if (shown_.empty()) {
    painter.setPen(colors_.number);
    painter.drawText(viewport()->rect(), Qt::AlignCenter, "表示する行はありません。");
    emit painted();
    return;
  }
  painter.setFont(cells_->font());
  const Columns columns = ColumnPlaces();
  const std::size_t first = FirstVisibleItem();
  // One row more than fits, for a row only partly shown at the bottom.
  const std::size_t last = std::min(
      shown_.size(), first + static_cast<std::size_t>(viewport()->height() / rowHeight_) + 1);
  const int paintTop = event->rect().top(), paintBottom = event->rect().bottom();
  for (std::size_t item = first; item < last; ++item) {
    const int top = static_cast<int>(item - first) * rowHeight_;
    // Rows outside the area to repaint are skipped, which keeps a one-row update cheap.
    if (top + rowHeight_ <= paintTop || top > paintBottom) continue;
    PaintItem(painter, item, top, columns);
  }
  painter.setPen(colors_.rule);
  const int bottom = static_cast<int>(last - first) * rowHeight_;
  painter.drawLine(columns.markLeft, 0, columns.markLeft, bottom);
  painter.drawLine(columns.leftB - 1, 0, columns.leftB - 1, bottom);
  emit painted();
}

void RowView::PaintItem(QPainter& painter, std::size_t item, int top, const Columns& columns) {
  const int width = viewport()->width();
  const QRect full(0, top, width, rowHeight_);
  const ShownRows::Item shown = shown_[item];
  if (shown.folded != 0) {
    painter.fillRect(full, colors_.fold);
    const ResultRow first = rows_[shown.row];
    // The last row the fold holds, for the line number range in the label.
    const ResultRow last = rows_[shown.row + shown.folded - 1];
    painter.setPen(colors_.number);
    painter.drawText(full, Qt::AlignCenter,
                     QString("⋯ 同じ行 %L1 行 (A %L2–%L3 行, B %L4–%L5 行) ⋯")
                         .arg(shown.folded)
                         .arg(first.NumberA)
                         .arg(last.NumberA)
                         .arg(first.NumberB)
                         .arg(last.NumberB));
  } else {
    const ResultRow row = rows_[shown.row];
    const RowCache& laidOut = LaidOut(shown.row);
    const QColor& back = RowColor(colors_, row.Mark);
    // A side with no line number has no line on that side, and gets the blank colour.
    painter.fillRect(QRect(columns.leftA, top, columns.markLeft - columns.leftA, rowHeight_),
                     row.NumberA != 0 ? back : colors_.blankSide);
    painter.fillRect(QRect(columns.markLeft, top, columns.markWidth, rowHeight_), back);
    painter.fillRect(QRect(columns.leftB, top, width - columns.leftB, rowHeight_),
                     row.NumberB != 0 ? back : colors_.blankSide);
    painter.setPen(colors_.number);
    const int numberRight = columns.numberWidth - 6;
    if (row.NumberA != 0)
      painter.drawText(QRect(columns.leftA, top, numberRight, rowHeight_),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(row.NumberA));
    if (row.NumberB != 0)
      painter.drawText(QRect(columns.leftB, top, numberRight, rowHeight_),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(row.NumberB));
    painter.setPen(row.Mark == RowMark::Same ? colors_.number : colors_.text);
    painter.drawText(QRect(columns.markLeft, top, columns.markWidth, rowHeight_), Qt::AlignCenter,
                     MarkSymbol(row.Mark));
    PaintText(painter, laidOut.a, columns.textLeftA, columns.textRightA, top);
    PaintText(painter, laidOut.b, columns.textLeftB, columns.textRightB, top);
  }
  // The fill is drawn only for two or more items; a single current item shows just its frame.
  if (const auto selected = Selection(); selected && item >= selected->first &&
                                         item <= selected->second &&
                                         selected->first != selected->second)
    painter.fillRect(full, colors_.selection);
  if (current_ == item) {
    painter.setPen(QPen(colors_.current, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(full.adjusted(0, 0, -1, -1));
  }
}

void RowView::PaintText(QPainter& painter, const LineLayout& layout, int left, int right, int top) {
  const qreal cell = cells_->cell();
  const QRect clip(left, top, std::max(0, right - left), rowHeight_);
  painter.save();
  painter.setClipRect(clip);
  const qreal origin = left + kTextPadding;
  const auto shownFirst = static_cast<qreal>(FirstColumn());
  for (const Piece& piece : layout.pieces) {
    const qreal x = origin + (static_cast<qreal>(piece.column) - shownFirst) * cell;
    if (x + piece.columns * cell < left) continue;
    // Pieces run in column order, so once one starts past the right edge none after it can show.
    if (x > right) break;
    DrawPiece(painter, piece, x, top, rowHeight_, *cells_, colors_);
  }
  painter.restore();
}

void RowView::keyPressEvent(QKeyEvent* event) {
  const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
  // A page is one row short of a screen, so a row stays in view; a one-row view still moves by 1.
  const auto page = static_cast<std::ptrdiff_t>(std::max<std::size_t>(1, VisibleItems() - 1));
  QScrollBar* horizontal = horizontalScrollBar();
  switch (event->key()) {
    case Qt::Key_Up:
      MoveCurrent(-1, extend);
      break;
    case Qt::Key_Down:
      MoveCurrent(1, extend);
      break;
    case Qt::Key_PageUp:
      MoveCurrent(-page, extend);
      break;
    case Qt::Key_PageDown:
      MoveCurrent(page, extend);
      break;
    case Qt::Key_Home:
      if (!shown_.empty()) SetCurrentItem(0, extend);
      break;
    case Qt::Key_End:
      if (!shown_.empty()) SetCurrentItem(shown_.size() - 1, extend);
      break;
    case Qt::Key_Left:
      // Four columns a press; QScrollBar::setValue keeps the value in its range.
      horizontal->setValue(horizontal->value() - 4);
      break;
    case Qt::Key_Right:
      horizontal->setValue(horizontal->value() + 4);
      break;
    default:
      // Other keys go to the scroll area's own handling and are not accepted here.
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

void RowView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  if (const std::optional<std::size_t> item = ItemAt(event->position().toPoint()))
    SetCurrentItem(*item, (event->modifiers() & Qt::ShiftModifier) != 0);
}

void RowView::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) == 0 || shown_.empty()) return;
  // Dragging past the top or the bottom edge scrolls on by a row.
  const int y = event->position().toPoint().y();
  // Outside the viewport, each move event steps one item and scrolls with it, so a held drag
  // scrolls only while the mouse moves.
  if (y < 0) {
    MoveCurrent(-1, true);
  } else if (y >= viewport()->height()) {
    MoveCurrent(1, true);
  } else if (const std::optional<std::size_t> item = ItemAt(QPoint(0, y))) {
    // Skipped when the item is unchanged, so a move within one row sends no signal and no repaint.
    if (item != current_) SetCurrentItem(*item, true);
  }
}

void RowView::wheelEvent(QWheelEvent* event) {
  if ((event->modifiers() & Qt::ControlModifier) == 0)
    return QAbstractScrollArea::wheelEvent(event);
  // A wheel notch is 120 units; the remainder carries over, so two half notches of 60 make one
  // zoom step, and -180 gives -1 with -60 kept.
  wheelSteps_ += event->angleDelta().y();
  const int steps = wheelSteps_ / 120;
  wheelSteps_ %= 120;
  if (steps != 0) emit zoomRequested(steps);
  event->accept();
}
