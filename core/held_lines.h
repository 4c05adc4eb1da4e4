// A file's lines held whole, as the batches they came in (line_stream.h), for
// a matcher that needs every line at once while the file is read on another
// thread. The holder is itself a feed: a window over it reads the held
// batches first, then the rest of the file, so that when the lines do not fit
// a matcher over a window can run on from where the holding stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "core/line_window.h"

class HeldLines : public LineFeed {
 public:
  using Index = std::int64_t;

  HeldLines(LineFeed& feed, bool utf8) : feed_(feed), utf8_(utf8) {}
  HeldLines(const HeldLines&) = delete;
  HeldLines& operator=(const HeldLines&) = delete;
  ~HeldLines() override;

  // Takes batches from the feed until `limit` lines are held or the file has
  // ended, adding the bytes each takes to `bytes`; stops early, returning
  // false, once `bytes` passes `budget`.
  bool HoldUpTo(Index limit, std::uint64_t& bytes, std::uint64_t budget);
  // The lines held, from line 1 (the lines loading kept, as a window counts
  // them).
  Index count() const { return count_; }

  // Line i, 1 .. count(); other entries read as the empty text, line 0.
  std::string_view Text(Index i) const;
  std::uint32_t Hash(Index i) const;
  std::uint64_t Number(Index i) const;
  bool utf8() const { return utf8_; }

  // The held batches, then the feed's.
  std::unique_ptr<LineBatch> Next() override;
  void Recycle(std::unique_ptr<LineBatch> batch) override { feed_.Recycle(std::move(batch)); }

 private:
  // The batch that holds line i and i's place in it.
  std::pair<const LineBatch*, std::size_t> Find(Index i) const;

  LineFeed& feed_;
  bool utf8_;
  std::deque<std::unique_ptr<LineBatch>> batches_;
  std::vector<Index> firsts_;  // the line each held batch begins with
  Index count_ = 0;
  bool ended_ = false;
};
