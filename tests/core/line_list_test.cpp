#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/line_list.h"

namespace {

TEST(LineList, EqualComparesTheWholeBytes) {
  using namespace std::string_literals;
  const LineList a = LineList::FromLines({"ab", "abc", "a\0b"s, "x", ""});
  const LineList b = LineList::FromLines({"abc", "ab", "a\0c"s, "x", "", "a\0b"s});
  // Entry pairs (i of a, j of b) and whether they are equal.
  const std::vector<std::tuple<std::size_t, std::size_t, bool>> cases = {
      {1, 2, true},  {1, 1, false},                              // prefix of the other
      {2, 1, true},  {3, 3, false},                              // differ after a NUL byte
      {3, 6, true},  {4, 4, true},  {5, 5, true}, {5, 0, true},  // empty lines equal entry 0
      {5, 7, true},  {6, 99, true},                              // the spare entry and past the end
      {0, 1, false},
  };
  for (const auto& [i, j, equal] : cases) {
    EXPECT_EQ(a.Equal(i, b, j), equal) << i << " / " << j;
    EXPECT_EQ(b.Equal(j, a, i), equal) << j << " / " << i;
  }
}

TEST(LineList, EmptyTextsShareTheFixedHash) {
  const LineList a = LineList::FromLines({"", "q"});
  EXPECT_EQ(a.hash(0), kEmptyLineHash);
  EXPECT_EQ(a.hash(1), kEmptyLineHash);
  EXPECT_EQ(a.hash(3), kEmptyLineHash);
  EXPECT_EQ(a.hash(100), kEmptyLineHash);
  EXPECT_EQ(LineList().hash(0), kEmptyLineHash);
  EXPECT_EQ(a.hash(2), HashLine("q"));
}

TEST(LineStoreBuilder, AddsEntriesAfterEntryZeroAndASpareOne) {
  LineStoreBuilder builder;
  builder.Reserve(2, 1);  // less room than the lines need
  builder.Add("abc");
  builder.Add("");
  builder.Add("d");
  const LineList lines = builder.Finish();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "abc");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "d");
  EXPECT_EQ(lines[4], "");
  EXPECT_TRUE(lines.Equal(1, LineList::FromLines({"abc"}), 1));
}

}  // namespace
