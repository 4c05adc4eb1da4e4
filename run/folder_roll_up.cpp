/*
 * Entries go on to the sink in path order while a stack keeps the folders not yet settled; each
 * settled status, a leaf's or a folder's, folds into the innermost open folder, so a difference or
 * error reaches every folder above.
 */
#include "run/folder_roll_up.h"

void FolderRollUp::Pass(std::size_t index, const FolderEntry& entry) {
  while (!open_.empty() && open_.back().depth >= entry.depth) SettleInnermost();
  sink_.Entry(index, entry);
  if (!entry.settled) {
    open_.push_back({index, entry.depth});
    return;
  }
  summary_.Count(entry.status);
  Fold(entry.status);
}

void FolderRollUp::Finish() {
  while (!open_.empty()) SettleInnermost();
}

void FolderRollUp::Fold(EntryStatus status) {
  if (open_.empty()) return;
  if (Differs(status))
    open_.back().differs = true;
  else if (status == EntryStatus::Error)
    open_.back().failed = true;
}

void FolderRollUp::SettleInnermost() {
  const OpenFolder folder = open_.back();
  open_.pop_back();
  // A difference outranks an error.
  const EntryStatus status = folder.differs  ? EntryStatus::Different
                             : folder.failed ? EntryStatus::Error
                                             : EntryStatus::Same;
  summary_.Count(status);
  sink_.Settled(folder.index, status);
  Fold(status);
}
