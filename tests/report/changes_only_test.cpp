#include "report/changes_only.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Notes what reaches it: "3S" for row 3 marked same (A, B, M for the other
// marks) with its texts, "(4..9)" for a gap of rows 4 to 9.
class Recorder final : public RowSink {
 public:
  void Begin(const ReportStart& start) override { context = start.context; }
  void Row(std::uint64_t number, const ResultRow& row) override {
    static constexpr char kLetter[] = {'A', 'B', 'M', '?', 'S'};
    Note(std::to_string(number) + kLetter[static_cast<std::size_t>(row.Mark)]);
    texts.push_back(std::string(row.TextA) + "|" + std::string(row.TextB));
  }
  void Gap(const RowGap& gap) override {
    Note("(" + std::to_string(gap.firstRow) + ".." + std::to_string(gap.firstRow + gap.rows - 1) +
         ")");
    gaps.push_back(gap);
  }
  void End(const ReportTotals& t) override { totals = t; }

  std::string log;
  std::vector<std::string> texts;
  std::vector<RowGap> gaps;
  std::optional<std::uint32_t> context;
  ReportTotals totals;

 private:
  void Note(const std::string& entry) { log += (log.empty() ? "" : " ") + entry; }
};

// Feeds rows marked by letters (S, A, B, M) through a changes-only filter.
// Each row's texts are made in one buffer that the next row overwrites, as
// a streaming run's texts would be; they name the row's lines.
Recorder Filter(std::uint32_t context, std::string_view marks) {
  Recorder recorder;
  ChangesOnly changes(recorder, context);
  const FileRec a, b;
  const Settings settings;
  changes.Begin(ReportStart{a, b, settings, false, std::nullopt});
  ReportTotals totals;
  std::uint32_t lineA = 0, lineB = 0;
  std::string buffer;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const RowMark mark = marks[i] == 'S'   ? RowMark::Same
                         : marks[i] == 'A' ? RowMark::OnlyA
                         : marks[i] == 'B' ? RowMark::OnlyB
                                           : RowMark::Modified;
    const bool hasA = mark != RowMark::OnlyB, hasB = mark != RowMark::OnlyA;
    ResultRow row{{}, mark, {}, hasA ? ++lineA : 0, hasB ? ++lineB : 0};
    buffer =
        (hasA ? "a" + std::to_string(lineA) : "") + "|" + (hasB ? "b" + std::to_string(lineB) : "");
    const std::size_t bar = buffer.find('|');
    row.TextA = std::string_view(buffer).substr(0, bar);
    row.TextB = std::string_view(buffer).substr(bar + 1);
    totals.Count(mark);
    changes.Row(i + 1, row);
    buffer.assign(buffer.size(), '#');
  }
  totals.linesA = lineA;
  totals.linesB = lineB;
  changes.End(totals);
  return recorder;
}

struct FilterCase {
  const char* name;
  std::uint32_t context;
  std::string marks;
  std::string expected;
};

const std::vector<FilterCase> kCases = {
    {"no rows", 2, "", ""},
    {"identical files", 2, "SSSSS", "(1..5)"},
    {"change in the first row", 1, "MSSSS", "1M 2S (3..5)"},
    {"change in the last row", 1, "SSSSM", "(1..3) 4S 5M"},
    {"contexts that overlap", 2, "SMSSMS", "1S 2M 3S 4S 5M 6S"},
    {"contexts that meet", 2, "MSSSSM", "1M 2S 3S 4S 5S 6M"},
    {"one row between contexts", 2, "MSSSSSM", "1M 2S 3S (4..4) 5S 6S 7M"},
    {"no context", 0, "SMSABS", "(1..1) 2M (3..3) 4A 5B (6..6)"},
    {"held rows wrap round", 3, "SSSSSSSM", "(1..4) 5S 6S 7S 8M"},
    {"held rows wrap round again", 2, "SSSSSSSSMSSSSSSSSSMSS",
     "(1..6) 7S 8S 9M 10S 11S (12..16) 17S 18S 19M 20S 21S"},
    {"context wider than the files", 100, "SSMSS", "1S 2S 3M 4S 5S"},
    {"changes only", 1, "MAB", "1M 2A 3B"},
};

TEST(ChangesOnly, KeepsContextAroundEachChange) {
  for (const FilterCase& c : kCases)
    EXPECT_EQ(Filter(c.context, c.marks).log, c.expected) << c.name;
}

TEST(ChangesOnly, HeldRowsKeepTheirTexts) {
  const Recorder r = Filter(2, "SSSSBS");
  EXPECT_EQ(r.log, "(1..2) 3S 4S 5B 6S");
  EXPECT_EQ(r.texts, (std::vector<std::string>{"a3|b3", "a4|b4", "|b5", "a5|b6"}));
}

// The texts of row n of a long run: lengths from nothing to more than a
// block of held texts (HeldRows::kBlockBytes), equal on most rows and apart
// on some (a same row by the blank rules).
std::string LongTextA(std::uint64_t n) {
  static constexpr std::size_t kLengths[] = {0, 1, 7, 300, 5000, HeldRows::kBlockBytes + 3, 40};
  return std::string(kLengths[n % std::size(kLengths)], static_cast<char>('a' + n % 26));
}
std::string LongTextB(std::uint64_t n) {
  return n % 5 == 0 ? "b" + std::to_string(n) : LongTextA(n);
}

TEST(ChangesOnly, HeldRowsKeepEveryTextWhateverItsLength) {
  // Changes at rows 37, 38, 100 and 301 of 400.
  const auto changed = [](std::uint64_t n) { return n == 37 || n == 38 || n == 100 || n == 301; };
  for (const std::uint32_t context : {1u, 3u, 50u, 1000u}) {
    SCOPED_TRACE(context);
    Recorder recorder;
    ChangesOnly changes(recorder, context);
    const FileRec a, b;
    const Settings settings;
    changes.Begin(ReportStart{a, b, settings, false, std::nullopt});
    std::string buffer;  // overwritten by each row, as a streaming run's texts are
    for (std::uint64_t n = 1; n <= 400; ++n) {
      buffer = LongTextA(n) + LongTextB(n);
      const std::string_view view(buffer);
      const std::size_t lengthA = LongTextA(n).size();
      const auto line = static_cast<std::uint32_t>(n);
      changes.Row(n, ResultRow{view.substr(0, lengthA),
                               changed(n) ? RowMark::Modified : RowMark::Same,
                               view.substr(lengthA), line, line});
      buffer.assign(buffer.size(), '#');
    }
    changes.End(ReportTotals{});
    // The rows shown: those within `context` rows of a change, in order.
    std::vector<std::string> expected;
    for (std::uint64_t n = 1; n <= 400; ++n)
      for (const std::uint64_t c : {37u, 38u, 100u, 301u})
        if (n + context >= c && n <= c + context) {
          expected.push_back(LongTextA(n) + "|" + LongTextB(n));
          break;
        }
    ASSERT_EQ(recorder.texts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(recorder.texts[i], expected[i]) << "the " << i + 1 << "th row shown";
  }
}

TEST(ChangesOnly, GapSaysWhichLinesOfEachFileItLeftOut) {
  const Recorder r = Filter(0, "SSASSB");
  ASSERT_EQ(r.gaps.size(), 2u);
  EXPECT_EQ(r.gaps[0].A.first, 1u);
  EXPECT_EQ(r.gaps[0].A.last, 2u);
  EXPECT_EQ(r.gaps[1].A.first, 4u);
  EXPECT_EQ(r.gaps[1].A.last, 5u);
  EXPECT_EQ(r.gaps[1].B.first, 3u);
  EXPECT_EQ(r.gaps[1].B.last, 4u);
}

TEST(ChangesOnly, TellsTheContextAndPassesTheTotalsOn) {
  const Recorder r = Filter(3, "SSMAS");
  EXPECT_EQ(r.context, 3u);
  EXPECT_EQ(r.totals.Rows(RowMark::Same), 3u);
  EXPECT_EQ(r.totals.Rows(RowMark::Modified), 1u);
  EXPECT_EQ(r.totals.Rows(RowMark::OnlyA), 1u);
  EXPECT_EQ(r.totals.linesA, 5u);
  EXPECT_EQ(r.totals.linesB, 4u);
}

// Two filters in a row: the gaps of the first leave the rows held before them
// out of the second as well.
TEST(ChangesOnly, JoinsTheGapsOfAFilterBeforeIt) {
  Recorder recorder;
  ChangesOnly narrow(recorder, 1);
  ChangesOnly wide(narrow, 3);
  const FileRec a, b;
  const Settings settings;
  wide.Begin(ReportStart{a, b, settings, false, std::nullopt});
  for (std::uint32_t i = 1; i <= 9; ++i)
    wide.Row(i, ResultRow{"x", i == 9 ? RowMark::Modified : RowMark::Same, "x", i, i});
  wide.End(ReportTotals{});
  EXPECT_EQ(recorder.log, "(1..7) 8S 9M");
  EXPECT_EQ(recorder.context, 1u);
}

}  // namespace
