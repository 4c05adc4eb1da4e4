// Reading a file that a listing found: held to the listing's state, so that
// a file written to between the listing and the end of the read fails as
// changed instead of being compared half old, half new.
#include "platform/listed_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/folder_listing.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

FileState Listed(const TempDir& dir, const std::string& name) {
  for (const FolderItem& item : ListFolder(dir.path()).items)
    if (item.name == name) return item.state;
  ADD_FAILURE() << "not listed: " << name;
  return {};
}

// Reads the whole file: its bytes, or nothing on a failure.
std::optional<std::string> ReadThrough(ListedFile& file) {
  std::string bytes;
  char piece[4];
  for (;;) {
    const std::optional<std::size_t> got = file.Read(piece, sizeof piece);
    if (!got) return std::nullopt;
    if (*got == 0) return bytes;
    bytes.append(piece, *got);
  }
}

TEST(ListedFile, ReadsTheFileTheListingFound) {
  const TempDir dir;
  dir.Write("f.txt", "0123456789");
  ListedFile file;
  ASSERT_EQ(file.Open(dir.file("f.txt"), Listed(dir, "f.txt")), ReadStatus::Read);
  EXPECT_EQ(ReadThrough(file), "0123456789");
}

TEST(ListedFile, AFileThatChangedSinceTheListingFailsAsChanged) {
  const TempDir dir;
  dir.Write("f.txt", "0123456789");
  const FileState listed = Listed(dir, "f.txt");
  struct ChangeCase {
    const char* name;
    std::string bytes;
  };
  for (const ChangeCase& c : {ChangeCase{"grown", "0123456789abc"}, ChangeCase{"cut short", "012"}}) {
    SCOPED_TRACE(c.name);
    dir.Write("f.txt", c.bytes);
    ListedFile file;
    ASSERT_EQ(file.Open(dir.file("f.txt"), listed), ReadStatus::Read);
    EXPECT_EQ(ReadThrough(file), std::nullopt);
    EXPECT_TRUE(file.changed());
  }
}

TEST(ListedFile, WhatIsNoRegularFileIsNeverOpened) {
  const TempDir dir;
  FileState folder;
  folder.kind = FileState::Kind::Other;
  ListedFile file;
  EXPECT_EQ(file.Open(dir.path(), folder), ReadStatus::Failed);
  ListedFile missing;
  FileState regular;
  regular.kind = FileState::Kind::Regular;
  EXPECT_EQ(missing.Open(dir.file("missing"), regular), ReadStatus::Missing);
}

}  // namespace
