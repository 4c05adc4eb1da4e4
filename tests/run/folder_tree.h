// A pair of small trees, a/ and b/ in a test's folder, with an entry of
// every status a folder comparison gives, and the entries expected of them
// in path order. What the system cannot make here (FIFOs, links, names that
// are not UTF-8, unreadable files for root) is left out of both.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/folder_entry.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

struct ExpectedEntry {
  std::string path;
  EntryStatus status;
  bool operator==(const ExpectedEntry&) const = default;
};

inline void PrintTo(const ExpectedEntry& e, std::ostream* os) {
  *os << e.path << ": " << StatusWord(e.status);
}

struct FolderTrees {
  std::string a, b;
  std::vector<ExpectedEntry> expected;  // with the default filters, in path order
  bool unreadable = false;              // "unreadable.txt" (A's cannot be read) is among them
};

inline FolderTrees MakeFolderTrees(const TempDir& dir) {
  FolderTrees trees{dir.file("a"), dir.file("b"), {}};
  const auto write = [&](const std::string& side, const std::string& rel, std::string_view bytes) {
    std::filesystem::create_directories(PathOf(side + "/" + rel).parent_path());
    dir.Write(std::string(side == trees.a ? "a/" : "b/") + rel, bytes);
  };
  const auto both = [&](const std::string& rel, std::string_view a, std::string_view b) {
    write(trees.a, rel, a);
    write(trees.b, rel, b);
  };
  using S = EntryStatus;
  std::vector<ExpectedEntry>& e = trees.expected;
  both("bin", std::string("\0\1\2", 3), std::string("\0\1\3", 3));
  e.push_back({"bin", S::Different});
  // A file on one side, a folder on the other.
  write(trees.a, "kind", "k\r\n");
  write(trees.b, "kind/inside.txt", "k\r\n");
  e.push_back({"kind", S::TypeDiffers});
  if (!WhyNoSymlinks()) {
    MakeSymlink("same.txt", trees.a + "/link.txt");
    MakeSymlink("same.txt", trees.b + "/link.txt");
    e.push_back({"link.txt", S::Same});
    MakeSymlink("sub", trees.a + "/linked");
    MakeSymlink("sub", trees.b + "/linked");
    e.push_back({"linked", S::Same});
  }
  if (!WhyNoFifos()) {
    MakeFifo(trees.a + "/named.pipe");
    MakeFifo(trees.b + "/named.pipe");
    e.push_back({"named.pipe", S::Skipped});
  }
  write(trees.b, "onlyb.txt", "b\r\n");
  e.push_back({"onlyb.txt", S::OnlyB});
  write(trees.a, "onlydir/f1.txt", "1\r\n");
  write(trees.a, "onlydir/deeper/f2.txt", "2\r\n");
  e.push_back({"onlydir", S::OnlyA});
  both("same.txt", "x\r\n", "x\r\n");
  e.push_back({"same.txt", S::Same});
  both("sub/diff.txt", "one\r\ntwo\r\n", "one\r\nTWO\r\nthree\r\n");
  both("sub/same.txt", "s\r\n", "s\r\n");
  e.push_back({"sub", S::Different});
  e.push_back({"sub/diff.txt", S::Different});
  e.push_back({"sub/same.txt", S::Same});
  if (!WhyNoSymlinks()) {
    // A way back up: followed, it would loop.
    MakeSymlink("..", trees.a + "/sub/up");
    MakeSymlink("..", trees.b + "/sub/up");
    e.push_back({"sub/up", S::Same});
  }
  if (!WhyNoPermissionBits()) {
    both("unreadable.txt", "u\r\n", "u\r\n");
    SetMode(trees.a + "/unreadable.txt", 0);
    e.push_back({"unreadable.txt", S::Error});
    trees.unreadable = true;
  }
  // The same text in UTF-8 and in CP932, under a Japanese name.
  both("日本語.txt", "日本語\r\n", "\x93\xfa\x96\x7b\x8c\xea\r\n");
  e.push_back({"日本語.txt", S::SameText});
  if (!WhyNoRawFileNames()) {
    both("\xff.txt", "raw\r\n", "raw\r\n");
    e.push_back({"\xff.txt", S::Same});
  }
  // Left out by the default filters.
  write(trees.a, ".git/HEAD", "ref\n");
  return trees;
}
