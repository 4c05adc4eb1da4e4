#include "core/best_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/compare_files.h"
#include "core/held_lines.h"
#include "support/list_feed.h"

namespace {

// The lines of a file as words; "." stands for an empty line.
std::vector<std::string> Words(const std::string& words) {
  std::vector<std::string> lines;
  std::istringstream in(words);
  for (std::string w; in >> w;) lines.push_back(w == "." ? "" : w);
  return lines;
}

FileRec FileOf(const std::vector<std::string>& lines) {
  FileRec rec;
  rec.Lines = LineList::FromLines(lines);
  return rec;
}

// One row as TextA, a mark sign and TextB: "a=a" same, "b*x" changed, "c<"
// A-only, ">n" B-only (a changed row with an empty side shows "<" or ">").
std::string Sign(RowMark mark) {
  switch (mark) {
    case RowMark::Same:
      return "=";
    case RowMark::Modified:
      return "*";
    case RowMark::OnlyA:
      return "<";
    case RowMark::OnlyB:
      return ">";
    case RowMark::Unused:
      break;
  }
  return "?";
}

std::string Render(const ResultList& rows) {
  std::string out;
  for (const ResultRow& row : rows)
    out += (out.empty() ? "" : " ") + std::string(row.TextA) + Sign(row.Mark) + std::string(row.TextB);
  return out;
}

Settings WholeFiles() {
  Settings s = DefaultSettings("/nowhere");
  s.CHK_OPT = 1;
  return s;
}

Settings FixedRange(double first, double last) {
  Settings s = WholeFiles();
  s.CHK_OPT = 0;
  s.CHK_LIN = first;
  s.CHK_LIN_E = last;
  return s;
}

std::string Best(const std::string& a, const std::string& b, const Settings& s = WholeFiles()) {
  return Render(CompareFilesBest(FileOf(Words(a)), FileOf(Words(b)), s));
}

struct Case {
  const char* a;
  const char* b;
  const char* rows;
};

TEST(CompareFilesBest, PairsAsManyLinesAsCanBePaired) {
  const std::vector<Case> cases = {
      {"a b c d", "a x c d", "a=a b*x c=c d=d"},
      // Three inserted lines, which a narrow look-ahead misses.
      {"a b c d", "a p q r b c d", "a=a >p >q >r b=b c=c d=d"},
      // A hunk pairs its lines in order; the rest of the longer side follows.
      {"a b c d e", "a x e", "a=a b*x c< d< e=e"},
      {"a e", "a x y z e", "a=a >x >y >z e=e"},
      {"a b", "x y z b", "a*x >y >z b=b"},
      // A block moved far: the longer run of lines stays paired.
      {"m n a b c d e f", "a b c d e f m n", "m< n< a=a b=b c=c d=d e=e f=f >m >n"},
      // An empty line on one side of a changed row gives the one-sided mark.
      {"a . c", "a x c", "a=a >x c=c"},
      {"a b c", "a . c", "a=a b< c=c"},
      {"", "a b", ">a >b"},
      {"a b", "", "a< b<"},
      {"", "", ""},
      {"a b", "a b", "a=a b=b"},
  };
  for (const Case& c : cases) EXPECT_EQ(Best(c.a, c.b), c.rows) << c.a << " | " << c.b;
}

TEST(CompareFilesBest, KeepsToTheFixedRange) {
  struct RangeCase {
    const char* a;
    const char* b;
    double first, last;
    const char* rows;
  };
  const std::vector<RangeCase> cases = {
      {"a b c d", "a b c d", 2, 3, "b=b c=c"},
      // B is shown no further than A's range, whose end is A's last line.
      {"a b", "a b c d", 1, 0, "a=a b=b"},
      {"a b c d", "a b", 1, 0, "a=a b=b c< d<"},
      // Both files from line 2 to line 3.
      {"a x b c", "a b c", 2, 3, "x< b=b >c"},
      {"a b c d", "a b c d", 3, 2, ""},
      // Entry 0 of both files is empty: a same row of two empty texts.
      {"a b", "a b", 0, 0, "= a=a b=b"},
      {"a b", "a b", 5, 0, ""},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(Best(c.a, c.b, FixedRange(c.first, c.last)), c.rows)
        << c.a << " | " << c.b << " from " << c.first << " to " << c.last;
  }
}

// The length of the longest common subsequence, by the plain table.
std::size_t LcsLength(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::vector<std::size_t>> t(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j)
      t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
  return t[a.size()][b.size()];
}

std::size_t SameRows(const ResultList& rows) {
  return static_cast<std::size_t>(std::count_if(
      rows.begin(), rows.end(), [](const ResultRow& r) { return r.Mark == RowMark::Same; }));
}

// Every line of each file is shown once, in order, and a same row shows
// the same text on both sides.
void ExpectAlignment(const ResultList& rows, std::size_t linesA, std::size_t linesB,
                     const std::string& what) {
  std::vector<std::uint32_t> numbersA, numbersB;
  for (const ResultRow& row : rows) {
    if (row.NumberA != 0) numbersA.push_back(row.NumberA);
    if (row.NumberB != 0) numbersB.push_back(row.NumberB);
    if (row.Mark == RowMark::Same) {
      EXPECT_EQ(row.TextA, row.TextB) << what;
    }
    EXPECT_TRUE(row.NumberA != 0 || row.NumberB != 0) << what;
  }
  std::vector<std::uint32_t> allA(linesA), allB(linesB);
  for (std::size_t i = 0; i < linesA; ++i) allA[i] = static_cast<std::uint32_t>(i + 1);
  for (std::size_t j = 0; j < linesB; ++j) allB[j] = static_cast<std::uint32_t>(j + 1);
  EXPECT_EQ(numbersA, allA) << what;
  EXPECT_EQ(numbersB, allB) << what;
}

std::vector<std::string> RandomLines(std::mt19937& rng, int alphabet) {
  std::uniform_int_distribution<int> length(0, 30), letter(0, alphabet - 1);
  std::vector<std::string> lines(static_cast<std::size_t>(length(rng)));
  for (std::string& line : lines) line = std::string(1, static_cast<char>('a' + letter(rng)));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line;
  return out;
}

TEST(CompareFilesBest, FindsTheLongestCommonSubsequenceOfRandomFiles) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    std::mt19937 rng(seed);
    for (int alphabet = 2; alphabet <= 4; ++alphabet) {
      for (int round = 0; round < 150; ++round) {
        const std::vector<std::string> a = RandomLines(rng, alphabet);
        const std::vector<std::string> b = RandomLines(rng, alphabet);
        const std::string what = Joined(a) + " | " + Joined(b);
        const FileRec fileA = FileOf(a), fileB = FileOf(b);
        const ResultList rows = CompareFilesBest(fileA, fileB, WholeFiles());
        ExpectAlignment(rows, a.size(), b.size(), what);
        EXPECT_EQ(SameRows(rows), LcsLength(a, b)) << what;
        for (const std::int16_t chkBuf : {std::int16_t{1}, std::int16_t{15}}) {
          Settings lookAhead = WholeFiles();
          lookAhead.CHK_BUF = chkBuf;
          EXPECT_GE(SameRows(rows), SameRows(CompareFiles(fileA, fileB, lookAhead))) << what;
        }
      }
    }
  }
}

// Past the cost bound the script is no longer the shortest, but it is still
// a script: the lines left unmarked are as many on both sides, pair off in
// order with the same key, and none of the pairs could be added at the ends.
TEST(FindLineChanges, GivesAScriptPastTheCostBound) {
  std::mt19937 rng(7);
  for (const CostBound bound : {1, 2, 5}) {
    for (int round = 0; round < 100; ++round) {
      std::uniform_int_distribution<std::uint32_t> key(0, 5);
      std::uniform_int_distribution<std::size_t> length(0, 200);
      std::vector<std::uint32_t> a(length(rng)), b(length(rng));
      for (std::uint32_t& k : a) k = key(rng);
      for (std::uint32_t& k : b) k = key(rng);
      std::vector<std::uint8_t> changedA, changedB;
      ASSERT_TRUE(FindLineChanges(a, b, changedA, changedB, {}, bound));
      std::vector<std::uint32_t> keptA, keptB;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!changedA[i]) keptA.push_back(a[i]);
      for (std::size_t j = 0; j < b.size(); ++j)
        if (!changedB[j]) keptB.push_back(b[j]);
      EXPECT_EQ(keptA, keptB) << "bound " << bound << ", round " << round;
    }
  }
}

TEST(CompareFilesBest, StopsWhenTheCheckSaysSo) {
  std::vector<std::string> a, b;
  for (int i = 0; i < 20000; ++i) {
    a.push_back(std::to_string(i % 7));
    b.push_back(std::to_string(i % 5));
  }
  const FileRec fileA = FileOf(a), fileB = FileOf(b);
  int asked = 0;
  const ResultList rows =
      CompareFilesBest(fileA, fileB, WholeFiles(), [&asked](std::uint64_t) { return ++asked < 3; });
  EXPECT_EQ(asked, 3);
  EXPECT_LT(rows.size(), a.size());
}

// The lines of a file in batches of three, as a window reads them.
std::vector<std::vector<std::string>> Batches(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> batches(1);
  for (const std::string& line : lines) {
    if (batches.back().size() == 3) batches.emplace_back();
    batches.back().push_back(line);
  }
  return batches;
}

// Rows as the sink takes them, rendered as Render renders a result list.
struct RenderedRows : RowConsumer {
  std::string out;
  void Row(std::uint64_t, const ResultRow& row) override {
    out += (out.empty() ? "" : " ") + std::string(row.TextA) + Sign(row.Mark) + std::string(row.TextB);
  }
};

// The rows of a run over files as they are read, as the streamed run takes
// them: the best alignment over the held lines, or when they do not fit in
// budget the look-ahead over windows that read the held lines first.
std::string AsRead(const std::vector<std::string>& a, const std::vector<std::string>& b,
                   const Settings& s, bool& lookedAhead, std::uint64_t budget) {
  ListFeed feedA(Batches(a)), feedB(Batches(b));
  HeldLines heldA(feedA, false), heldB(feedB, false);
  RenderedRows rows;
  RowCounts counts;
  lookedAhead = !HoldLinesForBestMatch(heldA, heldB, s, budget);
  if (lookedAhead) {
    LineWindow windowA(heldA, false), windowB(heldB, false);
    MatchLineWindows(windowA, windowB, s, rows, counts);
  } else {
    MatchHeldLines(heldA, heldB, s, rows, counts);
  }
  return rows.out;
}

TEST(MatchHeldLines, GivesTheRowsOfTheFilesInMemory) {
  std::mt19937 rng(11);
  const std::vector<Settings> settings = {WholeFiles(), FixedRange(2, 0), FixedRange(3, 12),
                                          FixedRange(0, 5), FixedRange(40, 0)};
  for (const Settings& s : settings) {
    for (int round = 0; round < 50; ++round) {
      const std::vector<std::string> a = RandomLines(rng, 3), b = RandomLines(rng, 3);
      bool lookedAhead = true;
      EXPECT_EQ(AsRead(a, b, s, lookedAhead, kBestMatchBudget),
                Render(CompareFilesBest(FileOf(a), FileOf(b), s)))
          << Joined(a) << " | " << Joined(b) << " from " << s.CHK_LIN;
      EXPECT_FALSE(lookedAhead);
    }
  }
}

// Past the budget, wherever the holding stops (in A, in B, or at the
// matcher's work), the look-ahead gives its own rows over every line.
TEST(MatchHeldLines, LooksAheadInsteadPastTheBudget) {
  // Three lines inserted, beyond a look-ahead of one line.
  std::vector<std::string> a, b;
  for (int i = 0; i < 4; ++i) {
    for (const std::string& line : Words("a b c d e f g h")) a.push_back(line);
    for (const std::string& line : Words("a p q r b c d e f g h")) b.push_back(line);
  }
  for (Settings s : {WholeFiles(), FixedRange(3, 30)}) {
    s.CHK_BUF = 1;
    const std::string lookAhead = Render(CompareFiles(FileOf(a), FileOf(b), s));
    const std::string best = Render(CompareFilesBest(FileOf(a), FileOf(b), s));
    ASSERT_NE(lookAhead, best);
    bool sawLookAhead = false, sawBest = false;
    for (std::uint64_t budget = 0; budget < 20000 && !sawBest; budget += 50) {
      bool lookedAhead = false;
      const std::string rows = AsRead(a, b, s, lookedAhead, budget);
      EXPECT_EQ(rows, lookedAhead ? lookAhead : best) << "budget " << budget;
      (lookedAhead ? sawLookAhead : sawBest) = true;
    }
    EXPECT_TRUE(sawLookAhead);
    EXPECT_TRUE(sawBest);
  }
}

}  // namespace
