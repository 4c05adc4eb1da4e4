#include "core/line_keys.h"

LineKeys::LineKeys(bool utf8, std::size_t lines) : utf8_(utf8), bits_(10) {
  // Room for every line to be a line of its own without growing.
  while ((std::size_t{3} << bits_) / 4 < lines + 1) ++bits_;
  slots_.resize(std::size_t{1} << bits_);
  firstLines_.reserve(lines);
}

void LineKeys::Grow() {
  Array<Slot> old(std::size_t{1} << ++bits_);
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
  // Up to 8/3 slots a line, and the name of each key's first line.
  return lines * (8 * sizeof(Slot) / 3 + 1 + sizeof(std::uint64_t));
}
