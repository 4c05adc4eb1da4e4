/*
 * Holds a file's line batches as a feed delivers them, answers lookups of a line by its number,
 * and then acts as a feed itself. HoldUpTo records the number of each batch's first line in
 * firsts_, so Find can binary-search them. Next hands the held batches out front first, dropping
 * their start numbers, and then passes through to the underlying feed.
 */
#include "core/held_lines.h"

#include <algorithm>

#include "core/line_list.h"

HeldLines::~HeldLines() {
  // Every batch still held goes back to the feed for reuse.
  for (std::unique_ptr<LineBatch>& batch : batches_) feed_.Recycle(std::move(batch));
}

bool HeldLines::HoldUpTo(Index limit, std::uint64_t& bytes, std::uint64_t budget) {
  while (count_ < limit && !ended_) {
    std::unique_ptr<LineBatch> batch = feed_.Next();
    if (!batch) {
      ended_ = true;
      break;
    }
    ended_ = batch->last;
    // Capacities rather than sizes are counted, so the budget reflects the memory reserved.
    bytes += batch->text.capacity() + batch->ends.capacity() * sizeof(std::size_t) +
             batch->hashes.capacity() * sizeof(std::uint32_t) +
             batch->numbers.capacity() * sizeof(std::uint64_t) + sizeof(LineBatch);
    // Lines count from 1: batches of 3 and 2 lines give firsts 1 and 4.
    firsts_.push_back(count_ + 1);
    count_ += static_cast<Index>(batch->size());
    batches_.push_back(std::move(batch));
    // The batch that passes the budget stays held and counted.
    if (bytes > budget) return false;
  }
  return true;
}

std::pair<const LineBatch*, std::size_t> HeldLines::Find(Index i) const {
  if (i < 1 || i > count_) return {nullptr, 0};
  // The last batch that begins at or before i (an empty batch begins where
  // the next one does, and is passed over).
  const auto after = std::upper_bound(firsts_.begin(), firsts_.end(), i);
  // With firsts {1, 4} and i = 5, upper_bound lands at the end, so k = 1 and the offset is 1.
  const auto k = static_cast<std::size_t>(after - firsts_.begin()) - 1;
  return {batches_[k].get(), static_cast<std::size_t>(i - firsts_[k])};
}

std::string_view HeldLines::Text(Index i) const {
  const auto [batch, k] = Find(i);
  return batch ? batch->line(k) : std::string_view();
}

std::uint32_t HeldLines::Hash(Index i) const {
  const auto [batch, k] = Find(i);
  return batch ? batch->hashes[k] : kEmptyLineHash;
}

std::uint64_t HeldLines::Number(Index i) const {
  const auto [batch, k] = Find(i);
  return batch ? batch->numbers[k] : 0;
}

std::unique_ptr<LineBatch> HeldLines::Next() {
  // Once the held batches are gone, ended_ means the feed already gave its last batch.
  if (batches_.empty()) return ended_ ? nullptr : feed_.Next();
  std::unique_ptr<LineBatch> batch = std::move(batches_.front());
  batches_.pop_front();
  firsts_.erase(firsts_.begin());
  return batch;
}
