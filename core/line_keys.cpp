#include "core/line_keys.h"

#include <stdexcept>

#include "core/line_list.h"

LineKeys::LineKeys(bool utf8) : utf8_(utf8), slots_(std::size_t{1} << bits_) {}

std::size_t LineKeys::SlotOf(std::uint32_t hash) const {
  // The line hashes are not spread evenly over their bits: Fibonacci hashing
  // spreads them over the table.
  return static_cast<std::size_t>((std::uint64_t{hash} * 0x9E3779B97F4A7C15ULL) >> (64 - bits_));
}

std::uint32_t LineKeys::KeyOf(std::string_view text, std::uint32_t hash) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t s = SlotOf(hash);
  for (;; s = (s + 1) & mask) {
    const Slot slot = slots_[s];
    if (slot.keyPlusOne == 0) break;
    if (slot.hash == hash && SameLineText(texts_[slot.keyPlusOne - 1], text, utf8_))
      return slot.keyPlusOne - 1;
  }
  if (texts_.size() >= UINT32_MAX - 1) throw std::length_error("too many different lines");
  const auto key = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(text);
  slots_[s] = Slot{hash, key + 1};
  if (2 * texts_.size() > slots_.size()) Grow();
  return key;
}

void LineKeys::Grow() {
  std::vector<Slot> old(std::size_t{1} << ++bits_);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot slot : old) {
    if (slot.keyPlusOne == 0) continue;
    std::size_t s = SlotOf(slot.hash);
    while (slots_[s].keyPlusOne != 0) s = (s + 1) & mask;
    slots_[s] = slot;
  }
}

std::uint64_t LineKeys::BytesFor(std::uint64_t lines) {
  // At most four slots a line while the table grows (the old and the new
  // table), and a text's view.
  return lines * (4 * sizeof(Slot) + sizeof(std::string_view));
}
