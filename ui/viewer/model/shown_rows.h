// Which rows the viewer shows, in order, as items: every row, or with the
// context switch on only the differences and a few rows around each, every
// stretch of rows left out standing as one folded item. The rows are kept as
// spans, so that the map costs memory by the number of stretches, not rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/viewer/model/diff_blocks.h"

class ShownRows {
 public:
  // One item: the row it shows, or with `folded` > 0 the first of the
  // `folded` rows it stands for.
  struct Item {
    std::size_t row = 0;
    std::size_t folded = 0;
    bool operator==(const Item&) const = default;
  };

  ShownRows() = default;
  // Rows 0 .. rows - 1, each an item.
  static ShownRows All(std::size_t rows);
  // The rows of each difference and `context` rows before and after it;
  // every other stretch of two rows or more folded.
  static ShownRows AroundDifferences(const DiffBlocks& blocks, std::size_t rows,
                                     std::size_t context);

  std::size_t size() const { return items_; }
  bool empty() const { return items_ == 0; }
  Item operator[](std::size_t item) const;
  // The item that shows row, or the folded item that holds it.
  std::size_t ItemOf(std::size_t row) const;

 private:
  // Items [item, item + count) show rows [row, row + count); a folded span
  // is one item for `count` rows.
  struct Span {
    std::uint32_t item;
    std::uint32_t row;
    std::uint32_t count;
    std::uint32_t folded;  // 0 or 1
  };
  void Add(std::size_t row, std::size_t count, bool folded);
  void AddLeftOut(std::size_t row, std::size_t count);

  std::vector<Span> spans_;
  std::size_t items_ = 0;
};
