// The comparison of one pair of files of a folder comparison: by size and
// time alone in quick mode; otherwise by bytes where the sizes are equal,
// and by text (the streamed comparison) where the bytes differ, unless
// either file is binary.
#pragma once

#include <functional>
#include <string>

#include "core/folder_entry.h"
#include "platform/file_facts.h"
#include "run/memory_budget.h"
#include "settings/compare_settings.h"

// The two files of a pair, and their states as the listing found them.
struct PairPaths {
  std::string a, b;
  FileState listedA, listedB;
};

// Fills entry's status (Same, SameText, Different or Error), binary, rows,
// encodings and error; entry.a and entry.b hold the listing's sizes and
// times. stop is asked between two pieces of reading; true when it stopped
// the comparison (entry is then left as it was).
bool ComparePair(const PairPaths& paths, const Settings& settings, bool quick,
                 MemoryBudget& budget, const std::function<bool()>& stop, FolderEntry& entry);
