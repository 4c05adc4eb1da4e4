// Finding a text in the rows the viewer shows, on a worker thread so that the
// window stays responsive on a million rows. Letters A to Z match in either
// case; every other character matches itself.
#pragma once

#include <QObject>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "core/inline_diff.h"
#include "core/records.h"
#include "ui/viewer/model/shown_rows.h"

// The text looked for, in both forms a line can take.
class SearchText {
 public:
  explicit SearchText(std::string_view utf8);

  bool empty() const { return utf8_.empty(); }
  // The first match in text (utf8: the working form, else CP932 bytes) that
  // begins at or after `from`.
  std::optional<ByteRange> FindFrom(std::string_view text, bool utf8, std::size_t from) const;
  // The last match in text that begins before `before`.
  std::optional<ByteRange> FindBefore(std::string_view text, bool utf8, std::size_t before) const;

 private:
  std::optional<std::size_t> MatchAt(std::string_view text, bool utf8, std::size_t pos) const;
  // FindFrom, with the characters known to start at `boundary` (at or
  // before from), which moves on to where the walk stopped.
  std::optional<ByteRange> FindFrom(std::string_view text, bool utf8, std::size_t from,
                                    std::size_t& boundary) const;

  std::string utf8_;
  std::string cp932_;
  bool inCp932_;  // CP932 has every character of the text
};

// Where a search stands or what it found: a side (0 A, 1 B) of the row an
// item shows, and the bytes there.
struct SearchPlace {
  std::size_t item = 0;
  int side = 0;
  ByteRange range;
};

class RowSearch : public QObject {
  Q_OBJECT
 public:
  explicit RowSearch(QObject* parent = nullptr) : QObject(parent) {}
  ~RowSearch() override;

  // Looks through the items of shown, over rows, for text, on the worker:
  // see FindInRows. Stops a search still running.
  void Start(const ResultList& rows, const ShownRows& shown, std::size_t startItem,
             std::optional<SearchPlace> after, bool forward, const SearchText& text);
  void Stop();
  bool Running() const { return running_; }

 signals:
  // The place found (none when the text is nowhere), and whether the search
  // went round an end of the rows to reach it.
  void finished(std::optional<SearchPlace> found, bool wrapped);

 private:
  std::jthread worker_;
  bool running_ = false;
  unsigned searches_ = 0;
};

// The search itself. Forward, it looks through item startItem (A's side,
// then B's), then the items after it, then round from the first; backward
// the other way. With `after`, a match in startItem, the search begins just
// past it, and comes back to startItem last for what lies before it. Folded
// items hold nothing to find. `wrapped` tells whether the match lies round
// the end from startItem.
std::optional<SearchPlace> FindInRows(const ResultList& rows, const ShownRows& shown,
                                      std::size_t startItem, std::optional<SearchPlace> after,
                                      bool forward, const SearchText& text, bool& wrapped,
                                      std::stop_token stop = {});
