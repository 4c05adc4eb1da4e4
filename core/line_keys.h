// Lines as whole numbers: two lines get the same key exactly when the
// matchers take them for the same line (the same hash, then SameLineText),
// so that an alignment can compare numbers only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/line_list.h"
#include "platform/large_block.h"

class LineKeys {
 public:
  // utf8: the lines are the UTF-8 working form; lines: about how many lines
  // are to come, so that the table is made once.
  LineKeys(bool utf8, std::size_t lines);

  // The key of a line with hash `hash` (line_list.h): the key of the first
  // line given that is the same line, or the next unused key, counted from
  // 0. `line` names the line to the caller, and textOf(line) gives back its
  // text, read only when a line of the same hash has come before: only the
  // first line of each key is kept, by that name. Throws std::length_error
  // past 2^32 - 1 different lines.
  template <class TextOf>
  std::uint32_t KeyOf(std::uint32_t hash, std::uint64_t line, const TextOf& textOf) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = SlotOf(hash);
    for (;; s = (s + 1) & mask) {
      const Slot slot = slots_[s];
      if (slot.keyPlusOne == 0) break;
      if (slot.hash == hash &&
          SameLineText(textOf(firstLines_[slot.keyPlusOne - 1]), textOf(line), utf8_))
        return slot.keyPlusOne - 1;
    }
    if (firstLines_.size() >= UINT32_MAX - 1) throw std::length_error("too many different lines");
    const auto key = static_cast<std::uint32_t>(firstLines_.size());
    firstLines_.push_back(line);
    slots_[s] = Slot{hash, key + 1};
    if (4 * firstLines_.size() > 3 * slots_.size()) Grow();
    return key;
  }

  // Asks the processor to fetch the slot where a line of hash `hash` is
  // looked for, some lines before it is: the table is far larger than the
  // caches, and a walk over the lines would otherwise wait on every slot.
  void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&slots_[SlotOf(hash)]); }

  // The bytes the table takes for `lines` lines, at most.
  static std::uint64_t BytesFor(std::uint64_t lines);

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t keyPlusOne;  // 0: the slot is free
  };
  std::size_t SlotOf(std::uint32_t hash) const {
    // The line hashes are not spread evenly over their bits: Fibonacci
    // hashing spreads them over the table.
    return static_cast<std::size_t>((std::uint64_t{hash} * 0x9E3779B97F4A7C15ULL) >>
                                    (64 - bits_));
  }
  void Grow();

  bool utf8_;
  int bits_;
  template <class T>
  using Array = std::vector<T, BlockAllocator<T>>;
  Array<Slot> slots_;  // 2^bits_ of them, at most three quarters in use
  Array<std::uint64_t> firstLines_;  // the first line of each key
};
