/*
 * Checks how records hold paths and lines. SetFilePath splits a full path at the given name, byte
 * for byte even with multibyte characters; with an empty name, the whole path becomes DirPath.
 * SetTypedFilePath fills FileName only when the typed path names an existing file literally,
 * leaves it empty for missing paths, folders and wildcards, and can keep the old name. LineList
 * pads its lines with an empty entry at each end and reads any index past the end as empty.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "core/records.h"
#include "platform/path_separator.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

TEST(SetFilePath, SplitsByCharacters) {
  FileRec rec;
  SetFilePath(rec, "/データ/比較.txt", "比較.txt");
  EXPECT_EQ(rec.FullPath, "/データ/比較.txt");
  EXPECT_EQ(rec.FileName, "比較.txt");
  EXPECT_EQ(rec.DirPath, "/データ/");
  SetFilePath(rec, "/data/x", "");
  EXPECT_EQ(rec.DirPath, "/data/x");
}

TEST(SetTypedFilePath, TakesTheNameTheFileSystemReports) {
  TempDir dir;
  dir.Write("a.txt", "x");
  FileRec rec;
  SetTypedFilePath(rec, dir.file("a.txt"));
  EXPECT_EQ(rec.FileName, "a.txt");
  EXPECT_EQ(rec.DirPath, dir.path() + kPathSeparator);

  SetTypedFilePath(rec, dir.file("missing.txt"));
  EXPECT_EQ(rec.FileName, "");
  EXPECT_EQ(rec.DirPath, dir.file("missing.txt"));

  // A folder is not a file, and wildcards are not expanded.
  SetTypedFilePath(rec, dir.path());
  EXPECT_EQ(rec.FileName, "");
  SetTypedFilePath(rec, dir.file("*.txt"));
  EXPECT_EQ(rec.FileName, "");
}

// The name is the file's own last component, whatever bytes it holds; "*" and
// "?" are taken literally.
TEST(SetTypedFilePath, NamesOfEveryKind) {
  struct Case {
    const char* typed;  // below the temporary folder
    const char* fileName;
    bool rawName = false;  // a name only some systems can hold
  };
  const std::vector<Case> cases = {
      {"比較.txt", "比較.txt"},
      {"a?.txt", "a?.txt", true},
      {"*.txt", ""},                                // a.txt is there, but no "*.txt"
      {"\x80uro.txt", "\x80uro.txt", true},         // not UTF-8: starts with a continuation byte
      {"sub/../b c.txt", "b c.txt"},
  };
  // Cases marked rawName are skipped, both when writing and when checking, wherever this returns
  // non-null.
  const char* whyNoRawNames = WhyNoRawFileNames();
  TempDir dir;
  for (const Case& c : cases)
    if (c.fileName[0] && !(c.rawName && whyNoRawNames)) dir.Write(c.fileName, "x");
  dir.Write("a.txt", "x");
  std::filesystem::create_directory(PathOf(dir.file("sub")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.rawName && whyNoRawNames) continue;
    const std::string typed = dir.file(c.typed);
    FileRec rec;
    SetTypedFilePath(rec, typed);
    EXPECT_EQ(rec.FullPath, typed);
    EXPECT_EQ(rec.FileName, c.fileName);
    // DirPath plus FileName always rebuilds the typed path, so for "sub/../b c.txt" DirPath keeps
    // "sub/../" unresolved.
    EXPECT_EQ(rec.DirPath + rec.FileName, typed);
  }
}

TEST(SetTypedFilePath, CanKeepTheFileName) {
  TempDir dir;
  dir.Write("b.txt", "x");
  FileRec rec;
  rec.FileName = "old.txt";
  SetTypedFilePath(rec, dir.file("b.txt"), /*setFileName=*/false);
  EXPECT_EQ(rec.FileName, "old.txt");
  EXPECT_EQ(rec.DirPath, dir.path() + kPathSeparator);
}

TEST(LineList, EntriesOutsideTheListReadEmpty) {
  const LineList lines = LineList::FromLines({"a", "b"});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "a");
  EXPECT_EQ(lines[2], "b");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[99], "");
  // Equal compares entries at two indexes, so padding index 3 equals index 0, and index 99 equals
  // index 5 of an empty list because both read empty.
  EXPECT_TRUE(lines.Equal(3, lines, 0));
  EXPECT_TRUE(lines.Equal(99, LineList(), 5));
  EXPECT_FALSE(lines.Equal(1, lines, 2));
}

}  // namespace
