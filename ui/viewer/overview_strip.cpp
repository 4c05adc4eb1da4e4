/*
 * Draws a strip that maps every shown item of the attached RowView onto its own height and colours
 * pixels by the marks of difference rows. Bin fills a per-pixel table, and paintEvent reuses it
 * until Refresh or a resize clears binned_. The frame around the items on screen and the bar for
 * the current item are drawn fresh on each paint from the view's scroll state. A press or a
 * left-button drag turns the pixel back into an item through ItemOfPixel and moves the view's
 * current row there.
 */
#include "ui/viewer/overview_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "ui/viewer/row_view.h"

namespace {

// How much a mark counts when several share a pixel.
int Strength(RowMark mark) {
  // Marks not listed score 0, which still beats the -1 an empty pixel holds in Bin, so any mark
  // colours a blank pixel.
  switch (mark) {
    case RowMark::Modified:
      return 3;
    case RowMark::OnlyA:
    case RowMark::OnlyB:
      return 2;
    default:
      return 0;
  }
}

constexpr int kMargin = 2;  // above and below, where no item is drawn

}  // namespace

OverviewStrip::OverviewStrip(RowView* view, QWidget* parent) : QWidget(parent), view_(view) {
  setObjectName("pic_Overview");
  setFixedWidth(16);
  setCursor(Qt::PointingHandCursor);
  setToolTip("差分の位置 (クリックでその位置へ移動)");
  // Scrolling, a new range or a new current item moves only the frame and the bar, so these
  // repaint without clearing binned_.
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
  connect(view_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { update(); });
  connect(view_, &RowView::currentChanged, this, [this] { update(); });
}

void OverviewStrip::Refresh() {
  binned_ = false;
  update();
}

// Example: height 104 gives a span of 100; with 1000 items, item 250 lands on pixel 2 + 25 = 27.
// The max(1, …) keeps the division defined when nothing is shown.
int OverviewStrip::PixelOf(std::size_t item) const {
  const std::size_t items = std::max<std::size_t>(1, view_->Shown().size());
  const int span = std::max(1, height() - 2 * kMargin);
  return kMargin + static_cast<int>(static_cast<double>(item) * span / static_cast<double>(items));
}

// The inverse of PixelOf: pixel 27 with the numbers there gives (27 - 2) * 1000 / 100 = item 250.
// The clamp sends clicks in the margins to the first or the last item.
std::size_t OverviewStrip::ItemOfPixel(int y) const {
  const std::size_t items = view_->Shown().size();
  const int span = std::max(1, height() - 2 * kMargin);
  const double at = std::clamp(y - kMargin, 0, span - 1);
  return std::min(items - 1, static_cast<std::size_t>(at * static_cast<double>(items) / span));
}

void OverviewStrip::Bin() {
  // The table has one entry per pixel of the current height, so a resize must bin again, which
  // resizeEvent arranges.
  pixels_.assign(static_cast<std::size_t>(std::max(0, height())), 0);
  binned_ = true;
  const ResultList& rows = view_->Rows();
  const DiffBlocks& blocks = view_->Blocks();
  const ShownRows& shown = view_->Shown();
  if (shown.empty()) return;
  // Only the rows of differences are visited: the same rows leave a pixel
  // as it is.
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    // A block's rows always lie in a plain span of the map, so they are consecutive items and the
    // item can step on with the row.
    std::size_t item = shown.ItemOf(blocks[b].begin);
    for (std::size_t row = blocks[b].begin; row < blocks[b].end; ++row, ++item) {
      const int strength = Strength(rows.mark(row));
      // An item takes at least one pixel, and all of its own when there are
      // fewer items than pixels.
      const int top = std::clamp(PixelOf(item), 0, height() - 1);
      // The bottom is kept at least one past the top so that each item colours a pixel, even where
      // many items share one.
      const int bottom = std::clamp(PixelOf(item + 1), top + 1, height());
      for (int y = top; y < bottom; ++y) {
        std::uint8_t& pixel = pixels_[static_cast<std::size_t>(y)];
        // A stored value is 1 + the mark, so it is decoded by taking one off.
        const int held = pixel == 0 ? -1 : Strength(static_cast<RowMark>(pixel - 1));
        // Strictly greater, so on a tie the mark seen first keeps the pixel.
        if (strength > held)
          pixel = static_cast<std::uint8_t>(1 + static_cast<int>(rows.mark(row)));
      }
    }
  }
}

void OverviewStrip::paintEvent(QPaintEvent*) {
  // Binning waits for the first paint after Refresh or a resize, when height() is settled.
  if (!binned_) Bin();
  QPainter painter(this);
  const ViewerColors& colors = view_->Colors();
  painter.fillRect(rect(), palette().color(QPalette::Base));
  painter.setPen(colors.rule);
  painter.drawLine(0, 0, 0, height());
  for (std::size_t y = 0; y < pixels_.size(); ++y) {
    if (pixels_[y] == 0) continue;
    const QColor& color = MarkColor(colors, static_cast<RowMark>(pixels_[y] - 1));
    painter.fillRect(QRect(2, static_cast<int>(y), width() - 3, 1), color);
  }
  const std::size_t items = view_->Shown().size();
  if (items == 0) return;
  // The rows on screen, shaded, unless they are all of them.
  const std::size_t first = view_->FirstVisibleItem();
  const std::size_t end = std::min(items, first + view_->VisibleItems());
  // The frame is drawn only when part of the items lies off screen.
  if (first > 0 || end < items) {
    const int top = PixelOf(first);
    // At least 4 pixels high, so the frame stays visible when many items share each pixel.
    const int bottom = std::max(top + 4, PixelOf(end));
    QColor shade = colors.text;
    shade.setAlpha(40);
    painter.fillRect(QRect(1, top, width() - 1, bottom - top), shade);
    shade.setAlpha(120);
    painter.setPen(shade);
    painter.drawRect(QRect(1, top, width() - 2, bottom - top - 1));
  }
  // The current item, a short bar across.
  if (const std::optional<std::size_t> current = view_->CurrentItem())
    painter.fillRect(QRect(1, PixelOf(*current), width() - 1, 2), colors.current);
}

void OverviewStrip::resizeEvent(QResizeEvent*) { binned_ = false; }

void OverviewStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) JumpTo(event->position().toPoint().y());
}

void OverviewStrip::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) != 0) JumpTo(event->position().toPoint().y());
}

void OverviewStrip::JumpTo(int y) {
  const ShownRows& shown = view_->Shown();
  if (shown.empty()) return;
  std::size_t item = ItemOfPixel(y);
  // A difference within the pixel's items wins over the row that starts it.
  const std::size_t end = std::min(shown.size(), ItemOfPixel(y + 1) + 1);
  const ShownRows::Item first = shown[item];
  // A plain item inside a block takes that block; otherwise the next block after its row is tried.
  // It replaces the clicked item only if its first item falls in the pixel's range.
  if (const std::optional<std::size_t> block = first.folded == 0 && view_->Blocks().At(first.row)
                                                   ? view_->Blocks().At(first.row)
                                                   : view_->Blocks().Next(first.row)) {
    const std::size_t blockItem = shown.ItemOf(view_->Blocks()[*block].begin);
    if (blockItem >= item && blockItem < end) item = blockItem;
  }
  // A folded item's row is its first row, which SetCurrentRow maps back to the same folded item.
  view_->SetCurrentRow(shown[item].row);
}
