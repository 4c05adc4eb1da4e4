#include "core/best_match.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/line_keys.h"
#include "core/match_rows.h"
#include "platform/large_block.h"

namespace {

using match::Index;

// The large arrays of the search, as blocks of their own (large_block.h).
template <class T>
using Array = std::vector<T, BlockAllocator<T>>;

// Myers' search for a shortest edit script between a[xoff, xlim) and
// b[yoff, ylim), divided at the middle of the script (the "middle snake") so
// that it needs two arrays of one position per diagonal, as diff does.
//
// Pos is the type of a position: 32 bits where the two sides allow it, to
// halve the arrays and the memory the search walks.
template <class Pos>
class ScriptSearch {
 public:
  ScriptSearch(const std::uint32_t* a, Pos n, const std::uint32_t* b, Pos m,
               std::uint8_t* changedA, std::uint8_t* changedB,
               const std::function<bool()>& keepGoing, Pos bound)
      : a_(a),
        b_(b),
        changedA_(changedA),
        changedB_(changedB),
        keepGoing_(keepGoing),
        diagonals_(static_cast<std::size_t>(n + m + 3)),
        backward_(static_cast<std::size_t>(n + m + 3)),
        // Diagonal k = x - y runs from -m to n; one more at each end.
        fd_(diagonals_.data() + m + 1),
        bd_(backward_.data() + m + 1),
        tooExpensive_(bound > 0 ? bound : DiffsBound(n + m + 3)) {}

  // Marks the lines of the shortest script; false when keepGoing stopped it.
  bool Run(Pos n, Pos m) {
    Compare(0, n, 0, m, false);
    return !stopped_;
  }

 private:
  // Where a part is divided, and whether each half must be searched to its
  // minimum (false: a half the cost bound has met may be cut short again).
  struct Division {
    Pos x, y;
    bool lowMinimal, highMinimal;
  };

  // About the square root of the diagonals, but at least 4096: the bound
  // diff sets when it is not told to find the minimum at any cost.
  static Pos DiffsBound(Pos diagonals) {
    Pos bound = 1;
    for (Pos d = diagonals; d != 0; d >>= 2) bound <<= 1;
    return std::max<Pos>(4096, bound);
  }

  bool Stopping() {
    if (!stopped_ && keepGoing_ && ++calls_ % 1024 == 0 && !keepGoing_()) stopped_ = true;
    return stopped_;
  }

  void Compare(Pos xoff, Pos xlim, Pos yoff, Pos ylim, bool findMinimal) {
    // The upper half is taken in this loop rather than by a call, so that the
    // depth of calls grows with the lower halves only.
    for (;;) {
      if (Stopping()) return;
      while (xoff < xlim && yoff < ylim && a_[xoff] == b_[yoff]) ++xoff, ++yoff;
      while (xoff < xlim && yoff < ylim && a_[xlim - 1] == b_[ylim - 1]) --xlim, --ylim;
      if (xoff == xlim) {
        std::fill(changedB_ + yoff, changedB_ + ylim, std::uint8_t{1});
        return;
      }
      if (yoff == ylim) {
        std::fill(changedA_ + xoff, changedA_ + xlim, std::uint8_t{1});
        return;
      }
      const Division d = Divide(xoff, xlim, yoff, ylim, findMinimal);
      if (stopped_) return;
      Compare(xoff, d.x, yoff, d.y, d.lowMinimal);
      xoff = d.x;
      yoff = d.y;
      findMinimal = d.highMinimal;
    }
  }

  // Runs the forward search from (xoff, yoff) and the backward search from
  // (xlim, ylim) one difference at a time until they meet: the meeting point
  // lies on a shortest script. Past the cost bound, the point either search
  // has taken furthest is taken instead.
  Division Divide(Pos xoff, Pos xlim, Pos yoff, Pos ylim, bool findMinimal) {
    Pos* const fd = fd_;
    Pos* const bd = bd_;
    const Pos dmin = xoff - ylim, dmax = xlim - yoff;
    const Pos fmid = xoff - yoff, bmid = xlim - ylim;
    Pos fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
    // An odd difference of the middle diagonals: the searches meet on a
    // forward step; an even one, on a backward step.
    const bool odd = ((fmid - bmid) & 1) != 0;
    fd[fmid] = xoff;
    bd[bmid] = xlim;
    for (Pos c = 1;; ++c) {
      if (c % 256 == 0 && Stopping()) return {};
      if (fmin > dmin)
        fd[--fmin - 1] = -1;
      else
        ++fmin;
      if (fmax < dmax)
        fd[++fmax + 1] = -1;
      else
        --fmax;
      for (Pos k = fmax; k >= fmin; k -= 2) {
        const Pos tlo = fd[k - 1], thi = fd[k + 1];
        Pos x = tlo >= thi ? tlo + 1 : thi;
        Pos y = x - k;
        while (x < xlim && y < ylim && a_[x] == b_[y]) ++x, ++y;
        fd[k] = x;
        if (odd && bmin <= k && k <= bmax && bd[k] <= x) return {x, y, true, true};
      }
      if (bmin > dmin)
        bd[--bmin - 1] = kFar;
      else
        ++bmin;
      if (bmax < dmax)
        bd[++bmax + 1] = kFar;
      else
        --bmax;
      for (Pos k = bmax; k >= bmin; k -= 2) {
        const Pos tlo = bd[k - 1], thi = bd[k + 1];
        Pos x = tlo < thi ? tlo : thi - 1;
        Pos y = x - k;
        while (xoff < x && yoff < y && a_[x - 1] == b_[y - 1]) --x, --y;
        bd[k] = x;
        if (!odd && fmin <= k && k <= fmax && x <= fd[k]) return {x, y, true, true};
      }
      if (findMinimal || c < tooExpensive_) continue;
      // The bound is met: divide where the forward search has come furthest
      // (most of x + y) or the backward search has (least of it), whichever
      // has come further, and search the half it has covered to its minimum.
      Pos fxyBest = -1, fxBest = xoff;
      for (Pos k = fmax; k >= fmin; k -= 2) {
        Pos x = std::min(fd[k], xlim);
        Pos y = x - k;
        if (ylim < y) x = ylim + k, y = ylim;
        if (fxyBest < x + y) fxyBest = x + y, fxBest = x;
      }
      Pos bxyBest = kFar, bxBest = xlim;
      for (Pos k = bmax; k >= bmin; k -= 2) {
        Pos x = std::max(xoff, bd[k]);
        Pos y = x - k;
        if (y < yoff) x = yoff + k, y = yoff;
        if (x + y < bxyBest) bxyBest = x + y, bxBest = x;
      }
      if ((xlim + ylim) - bxyBest < fxyBest - (xoff + yoff))
        return {fxBest, fxyBest - fxBest, true, false};
      return {bxBest, bxyBest - bxBest, false, true};
    }
  }

  static constexpr Pos kFar = std::numeric_limits<Pos>::max();

  const std::uint32_t* a_;
  const std::uint32_t* b_;
  std::uint8_t* changedA_;
  std::uint8_t* changedB_;
  const std::function<bool()>& keepGoing_;
  Array<Pos> diagonals_, backward_;
  Pos* fd_;  // the forward search's furthest x on each diagonal
  Pos* bd_;  // the backward search's least x on each diagonal
  Pos tooExpensive_;
  std::uint64_t calls_ = 0;
  bool stopped_ = false;
};

// The lines of one side that have a counterpart on the other, as their keys
// and their places in the side.
struct Kept {
  Array<std::uint32_t> keys;
  Array<std::uint32_t> places;
};

// A line whose key the other side lacks is in no common subsequence: it is
// marked at once, and the search runs over the rest alone, which gives the
// same longest common subsequence at a fraction of the cost when the files
// differ much.
Kept KeepCommon(std::span<const std::uint32_t> side, const std::vector<std::uint8_t>& inOther,
                std::vector<std::uint8_t>& changed) {
  Kept kept;
  kept.keys.reserve(side.size());
  kept.places.reserve(side.size());
  for (std::size_t i = 0; i < side.size(); ++i) {
    if (inOther[side[i]]) {
      kept.keys.push_back(side[i]);
      kept.places.push_back(static_cast<std::uint32_t>(i));
    } else {
      changed[i] = 1;
    }
  }
  return kept;
}

}  // namespace

bool FindLineChanges(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                     std::vector<std::uint8_t>& changedA, std::vector<std::uint8_t>& changedB,
                     const std::function<bool()>& keepGoing, CostBound bound) {
  changedA.assign(a.size(), 0);
  changedB.assign(b.size(), 0);
  // A side's places are kept in 32 bits, as entries are (line_list.h).
  if (a.size() >= UINT32_MAX || b.size() >= UINT32_MAX) throw std::length_error("too many lines");
  std::uint32_t keys = 0;
  for (const std::uint32_t k : a) keys = std::max(keys, k + 1);
  for (const std::uint32_t k : b) keys = std::max(keys, k + 1);
  Kept keptA, keptB;
  {
    std::vector<std::uint8_t> inA(keys), inB(keys);
    for (const std::uint32_t k : a) inA[k] = 1;
    for (const std::uint32_t k : b) inB[k] = 1;
    keptA = KeepCommon(a, inB, changedA);
    keptB = KeepCommon(b, inA, changedB);
  }
  const auto n = static_cast<Index>(keptA.keys.size());
  const auto m = static_cast<Index>(keptB.keys.size());
  std::vector<std::uint8_t> keptChangedA(keptA.keys.size()), keptChangedB(keptB.keys.size());
  const auto search = [&](auto pos) {
    using Pos = decltype(pos);
    ScriptSearch<Pos> s(keptA.keys.data(), static_cast<Pos>(n), keptB.keys.data(),
                        static_cast<Pos>(m), keptChangedA.data(), keptChangedB.data(), keepGoing,
                        static_cast<Pos>(std::min<CostBound>(bound, INT32_MAX)));
    return s.Run(static_cast<Pos>(n), static_cast<Pos>(m));
  };
  const bool done = n + m + 3 < INT32_MAX ? search(std::int32_t{0}) : search(Index{0});
  if (!done) return false;
  for (std::size_t i = 0; i < keptChangedA.size(); ++i)
    if (keptChangedA[i]) changedA[keptA.places[i]] = 1;
  for (std::size_t j = 0; j < keptChangedB.size(); ++j)
    if (keptChangedB[j]) changedB[keptB.places[j]] = 1;
  return true;
}

namespace {

// How often the passes below ask whether to go on.
constexpr Index kCheckEvery = 4096;

// The best matcher over two files' lines, from entry firstA to lastA of A
// and firstB to lastB of B, its rows going to rows.
template <class LinesA, class LinesB, class Rows>
class BestPass {
 public:
  BestPass(LinesA& a, LinesB& b, Rows& rows, const MatchCheck& check)
      : A(a), B(b), rows_(rows), check_(check) {}

  // False when the check stopped it.
  bool Run(Index firstA, Index lastA, Index firstB, Index lastB) {
    Array<std::uint32_t> keysA, keysB;
    if (!KeyLines(firstA, lastA, firstB, lastB, keysA, keysB)) return false;
    std::vector<std::uint8_t> changedA, changedB;
    const std::function<bool()> keepGoing = [this] { return Going(0); };
    if (!FindLineChanges(keysA, keysB, changedA, changedB, check_ ? keepGoing : nullptr))
      return false;
    keysA = {};
    keysB = {};
    return Emit(firstA, changedA, firstB, changedB);
  }

 private:
  bool Going(Index i) const { return !check_ || check_(static_cast<std::uint64_t>(i)); }

  bool KeyLines(Index firstA, Index lastA, Index firstB, Index lastB,
                Array<std::uint32_t>& keysA, Array<std::uint32_t>& keysB) {
    const auto linesA = static_cast<std::size_t>(std::max<Index>(0, lastA - firstA + 1));
    const auto linesB = static_cast<std::size_t>(std::max<Index>(0, lastB - firstB + 1));
    LineKeys table(A.utf8(), linesA + linesB);
    // A line of B is named with the top bit set.
    constexpr std::uint64_t kOfB = std::uint64_t{1} << 63;
    const auto textOf = [this](std::uint64_t line) {
      return line & kOfB ? B.Text(static_cast<Index>(line & ~kOfB))
                         : A.Text(static_cast<Index>(line));
    };
    // The hashes first, then each in turn becomes its key, the table's slot
    // of a line some lines further on asked for meanwhile.
    constexpr std::size_t kAhead = 16;
    const auto keyLines = [&](const auto& lines, Index first, std::size_t count,
                              std::uint64_t name, Array<std::uint32_t>& keys) {
      keys.resize(count);
      for (std::size_t k = 0; k < count; ++k) keys[k] = lines.Hash(first + static_cast<Index>(k));
      for (std::size_t k = 0; k < count; ++k) {
        const Index i = first + static_cast<Index>(k);
        if (i % kCheckEvery == 0 && !Going(i)) return false;
        if (k + kAhead < count) table.Prefetch(keys[k + kAhead]);
        keys[k] = table.KeyOf(keys[k], static_cast<std::uint64_t>(i) | name, textOf);
      }
      return true;
    };
    return keyLines(A, firstA, linesA, 0, keysA) && keyLines(B, firstB, linesB, kOfB, keysB);
  }

  // The rows in order: a pair of unmarked lines is a same row; between two
  // such pairs, the marked lines of A and B face each other as changed rows,
  // in order, and the rest of the longer side follows one-sided.
  bool Emit(Index firstA, const std::vector<std::uint8_t>& changedA, Index firstB,
            const std::vector<std::uint8_t>& changedB) {
    const std::size_t n = changedA.size(), m = changedB.size();
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
      if (static_cast<Index>(i) % kCheckEvery == 0 && !Going(firstA + static_cast<Index>(i)))
        return false;
      if (i < n && j < m && !changedA[i] && !changedB[j]) {
        rows_.Emit(A, B, firstA + static_cast<Index>(i), RowMark::Same,
                   firstB + static_cast<Index>(j));
        ++i, ++j;
        continue;
      }
      std::size_t endA = i, endB = j;
      while (endA < n && changedA[endA]) ++endA;
      while (endB < m && changedB[endB]) ++endB;
      for (; i < endA && j < endB; ++i, ++j) {
        const Index x = firstA + static_cast<Index>(i), y = firstB + static_cast<Index>(j);
        rows_.Emit(A, B, x, match::ChangedMark(A.Text(x), B.Text(y)), y);
      }
      for (; i < endA; ++i) rows_.Emit(A, B, firstA + static_cast<Index>(i), RowMark::OnlyA, 0);
      for (; j < endB; ++j) rows_.Emit(A, B, 0, RowMark::OnlyB, firstB + static_cast<Index>(j));
    }
    return true;
  }

  LinesA& A;
  LinesB& B;
  Rows& rows_;
  const MatchCheck& check_;
};

// The entries a pass covers. File A runs from the range's start to its end
// (the last line of A with whole files); file B from the same start to its
// last line with whole files, and to the range's end with a fixed range.
struct Entries {
  Index firstA, lastA, firstB, lastB;
};

Entries EntriesOf(const match::MatchRange& range, Index linesA, Index linesB) {
  const Index lastA = std::min(range.cap, linesA);
  return {range.start, lastA, range.start, range.wholeFiles ? linesB : std::min(lastA, linesB)};
}

}  // namespace

std::uint64_t BestMatchWorkBytes(std::uint64_t linesA, std::uint64_t linesB) {
  // The keys of both sides (4 bytes a line) and the table that makes them;
  // the search's arrays, freed of the table, take less.
  const std::uint64_t lines = linesA + linesB;
  return lines * sizeof(std::uint32_t) + LineKeys::BytesFor(lines);
}

bool BestMatchFits(const FileRec& a, const FileRec& b, std::uint64_t budget) {
  return BestMatchWorkBytes(a.LineCount(), b.LineCount()) <= budget;
}

ResultList CompareFilesBest(const FileRec& a, const FileRec& b, const Settings& settings,
                            const MatchCheck& check) {
  ResultList results(a.Lines, b.Lines);
  match::MemoryLines linesA(a.Lines);
  match::MemoryLines linesB(b.Lines);
  const Entries e = EntriesOf(match::MatchRange(settings), static_cast<Index>(a.LineCount()),
                              static_cast<Index>(b.LineCount()));
  match::RowsInMemory rows{results};
  BestPass(linesA, linesB, rows, check).Run(e.firstA, e.lastA, e.firstB, e.lastB);
  return results;
}

bool HoldLinesForBestMatch(HeldLines& a, HeldLines& b, const Settings& settings,
                           std::uint64_t budget) {
  const match::MatchRange range(settings);
  const Index headerLines = LinesCountedForHeader(settings).value_or(0);
  std::uint64_t bytes = 0;
  if (!a.HoldUpTo(std::max({range.cap, range.start, headerLines}), bytes, budget)) return false;
  // With a fixed range, B is shown no further than A's range.
  const Index lastA = std::min(range.cap, a.count());
  if (!b.HoldUpTo(range.wholeFiles ? range.cap : lastA, bytes, budget))
    return false;
  bytes += BestMatchWorkBytes(static_cast<std::uint64_t>(a.count()),
                              static_cast<std::uint64_t>(b.count()));
  return bytes <= budget;
}

std::uint64_t MatchHeldLines(const HeldLines& a, const HeldLines& b, const Settings& settings,
                             RowConsumer& sink, RowCounts& counts) {
  const Entries e = EntriesOf(match::MatchRange(settings), a.count(), b.count());
  match::RowsToSink rows{sink, counts};
  const MatchCheck none;
  BestPass(a, b, rows, none).Run(e.firstA, e.lastA, e.firstB, e.lastB);
  return rows.number;
}
