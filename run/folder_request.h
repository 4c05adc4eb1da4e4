// A folder comparison as a value: what to compare and how, in; its entries,
// in path order, out through a sink as they are done.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/folder_entry.h"
#include "core/path_pattern.h"
#include "platform/file_io.h"
#include "settings/compare_settings.h"

struct FolderRequest {
  std::string folderA, folderB;
  Settings settings;  // how text files are compared
  EntryFilter filter;
  // Files are judged by size and last write (within 2 seconds, as FAT keeps
  // it) without being read.
  bool quick = false;
  // Links to folders are descended (never twice into the same folder on one
  // branch); otherwise they are listed as links and compared by their targets' texts.
  bool followLinks = false;
  // The comparisons running at once; 0 for one per core.
  unsigned threads = 0;
  // The memory the comparisons share, whatever their number.
  std::size_t memoryBudget = std::size_t{64} << 20;
};

// Where the entries go, on the thread that called CompareFolders, in path
// order: the entries of a folder right after it, each folder's before its
// subfolders' (names compared by their bytes). Entries are numbered from 0
// in that order.
class FolderSink {
 public:
  virtual ~FolderSink() = default;
  // Both top folders could be listed: the entries follow.
  virtual void Started() {}
  // An entry whose comparison is done. A folder on both sides comes at once,
  // unsettled (FolderEntry::settled false), before all under it.
  virtual void Entry(std::size_t index, const FolderEntry& entry) = 0;
  // The status of unsettled folder `index`, once all under it has come.
  virtual void Settled(std::size_t index, EntryStatus status) = 0;
};

struct FolderOutcome {
  FolderSummary summary;  // the entries of each status, folders by their settled status
  // Stopped by the caller: the sink has every entry up to the first one
  // not done, and the folders above them settled as far as they were seen.
  bool cancelled = false;
  // A top folder that is missing or cannot be read (nothing was compared),
  // with which side it is (0 for A, 1 for B).
  std::optional<FileError> topError;
  int topErrorSide = 0;
};
