/*
 * Builds the item map from a row count and difference blocks, then answers lookups both ways by
 * binary search over its spans. The factories feed Add only rows that follow straight on from the
 * last ones, so spans stay sorted by item and by row together, which both upper_bound searches
 * need. Add joins a plain span onto a plain one before it, so each unbroken run of visible rows
 * costs one span.
 */
#include "ui/viewer/model/shown_rows.h"

#include <algorithm>

ShownRows ShownRows::All(std::size_t rows) {
  ShownRows shown;
  shown.Add(0, rows, false);
  return shown;
}

ShownRows ShownRows::AroundDifferences(const DiffBlocks& blocks, std::size_t rows,
                                       std::size_t context) {
  ShownRows shown;
  std::size_t next = 0;  // the first row not yet placed
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // The subtraction is guarded so that a block near the top starts at row 0. Example: block [10,
    // 12) with context 3 in 100 rows gives [7, 15).
    const std::size_t begin = blocks[i].begin > context ? blocks[i].begin - context : 0;
    const std::size_t end = std::min<std::size_t>(blocks[i].end + context, rows);
    if (begin > next) {
      shown.AddLeftOut(next, begin - next);
      next = begin;
    }
    // Widened blocks that overlap fail this test when the one before already placed rows past
    // `end`, so no row is placed twice.
    if (end > next) {
      shown.Add(next, end - next, false);
      next = end;
    }
  }
  if (rows > next) shown.AddLeftOut(next, rows - next);
  return shown;
}

void ShownRows::AddLeftOut(std::size_t row, std::size_t count) {
  // Folding a single row would save nothing.
  Add(row, count, count > 1);
}

void ShownRows::Add(std::size_t row, std::size_t count, bool folded) {
  if (count == 0) return;
  // Joining is right only because every caller adds rows that follow on from the last span's rows.
  if (!folded && !spans_.empty() && spans_.back().folded == 0) {
    spans_.back().count += static_cast<std::uint32_t>(count);
  } else {
    spans_.push_back({static_cast<std::uint32_t>(items_), static_cast<std::uint32_t>(row),
                      static_cast<std::uint32_t>(count), folded ? 1u : 0u});
  }
  // A folded span adds one item whatever its count, so items_ counts items, not rows.
  items_ += folded ? 1 : count;
}

ShownRows::Item ShownRows::operator[](std::size_t item) const {
  const auto it = std::upper_bound(spans_.begin(), spans_.end(), item,
                                   [](std::size_t i, const Span& s) { return i < s.item; });
  // The first span starts at item 0, so for any item below size() the search lands past it and it
  // - 1 is valid.
  const Span& span = *(it - 1);
  if (span.folded != 0) return {span.row, span.count};
  return {span.row + (item - span.item), 0};
}

std::size_t ShownRows::ItemOf(std::size_t row) const {
  if (spans_.empty()) return 0;
  const auto it = std::upper_bound(spans_.begin(), spans_.end(), row,
                                   [](std::size_t r, const Span& s) { return r < s.row; });
  // A row past the last span's rows clamps to that span's last item through the min below.
  const Span& span = *(it == spans_.begin() ? it : it - 1);
  if (span.folded != 0) return span.item;
  // Example: a plain span at item 5, row 20, count 4 maps row 22 to item 7.
  return span.item + std::min<std::size_t>(row - span.row, span.count - 1);
}
