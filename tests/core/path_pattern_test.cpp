/*
 * Checks glob-style path patterns: a table of pattern and text pairs checks PatternMatches, where
 * "*" stays inside one name, "?" takes one whole character and "**" crosses folders. SplitPatterns
 * trims blanks at semicolons and drops empty entries. EntryFilter leaves out the default
 * exclusions, passes folders the include list does not name, and lets an exclude pattern on the
 * path override an include on the name.
 */
#include "core/path_pattern.h"

#include <gtest/gtest.h>

namespace {

struct PatternCase {
  const char* pattern;
  const char* text;
  bool matches;
};

const PatternCase kCases[] = {
    {"*.txt", "a.txt", true},
    {"*.txt", "a.txt.bak", false},
    {"*.txt", "sub/a.txt", false},  // "*" stays inside one name
    {"?.txt", "日.txt", true},       // "?" takes one character, not one byte
    {"?.txt", "ab.txt", false},
    {"sub/*", "sub/a", true},
    {"sub/*", "sub/x/a", false},
    {"sub/**", "sub/x/a", true},
    {"**/a.txt", "a.txt", true},  // "**/" may stand for no folder
    {"**/a.txt", "x/y/a.txt", true},
    {"**.o", "x/y.o", true},
    {"", "", true},
    {"a", "", false},
    {"*", "", true},
};

TEST(PathPattern, Matches) {
  for (const PatternCase& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
    EXPECT_EQ(PatternMatches(c.pattern, c.text), c.matches);
  }
}

TEST(PathPattern, SplitsListsAtSemicolons) {
  // The empty piece between ";;" is dropped, so four pieces give three patterns.
  EXPECT_EQ(SplitPatterns(" *.c ;*.h;; sub/** "),
            (std::vector<std::string>{"*.c", "*.h", "sub/**"}));
  EXPECT_TRUE(SplitPatterns("").empty());
}

TEST(PathPattern, FilterTakesNamesOrPathsAndPassesFolders) {
  EntryFilter filter;
  filter.include = {"*.txt"};
  EXPECT_TRUE(filter.LeavesOut(".git", ".git", true));  // the default exclusions
  EXPECT_TRUE(filter.LeavesOut("x/.svn", ".svn", true));
  EXPECT_FALSE(filter.LeavesOut("src", "src", true));  // a folder the include does not name
  EXPECT_TRUE(filter.LeavesOut("src/a.c", "a.c", false));
  EXPECT_FALSE(filter.LeavesOut("src/a.txt", "a.txt", false));
  filter.exclude = {"src/*.txt"};
  EXPECT_TRUE(filter.LeavesOut("src/a.txt", "a.txt", false));
  EXPECT_FALSE(filter.LeavesOut("doc/a.txt", "a.txt", false));
}

}  // namespace
