#include "report/feed_rows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/compare_files.h"

namespace {

class Recorder final : public RowSink {
 public:
  void Begin(const ReportStart& start) override { utf8Lines = start.utf8Lines; }
  void Row(std::uint64_t number, const ResultRow& row) override {
    rows.push_back(std::to_string(number) + ":" + std::string(row.TextA) + "/" +
                   std::string(row.TextB) + "@" + std::to_string(row.NumberA) + "," +
                   std::to_string(row.NumberB));
  }
  void Gap(const RowGap&) override { rows.push_back("gap"); }
  void End(const ReportTotals& t) override { totals = t; }

  bool utf8Lines = false;
  std::vector<std::string> rows;
  ReportTotals totals;
};

FileRec FileOf(const std::vector<std::pair<std::string, std::uint64_t>>& lines, bool utf8) {
  LineStoreBuilder builder(utf8);
  for (const auto& [text, number] : lines) builder.Add(text, number);
  FileRec rec;
  rec.Lines = builder.Finish();
  return rec;
}

// The rows of a run held in memory go to the sink in order, numbered from 1,
// with each line's number in its file, and the totals count their marks.
TEST(FeedRows, HandsOverEveryRowAndCountsThem) {
  // A dropped its empty line 2, B its empty lines 1 and 4.
  const FileRec a = FileOf({{"one", 1}, {"two", 3}, {"three", 4}}, true);
  const FileRec b = FileOf({{"one", 2}, {"2", 3}, {"three", 5}, {"four", 6}}, true);
  Settings settings = DefaultSettings("/nowhere");
  settings.CHK_OPT = 1;
  Recorder recorder;
  const ReportTotals totals = FeedRows(recorder, a, b, CompareFiles(a, b, settings), settings);
  EXPECT_TRUE(recorder.utf8Lines);
  EXPECT_EQ(recorder.rows, (std::vector<std::string>{"1:one/one@1,2", "2:two/2@3,3",
                                                     "3:three/three@4,5", "4:/four@0,6"}));
  EXPECT_EQ(totals.Rows(RowMark::Same), 2u);
  EXPECT_EQ(totals.Rows(RowMark::Modified), 1u);
  EXPECT_EQ(totals.Rows(RowMark::OnlyB), 1u);
  EXPECT_EQ(totals.linesA, 4u);
  EXPECT_EQ(totals.linesB, 6u);
  EXPECT_FALSE(totals.FilesSame());
  EXPECT_EQ(recorder.totals.rowsByMark, totals.rowsByMark);
}

}  // namespace
