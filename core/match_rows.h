// What both matchers share: the lines of a file as a matcher reads them
// (loaded whole, or a LineWindow as the file is read), where their rows go
// (a ResultList, or a sink as they are decided), the mark of a changed row,
// and the range of lines a pass covers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/line_list.h"
#include "core/line_window.h"
#include "core/records.h"
#include "core/row_consumer.h"
#include "settings/compare_settings.h"
#include "settings/setting_choices.h"

namespace match {

using Index = std::int64_t;

// The lines of a file held in memory, as the matcher reads them.
class MemoryLines {
 public:
  explicit MemoryLines(const LineList& lines)
      : lines_(lines), count_(static_cast<Index>(lines.size() < 2 ? 0 : lines.size() - 2)) {}
  Index CountUpTo(Index limit) const { return std::min(limit, count_); }
  // Entries outside 0 .. LineCount + 1 read as the empty text (LineList does
  // that); negative positions never occur because the range starts at 0 or
  // later.
  std::string_view Text(Index i) const { return lines_[static_cast<std::size_t>(i)]; }
  std::uint32_t Hash(Index i) const { return lines_.hash(static_cast<std::size_t>(i)); }
  // The candidates all lie inside the entries, so the hashes are read
  // straight from the store's contiguous array.
  Index Find(Index first, Index last, std::string_view text, std::uint32_t hash) const {
    const std::uint32_t* hashes = lines_.store()->hashes();
    const bool utf8 = lines_.utf8();
    for (Index i = first; i <= last; ++i)
      if (hashes[i] == hash && SameLineText(lines_[static_cast<std::size_t>(i)], text, utf8))
        return i;
    return 0;
  }
  void Release(Index) const {}
  bool utf8() const { return lines_.utf8(); }

 private:
  const LineList& lines_;
  Index count_;
};

// Rows kept in memory, as entries of the two line lists.
struct RowsInMemory {
  ResultList& results;
  template <class LinesA, class LinesB>
  void Emit(const LinesA&, const LinesB&, Index i, RowMark mark, Index j) {
    results.Append(static_cast<std::size_t>(i), mark, static_cast<std::size_t>(j));
  }
};

// Rows handed to a sink as they are decided, numbered and counted.
struct RowsToSink {
  RowConsumer& sink;
  RowCounts& counts;
  std::uint64_t number = 0;
  // LinesA and LinesB: a LineWindow, or HeldLines.
  template <class LinesA, class LinesB>
  void Emit(const LinesA& a, const LinesB& b, Index i, RowMark mark, Index j) {
    counts.Count(mark);
    // A row shows no more than the lines of its files: the numbers of lines
    // past 2^32 - 1, which the rows cannot carry, stay 0.
    const auto shown = [](std::uint64_t n) {
      return n <= UINT32_MAX ? static_cast<std::uint32_t>(n) : 0;
    };
    sink.Row(++number, ResultRow{a.Text(i), mark, b.Text(j), shown(a.Number(i)), shown(b.Number(j))});
  }
};

// The mark of a row that shows a line of each file as changed: the one-sided
// mark when one of its texts is empty.
inline RowMark ChangedMark(std::string_view textA, std::string_view textB) {
  return textA.empty() ? RowMark::OnlyB : textB.empty() ? RowMark::OnlyA : RowMark::Modified;
}

// A line number from the settings as a whole index. The settings hold it as a
// number that a hand-edited file may make fractional, negative or huge.
inline Index ToIndex(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 4e18;
  return static_cast<Index>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

// The lines a pass covers, as the settings give them: the whole files, or
// file A's fixed range from `start` to `cap` (the range's end line, before
// it is cut back to file A's length).
struct MatchRange {
  explicit MatchRange(const Settings& settings) : wholeFiles(IsOn(settings, Switch::WholeFiles)) {
    if (!wholeFiles) {
      // Entries before 0 do not exist; a range never starts before entry 0.
      start = std::max<Index>(0, ToIndex(settings.CHK_LIN));
      if (const std::optional<double> last = RangeLastLine(settings)) cap = ToIndex(*last);
    }
  }
  bool wholeFiles;
  Index start = 1;
  Index cap = std::numeric_limits<Index>::max();
};

}  // namespace match
