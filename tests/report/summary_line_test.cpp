/*
 * Tests the one-line summary of a comparison in English and Japanese: a count for each mark, then
 * a verdict, with a note when every line matched but bytesSame is false. It then runs the
 * SummaryReport writer through FeedRowList to check that this line comes out once, ending in a
 * newline, after all the rows.
 */
#include "report/summary_line.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "report_output.h"

namespace {

// Each count goes in the rowsByMark slot indexed by its RowMark. bytesSame is left empty unless a
// case gives it.
ReportTotals Totals(std::uint64_t same, std::uint64_t changed, std::uint64_t onlyA,
                    std::uint64_t onlyB, std::optional<bool> bytesSame = std::nullopt) {
  ReportTotals t;
  t.bytesSame = bytesSame;
  t.rowsByMark[static_cast<std::size_t>(RowMark::Same)] = same;
  t.rowsByMark[static_cast<std::size_t>(RowMark::Modified)] = changed;
  t.rowsByMark[static_cast<std::size_t>(RowMark::OnlyA)] = onlyA;
  t.rowsByMark[static_cast<std::size_t>(RowMark::OnlyB)] = onlyB;
  return t;
}

struct SummaryCase {
  const char* name;
  ReportTotals totals;
  std::string english;
  std::string japanese;
};

// The verdict is "same" only when changed, only-in-A and only-in-B are all zero, so empty files
// count as the same. The note appears only when bytesSame is false and the lines match; true and
// empty add nothing.
const std::vector<SummaryCase> kCases = {
    {"empty files", Totals(0, 0, 0, 0),
     "same 0, changed 0, only in A 0, only in B 0: the files are the same",
     "同じ行 0、変更 0、A のみ 0、B のみ 0: 同じです"},
    {"identical files", Totals(12, 0, 0, 0),
     "same 12, changed 0, only in A 0, only in B 0: the files are the same",
     "同じ行 12、変更 0、A のみ 0、B のみ 0: 同じです"},
    {"each mark counted apart", Totals(950, 10, 5, 7),
     "same 950, changed 10, only in A 5, only in B 7: the files differ",
     "同じ行 950、変更 10、A のみ 5、B のみ 7: 違いがあります"},
    {"one line only in B", Totals(3, 0, 0, 1),
     "same 3, changed 0, only in A 0, only in B 1: the files differ",
     "同じ行 3、変更 0、A のみ 0、B のみ 1: 違いがあります"},
    {"identical bytes", Totals(12, 0, 0, 0, true),
     "same 12, changed 0, only in A 0, only in B 0: the files are the same",
     "同じ行 12、変更 0、A のみ 0、B のみ 0: 同じです"},
    // A tab against blanks, CR LF against LF, an empty line dropped...
    {"same only by the settings", Totals(12, 0, 0, 0, false),
     "same 12, changed 0, only in A 0, only in B 0: the files are the same (differences ignored "
     "by the settings)",
     "同じ行 12、変更 0、A のみ 0、B のみ 0: 同じです (設定により無視した違いがあります)"},
    {"different files whatever the bytes", Totals(3, 1, 0, 0, false),
     "same 3, changed 1, only in A 0, only in B 0: the files differ",
     "同じ行 3、変更 1、A のみ 0、B のみ 0: 違いがあります"},
};

TEST(SummaryLine, CountsEachMarkAndSaysWhetherTheFilesAreTheSame) {
  for (const SummaryCase& c : kCases) {
    EXPECT_EQ(SummaryLine(c.totals, SummaryLanguage::English), c.english) << c.name;
    EXPECT_EQ(SummaryLine(c.totals, SummaryLanguage::Japanese), c.japanese) << c.name;
  }
}

// One Same row and one Modified row, counted by FeedRowList on the way, give "same 1, changed 1"
// and the "differ" verdict.
TEST(SummaryReport, WritesOneLineAtTheEnd) {
  const FileRec a, b;
  const std::string written = WrittenBy([&](BufferedOutput& out) {
    SummaryReport summary(out, SummaryLanguage::English);
    FeedRowList(summary, ReportStart{a, b, Settings{}, false, std::nullopt},
                {{"a", RowMark::Same, "a", 1, 1}, {"b", RowMark::Modified, "c", 2, 2}});
  });
  EXPECT_EQ(written, "same 1, changed 1, only in A 0, only in B 0: the files differ\n");
}

}  // namespace
