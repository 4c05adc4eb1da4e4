/*
 * Scans the first `limit` rows once, counting each mark and merging consecutive rows that are not
 * Same into half-open blocks. The blocks come out in row order and do not overlap, so both their
 * begins and their ends increase. This lets Next, Previous and At find a block by binary search on
 * either.
 */
#include "ui/viewer/model/diff_blocks.h"

#include <algorithm>

DiffBlocks::DiffBlocks(const ResultList& rows, std::size_t limit) {
  const std::size_t n = std::min(rows.size(), limit);
  for (std::size_t i = 0; i < n; ++i) {
    const RowMark mark = rows.mark(i);
    ++counts_[static_cast<std::size_t>(mark)];
    if (mark == RowMark::Same) continue;
    // A row right after the last block extends it, e.g. rows 3, 4 and 5 become the block [3, 6).
    if (!blocks_.empty() && blocks_.back().end == i)
      ++blocks_.back().end;
    else
      blocks_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
  }
  blocks_.shrink_to_fit();
}

std::optional<std::size_t> DiffBlocks::Next(std::size_t row) const {
  // Finds the first block whose begin exceeds row: with blocks [3,6) and [9,10), row 3 gives index
  // 1.
  const auto it = std::upper_bound(blocks_.begin(), blocks_.end(), row,
                                   [](std::size_t r, const Block& b) { return r < b.begin; });
  if (it == blocks_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - blocks_.begin());
}

std::optional<std::size_t> DiffBlocks::Previous(std::size_t row) const {
  // The blocks that end at or before row come first.
  const auto it = std::upper_bound(blocks_.begin(), blocks_.end(), row,
                                   [](std::size_t r, const Block& b) { return r < b.end; });
  // it is the first block ending after row, e.g. [3,6) for row 4, which is at the start, so there
  // is no answer. Row 6 gives block 0.
  if (it == blocks_.begin()) return std::nullopt;
  return static_cast<std::size_t>(it - blocks_.begin()) - 1;
}

std::optional<std::size_t> DiffBlocks::At(std::size_t row) const {
  const auto it = std::upper_bound(blocks_.begin(), blocks_.end(), row,
                                   [](std::size_t r, const Block& b) { return r < b.end; });
  // The first block ending after row holds it only if it begins at or before it. Row 7 finds
  // [9,10) and gets no answer.
  if (it == blocks_.end() || it->begin > row) return std::nullopt;
  return static_cast<std::size_t>(it - blocks_.begin());
}
