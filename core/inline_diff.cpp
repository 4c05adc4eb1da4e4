#include "core/inline_diff.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/inline_diff_chars.h"
#include "platform/text_encoding.h"

namespace {

// The search for the shortest edit script gives up past this much work (the
// diagonals it walks, times the length of the texts), so that no line costs
// more than a few milliseconds: what is left counts as changed whole.
constexpr std::size_t kWorkLimit = 4'000'000;

// One character of a text and what it is compared by.
struct Char {
  std::size_t begin;
  std::size_t end;
  // The code point of a character of one unit, folded where lines fold it;
  // kInvalidKey plus the byte(s) of bytes that are not valid; for a character
  // of several units, a hash of them with kManyKey set.
  std::uint64_t key;
};

constexpr std::uint64_t kInvalidKey = std::uint64_t{1} << 40;
constexpr std::uint64_t kManyKey = std::uint64_t{1} << 63;

// The characters of text[from, to), both ends at characters.
class CharText {
 public:
  CharText(std::string_view text, std::size_t from, std::size_t to, bool utf8)
      : text_(text), utf8_(utf8) {
    fold_ = utf8 && HasFoldable(text.substr(from, to - from));
    for (std::size_t pos = from; pos < to;) {
      const std::size_t end = CharEnd(text, pos, utf8);
      chars_.push_back({pos, end, KeyOf(pos, end)});
      pos = end;
    }
  }

  std::size_t size() const { return chars_.size(); }
  const Char& operator[](std::size_t i) const { return chars_[i]; }
  std::string_view Bytes(std::size_t i) const {
    return text_.substr(chars_[i].begin, chars_[i].end - chars_[i].begin);
  }
  bool utf8() const { return utf8_; }

 private:
  std::uint64_t UnitKey(const LineUnit& unit) const {
    if (unit.invalid())
      return kInvalidKey | std::uint64_t{unit.invalidBytes[0]} << 8 | unit.invalidBytes[1];
    if (!fold_ || unit.code < 0x80) return unit.code;
    const std::string folded = FoldEquivalents(text_.substr(unit.begin, unit.length));
    char32_t code = unit.code;
    Utf8SequenceAt(folded, 0, code);
    return code;
  }

  std::uint64_t KeyOf(std::size_t begin, std::size_t end) const {
    const LineUnit first = LineUnitAt(text_, begin, utf8_);
    const std::uint64_t key = UnitKey(first);
    if (begin + first.length == end) return key;
    std::uint64_t hash = 0xcbf29ce484222325 ^ key;  // FNV-1a over the unit keys
    for (std::size_t pos = begin + first.length; pos < end;) {
      const LineUnit unit = LineUnitAt(text_, pos, utf8_);
      hash = (hash ^ UnitKey(unit)) * 0x100000001b3;
      pos += unit.length;
    }
    return hash | kManyKey;
  }

  std::string_view text_;
  bool utf8_;
  bool fold_ = false;
  std::vector<Char> chars_;
};

bool SameChar(const CharText& a, std::size_t i, const CharText& b, std::size_t j) {
  if (a[i].key != b[j].key) return false;
  if ((a[i].key & kManyKey) == 0) return true;
  const std::string_view x = a.Bytes(i), y = b.Bytes(j);
  return x == y || (a.utf8() && FoldEquivalents(x) == FoldEquivalents(y));
}

// The shortest edit script of a and b by Myers' linear-space refinement: the
// middle snake of the two searches, from the start and from the end, splits
// the texts into two smaller problems. Each character ends up marked as
// changed or kept.
class Differ {
 public:
  Differ(const CharText& a, const CharText& b)
      : a_(a), b_(b), changedA_(a.size(), 0), changedB_(b.size(), 0) {}

  void Run() { Diff(0, a_.size(), 0, b_.size()); }

  bool changedA(std::size_t i) const { return changedA_[i] != 0; }
  bool changedB(std::size_t j) const { return changedB_[j] != 0; }
  // The search gave up somewhere and marked a part changed whole.
  bool gaveUp() const { return gaveUp_; }

 private:
  bool Same(std::size_t i, std::size_t j) const { return SameChar(a_, i, b_, j); }

  void MarkChanged(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    std::fill(changedA_.begin() + static_cast<std::ptrdiff_t>(a0),
              changedA_.begin() + static_cast<std::ptrdiff_t>(a1), 1);
    std::fill(changedB_.begin() + static_cast<std::ptrdiff_t>(b0),
              changedB_.begin() + static_cast<std::ptrdiff_t>(b1), 1);
  }

  void Diff(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    while (a0 < a1 && b0 < b1 && Same(a0, b0)) ++a0, ++b0;
    while (a0 < a1 && b0 < b1 && Same(a1 - 1, b1 - 1)) --a1, --b1;
    if (a0 == a1 || b0 == b1) {
      MarkChanged(a0, a1, b0, b1);
      return;
    }
    std::size_t x = 0, y = 0;
    if (!MiddleSnake(a0, a1, b0, b1, x, y) || (x == 0 && y == 0) ||
        (x == a1 - a0 && y == b1 - b0)) {
      MarkChanged(a0, a1, b0, b1);
      return;
    }
    Diff(a0, a0 + x, b0, b0 + y);
    Diff(a0 + x, a1, b0 + y, b1);
  }

  // Finds a point (x, y) of an optimal path through a[a0, a1) and b[b0, b1),
  // both non-empty and differing in their first and last characters, that
  // splits it into two smaller problems; false when the texts share no
  // character or the search ran past its limit.
  bool MiddleSnake(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1,
                   std::size_t& splitX, std::size_t& splitY) {
    using Index = std::ptrdiff_t;
    const Index n = static_cast<Index>(a1 - a0);
    const Index m = static_cast<Index>(b1 - b0);
    const Index maxD = (n + m + 1) / 2;
    const Index dLimit =
        std::max<Index>(64, static_cast<Index>(kWorkLimit / static_cast<std::size_t>(n + m)));
    const Index offset = maxD;
    const Index width = 2 * maxD + 2;
    forward_.assign(static_cast<std::size_t>(width), -1);
    backward_.assign(static_cast<std::size_t>(width), -1);
    forward_[static_cast<std::size_t>(offset + 1)] = 0;
    backward_[static_cast<std::size_t>(offset + 1)] = 0;
    const Index delta = n - m;
    const bool odd = (delta & 1) != 0;
    auto v1 = [&](Index k) -> Index& { return forward_[static_cast<std::size_t>(offset + k)]; };
    auto v2 = [&](Index k) -> Index& { return backward_[static_cast<std::size_t>(offset + k)]; };
    auto sameAt = [&](Index x, Index y) {
      return Same(a0 + static_cast<std::size_t>(x), b0 + static_cast<std::size_t>(y));
    };
    // The diagonals that ran off the edges are not walked again.
    Index k1start = 0, k1end = 0, k2start = 0, k2end = 0;
    for (Index d = 0; d < maxD; ++d) {
      if (d >= dLimit) {
        gaveUp_ = true;
        return false;
      }
      for (Index k = -d + k1start; k <= d - k1end; k += 2) {
        Index x = (k == -d || (k != d && v1(k - 1) < v1(k + 1))) ? v1(k + 1) : v1(k - 1) + 1;
        Index y = x - k;
        while (x < n && y < m && sameAt(x, y)) ++x, ++y;
        v1(k) = x;
        if (x > n) {
          k1end += 2;
        } else if (y > m) {
          k1start += 2;
        } else if (odd) {
          const Index k2 = delta - k;
          if (k2 >= -maxD && k2 <= maxD && v2(k2) != -1 && x >= n - v2(k2)) {
            splitX = static_cast<std::size_t>(x);
            splitY = static_cast<std::size_t>(y);
            return true;
          }
        }
      }
      for (Index k = -d + k2start; k <= d - k2end; k += 2) {
        Index x = (k == -d || (k != d && v2(k - 1) < v2(k + 1))) ? v2(k + 1) : v2(k - 1) + 1;
        Index y = x - k;
        while (x < n && y < m && sameAt(n - x - 1, m - y - 1)) ++x, ++y;
        v2(k) = x;
        if (x > n) {
          k2end += 2;
        } else if (y > m) {
          k2start += 2;
        } else if (!odd) {
          const Index k1 = delta - k;
          if (k1 >= -maxD && k1 <= maxD && v1(k1) != -1) {
            const Index x1 = v1(k1);
            const Index y1 = x1 - k1;
            if (x1 >= n - x) {
              splitX = static_cast<std::size_t>(x1);
              splitY = static_cast<std::size_t>(y1);
              return true;
            }
          }
        }
      }
    }
    return false;
  }

  const CharText& a_;
  const CharText& b_;
  std::vector<char> changedA_;
  std::vector<char> changedB_;
  std::vector<std::ptrdiff_t> forward_;
  std::vector<std::ptrdiff_t> backward_;
  bool gaveUp_ = false;
};

// The script as runs: `same` characters both texts keep, then `removed`
// characters of a and `added` characters of b in their place.
struct Run {
  std::size_t same = 0;
  std::size_t removed = 0;
  std::size_t added = 0;
};

std::vector<Run> RunsOf(const Differ& differ, std::size_t n, std::size_t m) {
  std::vector<Run> runs;
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    Run run;
    while (i < n && j < m && !differ.changedA(i) && !differ.changedB(j)) ++run.same, ++i, ++j;
    while (i < n && differ.changedA(i)) ++run.removed, ++i;
    while (j < m && differ.changedB(j)) ++run.added, ++j;
    runs.push_back(run);
  }
  return runs;
}

// Folds into the changes around it every kept stretch between two changes
// that is no longer than the larger side of each: a character or two that
// match by chance inside a rewritten phrase would split it into pieces that
// are harder to read than the whole.
void AbsorbShortMatches(std::vector<Run>& runs) {
  for (std::size_t r = 1; r < runs.size();) {
    Run& before = runs[r - 1];
    const Run& after = runs[r];
    const bool between = before.removed + before.added > 0 && after.removed + after.added > 0;
    if (!between || after.same > std::max(before.removed, before.added) ||
        after.same > std::max(after.removed, after.added)) {
      ++r;
      continue;
    }
    before.removed += after.same + after.removed;
    before.added += after.same + after.added;
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(r));
    // The change before has grown: the stretch before it may go now too.
    if (r > 1) --r;
  }
}

void AddRange(std::vector<ByteRange>& ranges, const CharText& text, std::size_t first,
              std::size_t count) {
  if (count == 0) return;
  ranges.push_back({text[first].begin, text[first + count - 1].end});
}

// Where the characters that both texts begin with end, compared by their
// bytes (characters equal only once folded are left to the comparison).
std::size_t CommonStart(std::string_view a, std::string_view b, bool utf8) {
  std::size_t pos = 0;
  while (pos < a.size() && pos < b.size()) {
    const std::size_t end = CharEnd(a, pos, utf8);
    if (CharEnd(b, pos, utf8) != end || a.compare(pos, end - pos, b, pos, end - pos) != 0) break;
    pos = end;
  }
  return pos;
}

// How many bytes the characters that both texts end with take, after `start`
// (where both are at a character). CP932 cannot be read backwards, so the
// common bytes at the end are found first and then cut at a character that
// begins at the same distance from the end in both texts.
std::size_t CommonEnd(std::string_view a, std::string_view b, std::size_t start, bool utf8) {
  std::size_t length = 0;
  const std::size_t most = std::min(a.size(), b.size()) - start;
  while (length < most && a[a.size() - 1 - length] == b[b.size() - 1 - length]) ++length;
  std::size_t atA = start, atB = start;  // characters, walked forward only
  while (length > 0) {
    while (atA < a.size() - length) atA = CharEnd(a, atA, utf8);
    while (atB < b.size() - length) atB = CharEnd(b, atB, utf8);
    const std::size_t endA = a.size() - atA, endB = b.size() - atB;
    if (endA == endB) return endA;
    length = std::min(endA, endB);
  }
  return 0;
}

// Whether text[from, to) holds more than `most` characters.
bool MoreCharsThan(std::string_view text, std::size_t from, std::size_t to, bool utf8,
                   std::size_t most) {
  for (std::size_t pos = from, count = 0; pos < to; pos = CharEnd(text, pos, utf8))
    if (++count > most) return true;
  return false;
}

}  // namespace

InlineDiff DiffLineChars(std::string_view a, std::string_view b, bool utf8) {
  InlineDiff result;
  // What both texts begin and end with is set aside first, without cutting
  // the texts into characters: a long line with a small change costs little.
  const std::size_t start = CommonStart(a, b, utf8);
  const std::size_t end = CommonEnd(a, b, start, utf8);
  const std::size_t endA = a.size() - end, endB = b.size() - end;
  if (MoreCharsThan(a, start, endA, utf8, kInlineDiffMaxChars) ||
      MoreCharsThan(b, start, endB, utf8, kInlineDiffMaxChars)) {
    result.coarse = true;
    if (endA > start) result.a.push_back({start, endA});
    if (endB > start) result.b.push_back({start, endB});
    return result;
  }

  const CharText charsA(a, start, endA, utf8), charsB(b, start, endB, utf8);
  const std::size_t n = charsA.size(), m = charsB.size();
  Differ differ(charsA, charsB);
  differ.Run();
  result.coarse = differ.gaveUp();
  std::vector<Run> runs = RunsOf(differ, n, m);
  AbsorbShortMatches(runs);
  std::size_t i = 0, j = 0;
  for (const Run& run : runs) {
    i += run.same;
    j += run.same;
    AddRange(result.a, charsA, i, run.removed);
    AddRange(result.b, charsB, j, run.added);
    i += run.removed;
    j += run.added;
  }
  return result;
}
