// What the loading tests check a loaded record against, and the settings
// they load with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_stream.h"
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

// A line as the streamed reader hands it on.
struct StreamedLine {
  std::string text;
  std::uint32_t hash;
  std::uint64_t number;
  bool operator==(const StreamedLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const StreamedLine& l) {
  return os << testing::PrintToString(l.text) << " #" << l.number << " hash " << l.hash;
}

struct Streamed {
  std::vector<StreamedLine> lines;
  std::uint64_t loneLfs = 0;
  int lastBatches = 0;

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const StreamedLine& line : lines) out.push_back(line.text);
    return out;
  }
};

// Feeds bytes to a batcher in pieces of `piece` bytes, as the reader does.
inline Streamed StreamLines(std::string_view bytes, TextEncoding encoding, bool workingForm,
                            const Settings& settings, std::size_t piece) {
  Streamed out;
  LineBatcher batcher(
      encoding, workingForm, ByteOrderMarkLength(bytes, encoding), settings,
      [&](std::unique_ptr<LineBatch> batch) {
        for (std::size_t i = 0; i < batch->size(); ++i)
          out.lines.push_back({std::string(batch->line(i)), batch->hashes[i], batch->numbers[i]});
        out.lastBatches += batch->last;
      },
      [] { return std::make_unique<LineBatch>(); });
  for (std::size_t pos = 0; pos < bytes.size(); pos += piece)
    batcher.Feed(bytes.substr(pos, piece));
  batcher.Finish();
  out.loneLfs = batcher.LoneLfsInLines();
  return out;
}

// Checks that the streamed reader, fed the bytes of a file loaded whole into
// rec in pieces of several sizes, keeps the lines `expected` and counts the
// lone LFs the whole load counted.
inline void ExpectStreamedAlike(std::string_view bytes, const FileRec& rec,
                                const Settings& settings,
                                const std::vector<std::string>& expected) {
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, bytes.size() + 1}) {
    SCOPED_TRACE(testing::Message() << "streamed in pieces of " << piece);
    const Streamed streamed = StreamLines(bytes, rec.Encoding, rec.Lines.utf8(), settings, piece);
    EXPECT_EQ(streamed.texts(), expected);
    EXPECT_EQ(streamed.loneLfs, rec.LoneLfsInLines);
    EXPECT_EQ(streamed.lastBatches, 1);
  }
}
