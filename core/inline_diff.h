// The characters that differ between the two texts of a changed row, for
// every display that highlights them (the viewer window, the reports).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Bytes [begin, end) of a line's text.
struct ByteRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const ByteRange&) const = default;
};

// Where two line texts differ, in each text's own bytes: the ranges are in
// order, none empty, none touching the next, and each begins and ends at a
// character (inline_diff_chars.h). Bytes outside them are characters the two
// texts share, in the same order.
struct InlineDiff {
  std::vector<ByteRange> a;
  std::vector<ByteRange> b;
  // The part between the common start and end was too long, or its changes
  // too many, to be compared character by character: it counts as changed
  // whole.
  bool coarse = false;
  bool operator==(const InlineDiff&) const = default;
};

// Past this many characters on either side, after the characters both texts
// begin and end with, the part between counts as changed whole.
inline constexpr std::size_t kInlineDiffMaxChars = 4000;

// The differences of a and b character by character (a shortest edit script,
// Myers' algorithm, then tidied so that a few characters that happen to match
// amid longer changes do not split them). utf8: the texts are the working
// form, where characters that compare equal as lines do (FoldEquivalents) are
// equal here too; else CP932 bytes.
InlineDiff DiffLineChars(std::string_view a, std::string_view b, bool utf8);
