// The same rows a changes-only report holds back until it knows whether a
// change follows them: rows that follow one another, let go oldest first,
// in little more memory than their texts. Each row is a record of 24 bytes
// (its line numbers and text lengths; its own number follows from the
// oldest's), and its texts lie back to back with those of the rows around
// it in blocks that are used again once their rows are gone. The two texts
// of a row are held once when they are equal, as those of a same row nearly
// always are.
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

  // Adds a copy of row `number`, marked same, after the others: the row
  // after the newest held one, if any.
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
  // lengthB when the B text was held once, as the A text.
  static constexpr std::size_t kTextBIsA = ~std::size_t{0};
  struct Record {
    std::size_t lengthA, lengthB;
    std::uint32_t numberA, numberB;
    std::size_t Bytes() const { return lengthB == kTextBIsA ? lengthA : lengthA + lengthB; }
  };
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t used = 0;
  };

  // A block with room for `bytes`: the spare one when it is large enough.
  Block NewBlock(std::size_t bytes);

  std::uint64_t oldestNumber_ = 0;
  std::deque<Record> records_;
  // The texts of the records, in their order, from blocks_.front() at
  // oldestAt_ on; no row's texts are split between blocks. Empty when no
  // row is held.
  std::deque<Block> blocks_;
  std::size_t oldestAt_ = 0;
  Block spare_;  // the last block emptied, kept for the next
};
