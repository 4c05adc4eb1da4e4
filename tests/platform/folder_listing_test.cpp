// Listing one folder: names as bytes, kinds without following links, a
// link's target, and the system's reason for a folder that cannot be read.
#include "platform/folder_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

const FolderItem* Find(const FolderListing& listing, const std::string& name) {
  const auto found = std::find_if(listing.items.begin(), listing.items.end(),
                                  [&](const FolderItem& item) { return item.name == name; });
  return found == listing.items.end() ? nullptr : &*found;
}

// A plain file's target kind equals its own kind; only links differ. The size comes from the five
// bytes written, and a nonzero write time shows the state was filled in rather than left at its
// default.
TEST(FolderListing, KindsSizesAndNames) {
  const TempDir dir;
  dir.Write("file.txt", "12345");
  dir.Write("日本語.txt", "");
  std::filesystem::create_directory(PathOf(dir.file("folder")));
  const FolderListing listing = ListFolder(dir.path());
  ASSERT_FALSE(listing.error);
  // Three items: the two files and the folder, with the folder's own "." and ".." entries left
  // out.
  EXPECT_EQ(listing.items.size(), 3u);  // no "." or ".."
  const FolderItem* file = Find(listing, "file.txt");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->kind, EntryKind::File);
  EXPECT_EQ(file->target, EntryKind::File);
  EXPECT_EQ(file->state.size, 5u);
  EXPECT_NE(file->state.writeTime, 0);
  ASSERT_TRUE(Find(listing, "日本語.txt"));
  EXPECT_EQ(Find(listing, "folder")->kind, EntryKind::Folder);
}

// Skipped where the system cannot store a name that is not UTF-8; elsewhere the name must come
// back byte for byte, not converted or replaced.
TEST(FolderListing, NamesThatAreNotUtf8StayBytes) {
  if (const char* why = WhyNoRawFileNames()) GTEST_SKIP() << why;
  const TempDir dir;
  dir.Write("\x93\xfa.txt", "");  // CP932 bytes, as an old archive leaves them
  const FolderListing listing = ListFolder(dir.path());
  ASSERT_EQ(listing.items.size(), 1u);
  EXPECT_EQ(listing.items[0].name, "\x93\xfa.txt");
}

TEST(FolderListing, LinksAreListedAsLinksWithTheirTargets) {
  if (const char* why = WhyNoSymlinks()) GTEST_SKIP() << why;
  const TempDir dir;
  dir.Write("target.txt", "abc");
  std::filesystem::create_directory(PathOf(dir.file("folder")));
  ASSERT_TRUE(MakeSymlink("target.txt", dir.file("to_file")));
  ASSERT_TRUE(MakeSymlink("folder", dir.file("to_folder")));
  ASSERT_TRUE(MakeSymlink("nowhere", dir.file("dangling")));
  ASSERT_TRUE(MakeSymlink("loop", dir.file("loop")));
  // Link targets are relative to the listed folder, so each one resolves to an entry made just
  // above or to nothing.
  const FolderListing listing = ListFolder(dir.path());
  ASSERT_FALSE(listing.error);
  struct LinkCase {
    const char* name;
    std::optional<EntryKind> target;
  };
  // The kind is always Link because links are not followed; the target kind follows the link and
  // is empty when it leads nowhere or loops on itself.
  for (const LinkCase& c : {LinkCase{"to_file", EntryKind::File},
                            LinkCase{"to_folder", EntryKind::Folder},
                            LinkCase{"dangling", std::nullopt}, LinkCase{"loop", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    const FolderItem* item = Find(listing, c.name);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, EntryKind::Link);
    EXPECT_EQ(item->target, c.target);
  }
  EXPECT_EQ(Find(listing, "to_file")->state.size, 3u);  // the target's
  EXPECT_EQ(LinkText(dir.file("to_folder")), "folder");
  // A path that is no link has no link text, even though it exists.
  EXPECT_EQ(LinkText(dir.file("target.txt")), std::nullopt);
}

// The FIFO is created with no writer, so this test would hang if listing opened entries instead of
// only asking their kind.
TEST(FolderListing, FifosAreOtherAndNeverOpened) {
  if (const char* why = WhyNoFifos()) GTEST_SKIP() << why;
  const TempDir dir;
  ASSERT_TRUE(MakeFifo(dir.file("pipe")));
  // Opening the FIFO would wait for a writer: the listing returns at once.
  const FolderListing listing = ListFolder(dir.path());
  ASSERT_EQ(listing.items.size(), 1u);
  EXPECT_EQ(listing.items[0].kind, EntryKind::Other);
}

TEST(FolderListing, AFolderThatCannotBeReadGivesTheSystemsReason) {
  const TempDir dir;
  const FolderListing missing = ListFolder(dir.file("missing"));
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->path, dir.file("missing"));
  EXPECT_EQ(missing.error->code, SystemErrorCode(ENOENT));
  // Returns rather than skips, so the check on the missing folder above still counts where there
  // are no permission bits.
  if (WhyNoPermissionBits()) return;
  std::filesystem::create_directory(PathOf(dir.file("closed")));
  SetMode(dir.file("closed"), 0);
  const FolderListing closed = ListFolder(dir.file("closed"));
  // The mode is restored before the assertion so the temporary folder can still be removed when
  // the assertion fails and ends the test.
  SetMode(dir.file("closed"), 0700);
  ASSERT_TRUE(closed.error);
  EXPECT_EQ(closed.error->code, EACCES);
}

TEST(FolderListing, FolderIdentityFollowsLinks) {
  if (const char* why = WhyNoSymlinks()) GTEST_SKIP() << why;
  const TempDir dir;
  std::filesystem::create_directory(PathOf(dir.file("folder")));
  ASSERT_TRUE(MakeSymlink("folder", dir.file("link")));
  // A link to a folder and the folder itself share one identity, while the parent has a different
  // one.
  EXPECT_EQ(FolderIdentityOf(dir.file("folder")), FolderIdentityOf(dir.file("link")));
  EXPECT_NE(FolderIdentityOf(dir.file("folder")), FolderIdentityOf(dir.path()));
}

}  // namespace
