#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/compare_files.h"

namespace {

// A file record whose lines are the words of `words`; "." stands for an empty
// line and an empty text for a file without lines.
FileRec Letters(const std::string& words) {
  std::vector<std::string> lines;
  std::istringstream in(words);
  for (std::string w; in >> w;) lines.push_back(w == "." ? "" : w);
  FileRec rec;
  rec.Lines = LineList::FromLines(lines);
  return rec;
}

// The rows as one line of words, each TextA, a mark sign and TextB: "a=a" a
// same row, "b*x" a changed row, "c<" an A-only row, ">n" a B-only row. A
// changed row with one empty side shows the one-sided mark, as "<" or ">".
std::string Render(const ResultList& rows) {
  std::string out;
  for (const ResultRow& row : rows) {
    char sign = '?';
    if (row.Mark == RowMark::Same) sign = '=';
    if (row.Mark == RowMark::Modified) sign = '*';
    if (row.Mark == RowMark::OnlyA) sign = '<';
    if (row.Mark == RowMark::OnlyB) sign = '>';
    if (!out.empty()) out += ' ';
    out += std::string(row.TextA) + sign + std::string(row.TextB);
  }
  return out;
}

Settings WholeFiles(std::int16_t chkBuf = 15) {
  Settings s = DefaultSettings("/nowhere");
  s.CHK_OPT = 1;
  s.CHK_BUF = chkBuf;
  return s;
}

Settings FixedRange(double chkLin, double chkLinE, std::int16_t chkBuf = 15) {
  Settings s = WholeFiles(chkBuf);
  s.CHK_OPT = 0;
  s.CHK_LIN = chkLin;
  s.CHK_LIN_E = chkLinE;
  return s;
}

std::string Compare(const std::string& a, const std::string& b, const Settings& s) {
  return Render(CompareFiles(Letters(a), Letters(b), s));
}

struct MatchCase {
  const char* a;
  const char* b;
  const char* rows;
  std::int16_t chkBuf = 15;
};

TEST(CompareFiles, WholeFiles) {
  const std::vector<MatchCase> cases = {
      {"a b c d", "a x c d", "a=a b*x c=c d=d"},
      {"a b c", "a n b c", "a=a >n b=b c=c"},
      // Found by the look-ahead in B.
      {"a b c d", "a p q b c d", "a=a >p >q b=b c=c d=d"},
      // Three inserted lines exceed a window of two.
      {"a b c d", "a p q r b c d", "a=a b*p c*q d*r >b >c >d", 1},
      {"x a b c", "a b c", "x< a=a b=b c=c"},
      // An extra A line just before the last B line ends the pass.
      {"x a b", "a b", "x< a< b< >a >b"},
      // The last line of B is never a look-ahead candidate ...
      {"a b", "x y a", "a*x b*y >a"},
      // ... nor the last line of A.
      {"a b c d e", "a e", "a=a b*e c< d< e<"},
      // Found by the look-ahead in A.
      {"a p q b c", "a b c", "a=a p< q< b=b c=c"},
      // A changed row with an empty side takes the one-sided mark.
      {"a . c", "a x c", "a=a >x c=c"},
      {"a x c", "a . c", "a=a x< c=c"},
      {"a b c", "a b", "a=a b=b c<"},
      {"a b", "a b c", "a=a b=b >c"},
      // The empty second line of A equals the spare entry of B.
      {"a .", "b", "a*b <"},
      {"", "p q", ">p >q"},
      {"", "", ""},
      {"a", "", "a<"},
      {"a b c", "a b c", "a=a b=b c=c"},
      // Repeated lines.
      {"a b a b", "a a b", "a=a >a b=b a< b<"},
      // A window of CHK_BUF + 1 positions: CHK_BUF 3 finds a line behind four
      // inserted lines, not behind five.
      {"a b c d", "a p q r s b c d", "a=a >p >q >r >s b=b c=c d=d", 3},
      {"a b c d", "a p q r s t b c d", "a=a b*p c*q d*r >s >t >b >c >d", 3},
      // CHK_BUF 0 or below: the window adds nothing to cases 3 and 4, and a
      // negative width does not upset the pass.
      {"a b c d", "a p q b c d", "a=a b*p c*q d*b >c >d", 0},
      {"a b c d", "a p q b c d", "a=a b*p c*q d*b >c >d", -5},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(Compare(c.a, c.b, WholeFiles(c.chkBuf)), c.rows)
        << "A: " << c.a << " | B: " << c.b << " | CHK_BUF " << c.chkBuf;
}

struct RangeCase {
  const char* a;
  const char* b;
  double chkLin;
  double chkLinE;
  const char* rows;
};

// Checks each fixed-range case.
void ExpectRanges(const std::vector<RangeCase>& cases) {
  for (const RangeCase& c : cases)
    EXPECT_EQ(Compare(c.a, c.b, FixedRange(c.chkLin, c.chkLinE)), c.rows)
        << "A: " << c.a << " | B: " << c.b << " | " << c.chkLin << " .. " << c.chkLinE;
}

TEST(CompareFiles, FixedRanges) {
  const std::vector<RangeCase> cases = {
      {"a b c d", "a b c d", 2, 3, "b=b c=c"},
      // The tail stops at the end of the range, which is LA.
      {"a b", "a b c d", 1, 0, "a=a b=b"},
      {"a b c d", "a b c d", 3, 2, ""},
      // Entry 0 is empty in both files.
      {"a b", "a b", 0, 0, "= a=a b=b"},
      // The empty first line against the spare entry of a file without lines.
      {". b c", "", 1, 0, "= b< c<"},
      // A range ending at LB + 1 shows the spare entry of B once.
      {"a b c", "a b", 1, 3, "a=a b=b c< >"},
      {"a b c", "x y", 1, 3, "a*x b*y c< >"},
      // The look-ahead in A may run past the end of the range; the found
      // line itself is not shown, and its partner in B stays for the tail.
      {"a p q b c", "a b c", 1, 2, "a=a p< q< >b"},
  };
  ExpectRanges(cases);
}

TEST(CompareFiles, WholeFilesShowAllOfB) {
  EXPECT_EQ(Compare("a b", "a b c d", WholeFiles()), "a=a b=b >c >d");
}

// Inputs that lead the pass outside the entries: missing entries read as
// empty texts, the pass never goes past LA and the tail never past LB + 1.
TEST(CompareFiles, ReadsOutsideTheEntries) {
  const std::vector<RangeCase> cases = {
      // File B without lines, first line of A not empty.
      {"a b", "", 1, 0, "a< b<"},
      // The range begins after the last line of B.
      {"a b c d e", "a b", 4, 5, "d< e<"},
      // CHK_LIN_E beyond LA is cut back to LA.
      {"a b", "a b c d", 1, 9, "a=a b=b"},
      {"a b c", "a", 1, 5, "a=a b< c< >"},
      // The range ends two lines past the end of B.
      {"a b c d", "a b", 1, 0, "a=a b=b c< d< >"},
      // Starting past both files shows nothing.
      {"a b", "a b", 7, 9, ""},
      {"a b", "a b", 7, 0, ""},
      // A start before entry 0 begins at entry 0.
      {"a b", "a b", -3, 0, "= a=a b=b"},
      {"a b", "a b", -1e300, 1, "= a=a"},
      {"a b", "a b", 1, -1e300, ""},
      {"a b", "a b", std::numeric_limits<double>::quiet_NaN(), 1, "= a=a"},
  };
  ExpectRanges(cases);
  // Whole files: file B without lines and a non-empty first line of A.
  EXPECT_EQ(Compare("a b", "", WholeFiles()), "a< b<");
  EXPECT_EQ(Compare(". b", "", WholeFiles()), "= b<");
}

// Records that were never loaded have no entries at all.
TEST(CompareFiles, UnloadedRecords) {
  FileRec none;
  EXPECT_TRUE(CompareFiles(none, none, WholeFiles()).empty());
  EXPECT_EQ(Render(CompareFiles(Letters("a"), none, WholeFiles())), "a<");
  EXPECT_EQ(Render(CompareFiles(none, Letters("p"), WholeFiles())), ">p");
}

// The rows view the lines; the result keeps them alive after the records go.
TEST(CompareFiles, RowsOutliveTheRecords) {
  ResultList rows;
  {
    FileRec a = Letters("a b");
    FileRec b = Letters("a x");
    rows = CompareFiles(a, b, WholeFiles());
    a.Lines = LineList();
    b.Lines = LineList();
  }
  EXPECT_EQ(Render(rows), "a=a b*x");
}

// Positions far beyond 16 bits: an insertion and a deletion deep in long files
// are found by the look-ahead like any other.
TEST(CompareFiles, LongFiles) {
  std::vector<std::string> a, b;
  for (int i = 0; i < 70000; ++i) {
    const std::string line = "line " + std::to_string(i);
    a.push_back(line);
    if (i == 40000) {
      b.push_back("new 1");
      b.push_back("new 2");
    }
    if (i != 50000 && i != 50001 && i != 50002) b.push_back(line);
  }
  FileRec ra, rb;
  ra.Lines = LineList::FromLines(a);
  rb.Lines = LineList::FromLines(b);
  const ResultList rows = CompareFiles(ra, rb, WholeFiles());
  ASSERT_EQ(rows.size(), 70002u);
  std::vector<std::string> oneSided;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].Mark == RowMark::Same) continue;
    oneSided.push_back(std::to_string(r) + ":" + std::string(rows[r].TextA) + "|" +
                       std::string(rows[r].TextB));
  }
  EXPECT_EQ(oneSided, (std::vector<std::string>{"40000:|new 1", "40001:|new 2", "50002:line 50000|",
                                                "50003:line 50001|", "50004:line 50002|"}));
}

}  // namespace
