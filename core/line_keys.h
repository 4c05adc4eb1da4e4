// Lines as whole numbers: two lines get the same key exactly when the
// matchers take them for the same line (the same hash, then SameLineText),
// so that an alignment can compare numbers only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class LineKeys {
 public:
  // utf8: the lines are the UTF-8 working form.
  explicit LineKeys(bool utf8);

  // The key of a line with hash `hash` (line_list.h): the key of the first
  // line given that is the same line, or the next unused key, counted from
  // 0. The text is kept as a view, so it must outlive this table. Throws
  // std::length_error past 2^32 - 1 different lines.
  std::uint32_t KeyOf(std::string_view text, std::uint32_t hash);

  // How many different lines have been given.
  std::size_t size() const { return texts_.size(); }

  // The bytes the table takes for `lines` different lines, at most.
  static std::uint64_t BytesFor(std::uint64_t lines);

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t keyPlusOne;  // 0: the slot is free
  };
  std::size_t SlotOf(std::uint32_t hash) const;
  void Grow();

  bool utf8_;
  int bits_ = 10;
  std::vector<Slot> slots_;  // 2^bits_ of them, at most half in use
  std::vector<std::string_view> texts_;  // the first line of each key
};
