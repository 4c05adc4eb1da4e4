// The walk over two trees side by side: each folder's entries of both sides
// matched by name (as the system matches names) and taken in the byte order
// of their names, a folder's entries right after it. The walk decides what
// needs no reading (one side only, kinds that differ, links, what the
// filters leave out) and hands on each pair of files to be compared.
#pragma once

#include <optional>

#include "platform/folder_listing.h"
#include "run/file_pair_compare.h"
#include "run/folder_request.h"

class WalkOutput {
 public:
  virtual ~WalkOutput() = default;
  // The next entry in path order, with the files to compare when it is a
  // pair of files (its status is then still to be found). False stops the walk.
  virtual bool Add(FolderEntry entry, std::optional<PairPaths> pair) = 0;
  // The entries of a folder are all added (those of its subfolders included).
  virtual void FolderDone() {}
};

// Walks the trees below the request's top folders, whose listings the
// caller has made (and found readable).
void WalkFolders(const FolderRequest& request, FolderListing topA, FolderListing topB,
                 WalkOutput& out);
