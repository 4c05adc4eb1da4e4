// Copies of result rows, held in the order they came and let go oldest
// first, in little more memory than their texts: each row is a small record
// of its numbers and text lengths, and its texts lie back to back with those
// of the rows around it in blocks that are used again once their rows are
// gone. The two texts of a row are held once when they are equal, as those of
// a same row nearly always are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "core/records.h"

class HeldRows {
 public:
  struct Held {
    std::uint64_t number;
    ResultRow row;
  };

  bool empty() const { return records_.empty(); }
  std::size_t size() const { return records_.size(); }

  // Adds a copy of row `number` after the others.
  void Push(std::uint64_t number, const ResultRow& row);
  // The oldest row; its texts stay valid until the next Push or Clear.
  Held Oldest() const;
  // Lets the oldest row go.
  void PopOldest();
  void Clear();

  // The size of a block of texts; a row whose texts are longer gets a block
  // of their size.
  static constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

 private:
  struct Record {
    std::uint64_t number;
    std::size_t lengthA, lengthB;
    std::uint32_t numberA, numberB;
    RowMark mark;
    bool textBIsA;  // the B text was held once, as the A text
    std::size_t Bytes() const { return textBIsA ? lengthA : lengthA + lengthB; }
  };
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t used = 0;
  };

  // A block with room for `bytes`: the spare one when it is large enough.
  Block NewBlock(std::size_t bytes);

  std::deque<Record> records_;
  // The texts of the records, in their order, from blocks_.front() at
  // oldestAt_ on; no row's texts are split between blocks. Empty when no
  // row is held.
  std::deque<Block> blocks_;
  std::size_t oldestAt_ = 0;
  Block spare_;  // the last block emptied, kept for the next
};
