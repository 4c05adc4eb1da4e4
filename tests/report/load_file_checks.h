// What the loading tests check a loaded record against, and the settings
// they load with.
#pragma once

#include <string>
#include <vector>

#include "core/load_file.h"
#include "settings/compare_settings.h"
#include "support/scripted_messages.h"

// Lines 1 .. LineCount of a record, after checking the fixed empty entries
// around them.
inline std::vector<std::string> KeptLines(const FileRec& rec) {
  const std::size_t n = rec.LineCount();
  EXPECT_EQ(rec.Lines.size(), n + 2);
  EXPECT_EQ(rec.Lines[0], "");
  EXPECT_EQ(rec.Lines[n + 1], "");
  std::vector<std::string> out;
  for (std::size_t i = 1; i <= n; ++i) out.emplace_back(rec.Lines[i]);
  return out;
}

// Settings that keep the lines as they are: no blanks, tabs or line ends
// are changed.
inline Settings PlainSettings() {
  Settings s = DefaultSettings("/nowhere");
  s.RET_CODE = 0;
  s.SPC_CHK = 0;
  s.TAB_CODE = 0;
  return s;
}

// Loads the file at good into rec, then the one at bad in its place, which
// must fail; shown gets the messages of the failed load.
inline void LoadBadAfterGood(FileRec& rec, const std::string& good, const std::string& bad,
                             std::vector<Message>& shown) {
  rec.FullPath = good;
  ASSERT_TRUE(LoadFile(rec, PlainSettings()));
  ScriptedMessages messages;
  rec.FullPath = bad;
  EXPECT_FALSE(LoadFile(rec, PlainSettings()));
  shown = messages.shown();
}
