// The status of the folders present on both sides, from all under them:
// different when anything under them differs, else error when anything
// could not be read, else same. Entries pass through in path order; each
// folder is settled once the first entry that is not under it has come (or
// at the end).
#pragma once

#include <cstddef>
#include <vector>

#include "run/folder_request.h"

class FolderRollUp {
 public:
  FolderRollUp(FolderSink& sink, FolderSummary& summary) : sink_(sink), summary_(summary) {}

  // The next entry in path order: it goes on to the sink.
  void Pass(std::size_t index, const FolderEntry& entry);
  // Settles every folder still open (at the end, or when the run stops).
  void Finish();

 private:
  struct OpenFolder {
    std::size_t index = 0;
    std::size_t depth = 0;
    bool differs = false;
    bool failed = false;
  };
  void Fold(EntryStatus status);
  void SettleInnermost();

  FolderSink& sink_;
  FolderSummary& summary_;
  std::vector<OpenFolder> open_;  // the folders the walk is in, outermost first
};
