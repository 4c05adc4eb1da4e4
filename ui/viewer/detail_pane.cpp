/*
 * Shows the view's current item in a scrolling pane: side A's line, then side B's. Each is wrapped
 * to the pane's width and headed on its first wrapped line by a label with the side letter and
 * line number. ShowCurrent rebuilds everything from the view, and DiffArrived and LinesMeasured
 * refresh it when the view reports later. The scroll bar counts wrapped lines, not pixels. The
 * mouse selects text within one side, kept as an anchor and a caret place, and the Copy key puts
 * it on the clipboard.
 */
#include "ui/viewer/detail_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

#include "ui/viewer/piece_painter.h"
#include "ui/viewer/row_view.h"

namespace {

// Pixels left free at the pane's left and right edges.
constexpr int kPadding = 4;
// The fewest columns a wrapped line takes, however narrow the pane.
constexpr std::size_t kMinWrapColumns = 8;

// Drawn in place of a side's text when the row has no line on that side.
const char kNoLine[] = "(行なし)";

}  // namespace

DetailPane::DetailPane(RowView* view, QWidget* parent)
    : QAbstractScrollArea(parent), view_(view), cells_(std::make_unique<CellFont>(font())) {
  setObjectName("txt_Detail");
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent fills its whole rectangle first, so Qt need not clear the viewport.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(Qt::IBeamCursor);
  // Lines wrap to the pane's width, so nothing scrolls sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // One scroll step is one wrapped line.
  verticalScrollBar()->setSingleStep(1);
  connect(view_, &RowView::diffArrived, this, &DetailPane::DiffArrived);
  connect(view_, &RowView::linesMeasured, this, &DetailPane::LinesMeasured);
}

DetailPane::~DetailPane() = default;

// Clears what was shown, then fills it from the view's current item. A folded item shows only a
// count of like lines; otherwise each side gets its label, columns, changed ranges and any search
// hit.
void DetailPane::ShowCurrent() {
  folded_.clear();
  shown_ = false;
  sides_ = {};
  selectedSide_ = -1;
  const std::optional<std::size_t> item = view_->CurrentItem();
  if (item && *item < view_->Shown().size()) {
    const ShownRows::Item shownItem = view_->Shown()[*item];
    shown_ = true;
    if (shownItem.folded != 0) {
      folded_ = QString("同じ行が %L1 行続きます。").arg(shownItem.folded);
    } else {
      row_ = shownItem.row;
      const ResultRow row = view_->Rows()[shownItem.row];
      const InlineDiff diff = view_->DiffOf(shownItem.row);
      const std::optional<SearchPlace> found = view_->Found();
      // The wider of the two numbers sets the label width: for A 7 and B 120, digits is 3 and the
      // label "A   7 " takes 6 columns.
      const int digits =
          static_cast<int>(QString::number(std::max(row.NumberA, row.NumberB)).size());
      labelColumns_ = digits + 3;
      for (int side = 0; side < 2; ++side) {
        Side& shown = sides_[static_cast<std::size_t>(side)];
        // A number of 0 means the row has no line on that side; its label keeps the width with
        // blanks.
        const std::uint32_t number = side == 0 ? row.NumberA : row.NumberB;
        shown.label = QString("%1 %2 ")
                          .arg(side == 0 ? "A" : "B")
                          .arg(number != 0 ? QString::number(number) : QString(), digits);
        shown.present = number != 0;
        if (!shown.present) continue;
        shown.line = view_->ColumnsOf(shownItem.row, side);
        shown.changed = side == 0 ? diff.a : diff.b;
        if (found && found->item == *item && found->side == side) shown.found = found->range;
      }
    }
  }
  // The range must fit the new item before the value is reset, or the old range would clamp it.
  UpdateScrollBar();
  verticalScrollBar()->setValue(0);
  // What the search found, in view however far into its line it lies.
  for (int side = 0; side < 2; ++side) {
    const Side& shown = sides_[static_cast<std::size_t>(side)];
    if (shown.present && shown.found.end > shown.found.begin) ShowByte(side, shown.found.begin);
  }
  viewport()->update();
}

// Differences worked out later are taken only for the row shown; others, and any while a folded
// item is shown, are ignored.
void DetailPane::DiffArrived(std::size_t row) {
  if (!shown_ || !folded_.isEmpty() || row != row_) return;
  const InlineDiff diff = view_->DiffOf(row);
  sides_[0].changed = diff.a;
  sides_[1].changed = diff.b;
  viewport()->update();
}

void DetailPane::LinesMeasured() {
  UpdateScrollBar();
  viewport()->update();
}

int DetailPane::LineHeight() const {
  // One pixel more than the font height, rounded up; each baseline sits one pixel below its line's
  // top.
  return static_cast<int>(std::ceil(cells_->metrics().height())) + 1;
}

int DetailPane::TextLeft() const {
  // Text starts after the padding and the label's columns.
  return kPadding + static_cast<int>(std::ceil(labelColumns_ * cells_->cell()));
}

// For a width of 500, TextLeft 52 and cells of 8, room is (500 - 52 - 4) / 8 - 1 = 54.5, so 54
// columns. A pane too narrow for any still gets 8.
std::size_t DetailPane::WrapColumns() const {
  // One column is left free at the right: a wide character that begins in a
  // line's last column is drawn whole there.
  const double room = (viewport()->width() - TextLeft() - kPadding) / cells_->cell() - 1;
  return std::max(kMinWrapColumns, static_cast<std::size_t>(std::max(0.0, room)));
}

// Rounds up: 120 columns at 54 a line take 3 lines. An empty line takes one, and so does a missing
// side for its no-line text.
std::size_t DetailPane::LinesOf(int side) const {
  const Side& shown = sides_[static_cast<std::size_t>(side)];
  if (!shown.present) return 1;
  const std::size_t wrap = WrapColumns();
  return std::max<std::size_t>(1, (shown.line->columns() + wrap - 1) / wrap);
}

std::size_t DetailPane::TotalLines() const {
  if (!shown_) return 0;
  if (!folded_.isEmpty()) return 1;
  return LinesOf(0) + LinesOf(1);
}

std::size_t DetailPane::FirstLineOf(int side) const { return side == 0 ? 0 : LinesOf(0); }

DetailPane::Wrapped DetailPane::WrappedAt(std::size_t line) const {
  const std::size_t linesA = LinesOf(0);
  if (line < linesA) return {0, line};
  return {1, line - linesA};
}

int DetailPane::TopLine() const { return verticalScrollBar()->value(); }

int DetailPane::LineCount() const {
  // Clamped because the scroll bar takes an int.
  return static_cast<int>(std::min<std::size_t>(TotalLines(), INT_MAX));
}

void DetailPane::UpdateScrollBar() {
  // At least one line counts as visible however short the pane. The range stops where the last
  // page is full.
  const int visible = std::max(1, viewport()->height() / LineHeight());
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(visible);
  bar->setRange(0, std::max(0, LineCount() - visible));
}

// Scrolls only when the byte's wrapped line is out of view, and then puts that line at the top.
void DetailPane::ShowByte(int side, std::size_t byte) {
  const Side& shown = sides_[static_cast<std::size_t>(side)];
  if (!shown.present) return;
  const std::size_t line = FirstLineOf(side) + shown.line->PlaceAtByte(byte).column / WrapColumns();
  QScrollBar* bar = verticalScrollBar();
  const auto top = static_cast<std::size_t>(bar->value());
  if (line < top || line >= top + static_cast<std::size_t>(bar->pageStep()))
    bar->setValue(static_cast<int>(std::min<std::size_t>(line, INT_MAX)));
}

// The plain text of one wrapped line, laid out without changed or found ranges. A missing side has
// the no-line text on its first line only.
QString DetailPane::WrappedText(const Wrapped& wrapped) const {
  const Side& shown = sides_[static_cast<std::size_t>(wrapped.side)];
  if (!shown.present) return wrapped.index == 0 ? QString(kNoLine) : QString();
  const std::size_t wrap = WrapColumns();
  const std::size_t first = wrapped.index * wrap;
  const LineLayout layout = LayOutLine(*shown.line, {}, {}, *cells_, first, first + wrap, wrap);
  QString text;
  for (const Piece& piece : layout.pieces)
    if (piece.column >= first) text += piece.text;
  return text;
}

QString DetailPane::ShownText() const {
  if (!shown_) return {};
  if (!folded_.isEmpty()) return folded_;
  const std::size_t total = TotalLines();
  const auto top = static_cast<std::size_t>(TopLine());
  // Rounded up so a partly shown last line is included.
  const auto visible =
      static_cast<std::size_t>((viewport()->height() + LineHeight() - 1) / LineHeight());
  QStringList lines;
  for (std::size_t line = top; line < total && line < top + visible; ++line) {
    const Wrapped wrapped = WrappedAt(line);
    const QString label =
        wrapped.index == 0 ? sides_[static_cast<std::size_t>(wrapped.side)].label : QString();
    lines << label + WrappedText(wrapped);
  }
  return lines.join('\n');
}

// Byte offsets are turned into places on the side's line; a missing side is ignored.
void DetailPane::Select(int side, std::size_t begin, std::size_t end) {
  const Side& shown = sides_[static_cast<std::size_t>(side)];
  if (!shown.present) return;
  selectedSide_ = side;
  anchor_ = shown.line->PlaceAtByte(begin);
  caret_ = shown.line->PlaceAtByte(end);
  viewport()->update();
}

QString DetailPane::SelectedText() const {
  if (selectedSide_ < 0) return {};
  const std::shared_ptr<LineColumns>& line = sides_[static_cast<std::size_t>(selectedSide_)].line;
  // Either order of anchor and caret gives the same text.
  const std::size_t begin = std::min(anchor_.byte, caret_.byte);
  const std::size_t end = std::max(anchor_.byte, caret_.byte);
  return LineDisplayText(line->text().substr(begin, end - begin), line->utf8());
}

// Fails on a folded item, above the pane, below the last line or on a missing side.
bool DetailPane::CaretAt(const QPoint& point, int& side, LinePlace& place) const {
  if (!shown_ || !folded_.isEmpty() || point.y() < 0) return false;
  const std::size_t line =
      static_cast<std::size_t>(TopLine()) + static_cast<std::size_t>(point.y() / LineHeight());
  if (line >= TotalLines()) return false;
  const Wrapped wrapped = WrappedAt(line);
  const Side& shown = sides_[static_cast<std::size_t>(wrapped.side)];
  if (!shown.present) return false;
  const std::size_t wrap = WrapColumns();
  // Rounds to the nearest cell edge: with cells of 8 and TextLeft 52, x 75 gives 2.875, so the
  // caret goes after the third column.
  const double column = std::round((point.x() - TextLeft()) / cells_->cell());
  // A point over the label goes to the wrapped line's start, one past the right edge to its end.
  const auto within = static_cast<std::size_t>(std::clamp(column, 0.0, static_cast<double>(wrap)));
  side = wrapped.side;
  place = shown.line->PlaceAtColumn(wrapped.index * wrap + within);
  return true;
}

void DetailPane::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), palette().color(QPalette::Base));
  if (!shown_) return;
  const ViewerColors& colors = view_->Colors();
  painter.setFont(cells_->font());
  const int height = LineHeight();
  const qreal cell = cells_->cell();
  const int textLeft = TextLeft();
  if (!folded_.isEmpty()) {
    painter.setPen(colors.number);
    painter.drawText(QPointF(kPadding, 1 + cells_->metrics().ascent()), folded_);
    return;
  }
  const std::size_t wrap = WrapColumns();
  const std::size_t total = TotalLines();
  const auto top = static_cast<std::size_t>(TopLine());
  for (std::size_t line = top; line < total; ++line) {
    const int y = static_cast<int>(line - top) * height;
    // Only lines within the rectangle being painted are laid out and drawn.
    if (y > event->rect().bottom()) break;
    if (y + height <= event->rect().top()) continue;
    const Wrapped wrapped = WrappedAt(line);
    const Side& shown = sides_[static_cast<std::size_t>(wrapped.side)];
    const qreal baseline = y + 1 + cells_->metrics().ascent();
    if (wrapped.index == 0) {
      painter.setPen(colors.number);
      painter.drawText(QPointF(kPadding, baseline), shown.label);
    }
    if (!shown.present) {
      painter.setPen(colors.number);
      painter.drawText(QPointF(textLeft, baseline), kNoLine);
      continue;
    }
    const std::size_t first = wrapped.index * wrap;
    const LineLayout layout =
        LayOutLine(*shown.line, shown.changed, shown.found, *cells_, first, first + wrap, wrap);
    for (const Piece& piece : layout.pieces) {
      // A character that began on the line above was drawn there whole.
      if (piece.column < first) continue;
      DrawPiece(painter, piece, textLeft + static_cast<qreal>(piece.column - first) * cell, y,
                height, *cells_, colors);
    }
    if (selectedSide_ == wrapped.side) {
      // The selection is clipped to this wrapped line: with 54 columns and a selection of columns
      // 50 to 60, the first line fills 50 to 54 and the second 0 to 6 cells.
      const std::size_t begin = std::max(std::min(anchor_.column, caret_.column), first);
      const std::size_t end = std::min(std::max(anchor_.column, caret_.column), first + wrap);
      if (begin < end)
        painter.fillRect(QRectF(textLeft + static_cast<qreal>(begin - first) * cell, y,
                                static_cast<qreal>(end - begin) * cell, height),
                         colors.selection);
    }
  }
}

void DetailPane::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBar();
}

void DetailPane::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // The cell metrics, and from them the wrap and the scroll range, follow the new font.
    cells_ = std::make_unique<CellFont>(font());
    UpdateScrollBar();
    viewport()->update();
  }
}

// Nothing is moved by pixels; painting reads TopLine, so a repaint is enough.
void DetailPane::scrollContentsBy(int, int) { viewport()->update(); }

bool DetailPane::event(QEvent* event) {
  // With text selected, Copy copies it rather than the window's rows.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepting the override sends the key to keyPressEvent instead of firing an application
    // shortcut.
    if (key->matches(QKeySequence::Copy) && selectedSide_ >= 0 && anchor_ != caret_) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void DetailPane::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy) && selectedSide_ >= 0) {
    QGuiApplication::clipboard()->setText(SelectedText());
    event->accept();
    return;
  }
  QScrollBar* bar = verticalScrollBar();
  // Ctrl+Home and Ctrl+End jump to the top and the bottom; other keys get the scroll area's
  // handling.
  if (event->key() == Qt::Key_Home && event->modifiers() == Qt::ControlModifier) {
    bar->setValue(0);
  } else if (event->key() == Qt::Key_End && event->modifiers() == Qt::ControlModifier) {
    bar->setValue(bar->maximum());
  } else {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void DetailPane::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  int side = 0;
  LinePlace place;
  // A click outside any text clears the selection. A shift-click on the selected side moves only
  // the caret. Any other click starts an empty selection there.
  if (!CaretAt(event->position().toPoint(), side, place)) {
    selectedSide_ = -1;
  } else if ((event->modifiers() & Qt::ShiftModifier) != 0 && side == selectedSide_) {
    caret_ = place;
  } else {
    selectedSide_ = side;
    anchor_ = caret_ = place;
  }
  viewport()->update();
}

void DetailPane::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) == 0 || selectedSide_ < 0) return;
  QPoint point = event->position().toPoint();
  // Dragging past the top or the bottom edge scrolls on by a line.
  QScrollBar* bar = verticalScrollBar();
  if (point.y() < 0) {
    bar->setValue(bar->value() - 1);
    // The point is brought back inside the pane so CaretAt finds the edge line.
    point.setY(0);
  } else if (point.y() >= viewport()->height()) {
    bar->setValue(bar->value() + 1);
    point.setY(viewport()->height() - 1);
  }
  int side = 0;
  LinePlace place;
  if (!CaretAt(point, side, place)) return;
  // A selection stays within its side: past it, it reaches the line's end.
  const std::shared_ptr<LineColumns>& line = sides_[static_cast<std::size_t>(selectedSide_)].line;
  if (side < selectedSide_) place = {};
  if (side > selectedSide_) place = line->PlaceAtByte(line->text().size());
  caret_ = place;
  viewport()->update();
}

void DetailPane::mouseDoubleClickEvent(QMouseEvent* event) {
  int side = 0;
  LinePlace place;
  // Other buttons, and double clicks outside any text, get the scroll area's handling.
  if (event->button() != Qt::LeftButton || !CaretAt(event->position().toPoint(), side, place))
    return QAbstractScrollArea::mouseDoubleClickEvent(event);
  // A double click selects the side's whole line.
  const std::shared_ptr<LineColumns>& line = sides_[static_cast<std::size_t>(side)].line;
  Select(side, 0, line->text().size());
}
