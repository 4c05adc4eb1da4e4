#include "core/compare_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/match_rows.h"
#include "settings/setting_choices.h"

namespace {

using match::Index;
using match::MatchRange;
using match::MemoryLines;
using match::RowsInMemory;
using match::RowsToSink;
using match::ToIndex;

// The one pass over file A. The line counts LA and LB are read only through
// CountUpTo, so that a file read as the pass goes is read no further than the
// lines the pass looks at: to know whether a position is the last line, or
// past it, the file is read one line beyond it.
template <class LinesA, class LinesB, class Rows>
class MatchPass {
 public:
  MatchPass(LinesA& a, LinesB& b, const Settings& settings, Rows& rows,
            const MatchCheck& check)
      : A(a),
        B(b),
        rows_(rows),
        check_(check),
        chkBuf_(settings.CHK_BUF) {
    const MatchRange range(settings);
    wholeFiles_ = range.wholeFiles;
    rangeStart_ = range.start;
    rangeCap_ = range.cap;
  }

  void Run() {
    // Lines before the range are never read.
    A.Release(rangeStart_);
    B.Release(rangeStart_);
    PosB = rangeStart_;
    for (PosA = rangeStart_; InRange(PosA); ++PosA) {
      // Nothing before the current positions is read again.
      A.Release(PosA);
      B.Release(PosB);
      Step();
      if (ended_) break;
      // A check costs a call; asking every few thousand lines keeps it out
      // of the pass's time.
      if (check_ && PosA % kCheckEvery == 0 && !check_(static_cast<std::uint64_t>(PosA))) return;
    }
    Tail();
  }

 private:
  // i <= RangeEnd, the last index of A the pass visits: LA, or the range's
  // end when that comes first.
  bool InRange(Index i) { return i <= rangeCap_ && A.CountUpTo(i) >= i; }

  bool SameLines(Index i, Index j) {
    return A.Hash(i) == B.Hash(j) && SameLineText(A.Text(i), B.Text(j), A.utf8());
  }

  void Same(Index i, Index j) { rows_.Emit(A, B, i, RowMark::Same, j); }
  // A changed row takes the one-sided mark when one of its texts is empty.
  void Changed(Index i, Index j) { rows_.Emit(A, B, i, match::ChangedMark(A.Text(i), B.Text(j)), j); }
  void OnlyA(Index i) { rows_.Emit(A, B, i, RowMark::OnlyA, 0); }
  void OnlyB(Index j) { rows_.Emit(A, B, 0, RowMark::OnlyB, j); }

  // Shows A(s) .. A(RangeEnd) as A-only rows and ends the pass.
  void FlushA(Index s) {
    for (Index i = s; InRange(i); ++i) {
      A.Release(i);
      OnlyA(i);
    }
    ended_ = true;
  }

  // The look-ahead window after position `from` of `lines`: from + 1 up to
  // from + 1 + CHK_BUF, but never the file's last line. Returns the first
  // index there whose entry equals `text` (with hash `hash`), or 0.
  template <class Lines>
  Index FindAhead(Lines& lines, Index from, std::string_view text, std::uint32_t hash) {
    const Index first = from + 1;
    const Index last = lines.CountUpTo(first + chkBuf_ + 1) - 1;
    return first > last ? 0 : lines.Find(first, last, text, hash);
  }

  // Looks for A(PosA) in the window of B after PosB. When found at k, shows
  // B(PosB) .. B(k - 1) as B-only rows and returns k; otherwise returns 0.
  Index SearchAheadInB(Index posA, Index posB) {
    const Index k = FindAhead(B, posB, A.Text(posA), A.Hash(posA));
    for (Index j = posB; j < k; ++j) OnlyB(j);
    return k;
  }

  // The same with the roles exchanged: looks for B(PosB) in the window of A
  // after PosA; shows A(PosA) .. A(k - 1) as A-only rows.
  Index SearchAheadInA(Index posA, Index posB) {
    const Index k = FindAhead(A, posA, B.Text(posB), B.Hash(posB));
    for (Index i = posA; i < k; ++i) OnlyA(i);
    return k;
  }

  // One step at PosA/PosB: the first case that applies decides.
  void Step() {
    const Index a = PosA;
    const Index b = PosB;
    A.CountUpTo(a + 1);
    // Up to b + 1 lines of B, when B has that many: LB itself when it is at
    // most b, and more than b otherwise.
    const Index lb = B.CountUpTo(b + 1);
    if (SameLines(a, b)) {  // 1: the same line
      Same(a, b);
      ++PosB;
      if (b >= lb) FlushA(a + 1);  // b >= LB
    } else if (SameLines(a + 1, b + 1)) {  // 2: the next lines agree, so this one changed
      Changed(a, b);
      ++PosB;
      if (b == lb) FlushA(a + 1);  // b == LB
    } else if (SameLines(a, b + 1)) {  // 3: an extra line in B
      OnlyB(b);
      ++PosB;
      --PosA;  // the same A line comes again, against the B line that equals it
      if (b == lb) FlushA(a);
    } else if (SameLines(a + 1, b)) {  // 4: an extra line in A
      OnlyA(a);
      if (B.CountUpTo(b + 2) == b + 1) FlushA(a + 1);  // b + 1 == LB
    } else if (const Index foundB = SearchAheadInB(a, b); foundB != 0) {  // 5
      PosB = foundB;
      --PosA;
    } else if (const Index foundA = SearchAheadInA(a, b); foundA != 0) {  // 6
      PosA = foundA - 1;
    } else {  // 7: nothing near matches
      Changed(a, b);
      ++PosB;
      if (b == lb) FlushA(a + 1);
    }
  }

  // The tail: the B lines the pass has not reached, up to LB, or with a fixed
  // range up to RangeEnd but no further than the spare entry LB + 1.
  void Tail() {
    // No line of A is shown any more: it is only counted, for RangeEnd.
    A.Release(std::numeric_limits<Index>::max());
    for (Index h = PosB;; ++h) {
      const Index lb = B.CountUpTo(h);
      if (wholeFiles_ ? lb < h : !(InRange(h) && lb >= h - 1)) break;
      B.Release(h);
      OnlyB(h);
    }
  }

  LinesA& A;
  LinesB& B;
  Rows& rows_;
  const MatchCheck& check_;
  bool wholeFiles_;
  Index chkBuf_;
  Index rangeStart_;
  Index rangeCap_;  // CHK_LIN_E of a fixed range
  static constexpr Index kCheckEvery = 4096;
  Index PosA = 0;
  Index PosB = 0;
  bool ended_ = false;  // FlushA has ended the pass
};

}  // namespace

ResultList CompareFiles(const FileRec& a, const FileRec& b, const Settings& settings,
                        const MatchCheck& check) {
  ResultList results(a.Lines, b.Lines);
  MemoryLines linesA(a.Lines);
  MemoryLines linesB(b.Lines);
  results.reserve(a.LineCount() + b.LineCount() + 2);
  RowsInMemory rows{results};
  MatchPass(linesA, linesB, settings, rows, check).Run();
  return results;
}

std::uint64_t MatchLineWindows(LineWindow& a, LineWindow& b, const Settings& settings,
                               RowConsumer& sink, RowCounts& counts) {
  RowsToSink rows{sink, counts};
  MatchPass(a, b, settings, rows, MatchCheck()).Run();
  return rows.number;
}

void CountLinesForHeader(LineWindow& a, FileRec& recA, const Settings& settings) {
  // The header names the line after A's last as the range's first when the
  // range starts beyond it; whether it does is known once A has been read
  // up to the line before the range's start (or to its end).
  recA.LinesCounted.reset();
  const std::optional<Index> needed = LinesCountedForHeader(settings);
  if (!needed) return;
  a.Release(std::max<Index>(0, ToIndex(settings.CHK_LIN)));
  recA.LinesCounted = static_cast<std::uint64_t>(a.CountUpTo(*needed));
}

std::optional<std::int64_t> LinesCountedForHeader(const Settings& settings) {
  if (IsOn(settings, Switch::WholeFiles) || !(settings.CHK_LIN > 1)) return std::nullopt;
  return ToIndex(std::ceil(std::min(settings.CHK_LIN, 4e18))) - 1;
}

double ShownRangeStart(const FileRec& a, const Settings& settings) {
  const double afterLastLine =
      static_cast<double>(a.LinesCounted ? *a.LinesCounted : a.LineCount()) + 1;
  return settings.CHK_LIN > afterLastLine ? afterLastLine : settings.CHK_LIN;
}
