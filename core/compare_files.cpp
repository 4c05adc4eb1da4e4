#include "core/compare_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using Index = std::int64_t;

// The state of one pass over file A.
struct MatchPass {
  const LineList& A;
  const LineList& B;
  Index LA;
  Index LB;
  Index RangeEnd;
  Index chkBuf;
  ResultList& results;
  Index PosA = 0;
  Index PosB = 0;
  bool ended = false;  // FlushA has ended the pass
};

// Entries outside 0 .. LineCount + 1 read as the empty text (LineList does
// that); negative positions never occur because the range starts at 0 or later.
std::string_view LineA(const MatchPass& m, Index i) { return m.A[static_cast<std::size_t>(i)]; }
std::string_view LineB(const MatchPass& m, Index j) { return m.B[static_cast<std::size_t>(j)]; }

bool SameLines(const MatchPass& m, Index i, Index j) {
  return m.A.Equal(static_cast<std::size_t>(i), m.B, static_cast<std::size_t>(j));
}

std::size_t Entry(Index i) { return static_cast<std::size_t>(i); }

void AppendSame(MatchPass& m, Index i, Index j) {
  m.results.Append(Entry(i), RowMark::Same, Entry(j));
}

// A changed row takes the one-sided mark when one of its texts is empty.
void AppendChanged(MatchPass& m, Index i, Index j) {
  const RowMark mark = LineA(m, i).empty()   ? RowMark::OnlyB
                       : LineB(m, j).empty() ? RowMark::OnlyA
                                             : RowMark::Modified;
  m.results.Append(Entry(i), mark, Entry(j));
}

void AppendOnlyA(MatchPass& m, Index i) { m.results.Append(Entry(i), RowMark::OnlyA, 0); }
void AppendOnlyB(MatchPass& m, Index j) { m.results.Append(0, RowMark::OnlyB, Entry(j)); }

// Shows A(s) .. A(RangeEnd) as A-only rows and ends the pass.
void FlushA(MatchPass& m, Index s) {
  for (Index i = s; i <= m.RangeEnd; ++i) AppendOnlyA(m, i);
  m.ended = true;
}

// The look-ahead window after position `from` of `lines` (a file of `count`
// lines): from + 1 up to from + 1 + chkBuf, but never the file's last line.
// Returns the first index there whose entry equals `text` (with hash `hash`),
// or 0. The candidates all lie inside the entries, so the hashes are read
// straight from the store's contiguous array.
Index FindAhead(const LineList& lines, Index count, Index from, Index chkBuf, std::string_view text,
                std::uint32_t hash) {
  const Index first = from + 1;
  const Index last = std::min(first + chkBuf, count - 1);
  if (first > last) return 0;
  const std::uint32_t* hashes = lines.store()->hashes();
  const bool utf8 = lines.utf8();
  for (Index i = first; i <= last; ++i)
    if (hashes[i] == hash && SameLineText(lines[static_cast<std::size_t>(i)], text, utf8)) return i;
  return 0;
}

// Looks for A(PosA) in the window of B after PosB. When found at k, shows
// B(PosB) .. B(k - 1) as B-only rows and returns k; otherwise returns 0.
Index SearchAheadInB(MatchPass& m, Index posA, Index posB) {
  const Index k = FindAhead(m.B, m.LB, posB, m.chkBuf, LineA(m, posA),
                            m.A.hash(static_cast<std::size_t>(posA)));
  for (Index j = posB; j < k; ++j) AppendOnlyB(m, j);
  return k;
}

// The same with the roles exchanged: looks for B(PosB) in the window of A
// after PosA; shows A(PosA) .. A(k - 1) as A-only rows.
Index SearchAheadInA(MatchPass& m, Index posA, Index posB) {
  const Index k = FindAhead(m.A, m.LA, posA, m.chkBuf, LineB(m, posB),
                            m.B.hash(static_cast<std::size_t>(posB)));
  for (Index i = posA; i < k; ++i) AppendOnlyA(m, i);
  return k;
}

// One step at PosA/PosB: the first case that applies decides.
void MatchStep(MatchPass& m) {
  const Index a = m.PosA;
  const Index b = m.PosB;
  if (SameLines(m, a, b)) {  // 1: the same line
    AppendSame(m, a, b);
    ++m.PosB;
    if (b >= m.LB) FlushA(m, a + 1);
  } else if (SameLines(m, a + 1, b + 1)) {  // 2: the next lines agree, so this one changed
    AppendChanged(m, a, b);
    ++m.PosB;
    if (b == m.LB) FlushA(m, a + 1);
  } else if (SameLines(m, a, b + 1)) {  // 3: an extra line in B
    AppendOnlyB(m, b);
    ++m.PosB;
    --m.PosA;  // the same A line comes again, against the B line that equals it
    if (b == m.LB) FlushA(m, a);
  } else if (SameLines(m, a + 1, b)) {  // 4: an extra line in A
    AppendOnlyA(m, a);
    if (b + 1 == m.LB) FlushA(m, a + 1);
  } else if (const Index foundB = SearchAheadInB(m, a, b); foundB != 0) {  // 5
    m.PosB = foundB;
    --m.PosA;
  } else if (const Index foundA = SearchAheadInA(m, a, b); foundA != 0) {  // 6
    m.PosA = foundA - 1;
  } else {  // 7: nothing near matches
    AppendChanged(m, a, b);
    ++m.PosB;
    if (b == m.LB) FlushA(m, a + 1);
  }
}

// A line number from the settings as a whole index. The settings hold it as a
// number that a hand-edited file may make fractional, negative or huge.
Index ToIndex(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 4e18;
  return static_cast<Index>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

}  // namespace

ResultList CompareFiles(const FileRec& a, const FileRec& b, const Settings& settings) {
  ResultList results(a.Lines, b.Lines);

  const Index LA = static_cast<Index>(a.LineCount());
  const Index LB = static_cast<Index>(b.LineCount());
  const bool wholeFiles = settings.CHK_OPT != 0;

  Index rangeStart = 1;
  Index rangeEnd = LA;
  if (!wholeFiles) {
    // Entries before 0 do not exist; a range never starts before entry 0.
    rangeStart = std::max<Index>(0, ToIndex(settings.CHK_LIN));
    if (settings.CHK_LIN_E != 0) rangeEnd = std::min(ToIndex(settings.CHK_LIN_E), LA);
  }

  MatchPass m{a.Lines, b.Lines, LA, LB, rangeEnd, settings.CHK_BUF, results};
  if (rangeStart <= rangeEnd) results.reserve(static_cast<std::size_t>(LA + LB + 2));

  m.PosB = rangeStart;
  for (m.PosA = rangeStart; m.PosA <= m.RangeEnd; ++m.PosA) {
    MatchStep(m);
    if (m.ended) break;
  }

  // The tail: the B lines the pass has not reached.
  const Index tailEnd = wholeFiles ? LB : std::min(rangeEnd, LB + 1);
  for (Index h = m.PosB; h <= tailEnd; ++h) AppendOnlyB(m, h);
  return results;
}

double ShownRangeStart(const FileRec& a, const Settings& settings) {
  const double afterLastLine = static_cast<double>(a.LineCount()) + 1;
  return settings.CHK_LIN > afterLastLine ? afterLastLine : settings.CHK_LIN;
}
