// The differences of a comparison as the viewer walks them: each difference
// is a block of consecutive rows that are not the same, and the rows are
// counted by mark.
//
// Next and previous stop at the ends rather than wrap: pressed at the last
// difference, "next" finds nothing and the view stays where it is, so that a
// user walking the differences knows when they have seen them all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/records.h"

class DiffBlocks {
 public:
  // Rows [begin, end), every one of them not the same.
  struct Block {
    std::uint32_t begin;
    std::uint32_t end;
  };

  DiffBlocks() = default;
  // The first `limit` rows of rows (the viewer shows at most 2^32 - 1).
  explicit DiffBlocks(const ResultList& rows, std::size_t limit = UINT32_MAX);

  std::size_t size() const { return blocks_.size(); }
  bool empty() const { return blocks_.empty(); }
  const Block& operator[](std::size_t i) const { return blocks_[i]; }
  // How many rows carry the mark.
  std::size_t Count(RowMark mark) const { return counts_[static_cast<std::size_t>(mark)]; }

  // The first difference that begins after row.
  std::optional<std::size_t> Next(std::size_t row) const;
  // The last difference that ends at or before row: from inside a difference,
  // the one before it.
  std::optional<std::size_t> Previous(std::size_t row) const;
  // The difference that holds row.
  std::optional<std::size_t> At(std::size_t row) const;

 private:
  std::vector<Block> blocks_;
  std::array<std::size_t, 5> counts_{};
};
