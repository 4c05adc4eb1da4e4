/*
 * Forwards entries to the report as they arrive, but from the first unsettled one on, each waits
 * until those before it settle.
 */
#include "run/settled_entries.h"

void SettledEntries::Entry(std::size_t index, const FolderEntry& entry) {
  if (held_.empty() && entry.settled) {
    report_.Entry(entry);
    return;
  }
  // first_ is set only when the queue restarts, so held_[k] is entry first_ + k, which Settled
  // relies on.
  if (held_.empty()) first_ = index;
  held_.push_back(entry);
}

void SettledEntries::Settled(std::size_t index, EntryStatus status) {
  FolderEntry& folder = held_[index - first_];
  folder.status = status;
  folder.settled = true;
  while (!held_.empty() && held_.front().settled) {
    report_.Entry(held_.front());
    held_.pop_front();
    ++first_;
  }
}
