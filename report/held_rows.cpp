#include "report/held_rows.h"

#include <algorithm>
#include <cstring>

void HeldRows::Push(std::uint64_t number, const ResultRow& row) {
  if (records_.empty()) oldestNumber_ = number;
  const bool textBIsA = row.TextB == row.TextA;
  const Record record{row.TextA.size(), textBIsA ? kTextBIsA : row.TextB.size(), row.NumberA,
                      row.NumberB};
  const std::size_t bytes = record.Bytes();
  if (blocks_.empty() || blocks_.back().size - blocks_.back().used < bytes)
    blocks_.push_back(NewBlock(bytes));
  Block& block = blocks_.back();
  char* at = block.bytes.get() + block.used;
  if (!row.TextA.empty()) std::memcpy(at, row.TextA.data(), row.TextA.size());
  if (!textBIsA && !row.TextB.empty())
    std::memcpy(at + row.TextA.size(), row.TextB.data(), row.TextB.size());
  block.used += bytes;
  records_.push_back(record);
}

HeldRows::Held HeldRows::Oldest() const {
  const Record& record = records_.front();
  const char* textA = blocks_.front().bytes.get() + oldestAt_;
  const bool textBIsA = record.lengthB == kTextBIsA;
  const std::string_view a(textA, record.lengthA);
  const std::string_view b = textBIsA ? a : std::string_view(textA + record.lengthA, record.lengthB);
  return {oldestNumber_, ResultRow{a, RowMark::Same, b, record.numberA, record.numberB}};
}

void HeldRows::PopOldest() {
  oldestAt_ += records_.front().Bytes();
  records_.pop_front();
  ++oldestNumber_;
  if (records_.empty()) {
    // Nothing is held: the next row starts a block, the newest kept for it.
    spare_ = std::move(blocks_.back());
    blocks_.clear();
    oldestAt_ = 0;
    return;
  }
  // The next row's texts begin in the next block once this one is used up
  // (a row without texts may sit at its end: it is read as well from the
  // next block's start).
  while (oldestAt_ == blocks_.front().used && blocks_.size() > 1) {
    spare_ = std::move(blocks_.front());
    blocks_.pop_front();
    oldestAt_ = 0;
  }
}

void HeldRows::Clear() {
  records_.clear();
  blocks_.clear();
  spare_ = Block{};
  oldestAt_ = 0;
}

HeldRows::Block HeldRows::NewBlock(std::size_t bytes) {
  if (spare_.size >= bytes) {
    Block block = std::move(spare_);
    spare_ = Block{};
    block.used = 0;
    return block;
  }
  Block block;
  block.size = std::max(bytes, kBlockBytes);
  block.bytes = std::make_unique_for_overwrite<char[]>(block.size);
  return block;
}
