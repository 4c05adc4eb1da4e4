// The lines of a file as the matcher reads them while the file is read: the
// lines from the matcher's position to as far ahead as it has looked, taken
// from batches (line_stream.h) as it looks further, and given back once it
// has passed them. Line numbers are entries as in a LineList: line i of the
// file (of the lines loading kept) is entry i; entry 0 and every entry past
// the last line read as the empty text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "core/line_stream.h"

// Where a window's batches come from, and where they go once read.
class LineFeed {
 public:
  virtual ~LineFeed() = default;
  // The next batch of the file, after waiting for it; never called again
  // after a batch marked last.
  virtual std::unique_ptr<LineBatch> Next() = 0;
  // A batch whose lines are no longer needed.
  virtual void Recycle(std::unique_ptr<LineBatch> batch) = 0;
};

class LineWindow {
 public:
  using Index = std::int64_t;

  explicit LineWindow(LineFeed& feed, bool utf8) : feed_(feed), utf8_(utf8) {}
  LineWindow(const LineWindow&) = delete;
  LineWindow& operator=(const LineWindow&) = delete;
  ~LineWindow();

  // The smaller of the file's line count and limit, reading on as far as
  // that takes (the count itself once the file has ended before limit).
  Index CountUpTo(Index limit) {
    if (limit <= top_ || ended_) return std::min(limit, top_);
    return ReadUpTo(limit);
  }

  // Entry i, which CountUpTo has reached (or which lies past the end).
  std::string_view Text(Index i) const { return Held(i) ? texts_[Slot(i)] : std::string_view(); }
  std::uint32_t Hash(Index i) const;
  // The number in the file of the line entry i holds; 0 for entry 0 and
  // past the last line.
  std::uint64_t Number(Index i) const { return Held(i) ? numbers_[Slot(i)] : 0; }

  // The first entry from first to last (which CountUpTo has reached) whose
  // text equals text (with hash hash), or 0.
  Index Find(Index first, Index last, std::string_view text, std::uint32_t hash) const;

  // Entries before `before` are not read again: their batches go back, and
  // lines before it that have not been read yet are passed over as they come.
  void Release(Index before) {
    if (before > base_) Drop(before);
  }

  bool utf8() const { return utf8_; }

  // The number in the file of the last line read (0 before the first).
  std::uint64_t LastNumber() const { return lastNumber_; }

 private:
  bool Held(Index i) const { return i >= base_ && i <= top_; }
  std::size_t Slot(Index i) const { return offset_ + static_cast<std::size_t>(i - base_); }
  Index ReadUpTo(Index limit);
  void Drop(Index before);

  struct HeldBatch {
    std::unique_ptr<LineBatch> batch;
    Index lastEntry;  // the entry of its last line
  };

  LineFeed& feed_;
  bool utf8_;
  // The first entry held; lines before it that are still to come are passed
  // over as they come.
  Index base_ = 1;
  Index top_ = 0;  // the last line read
  bool ended_ = false;
  std::uint64_t lastNumber_ = 0;
  // Entry base_ + k is at offset_ + k; the arrays slide down now and then.
  std::size_t offset_ = 0;
  std::vector<std::uint32_t> hashes_;
  std::vector<std::string_view> texts_;
  std::vector<std::uint64_t> numbers_;
  std::deque<HeldBatch> batches_;
};
