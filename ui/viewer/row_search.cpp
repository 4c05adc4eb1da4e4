#include "ui/viewer/row_search.h"

#include <QMetaObject>
#include <algorithm>

#include "core/inline_diff_chars.h"
#include "platform/codepage.h"

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// How often the worker looks whether it should stop.
constexpr std::size_t kStopCheckItems = 4096;

}  // namespace

SearchText::SearchText(std::string_view utf8) : utf8_(utf8), cp932_(cp932::FromUtf8(utf8)) {
  // A character CP932 lacks comes out as "?": no CP932 line holds the text.
  inCp932_ =
      std::count(cp932_.begin(), cp932_.end(), '?') == std::count(utf8_.begin(), utf8_.end(), '?');
}

std::optional<std::size_t> SearchText::MatchAt(std::string_view text, bool utf8,
                                               std::size_t pos) const {
  const std::string& needle = utf8 ? utf8_ : cp932_;
  if (text.size() - pos < needle.size()) return std::nullopt;
  if (utf8) {
    for (std::size_t i = 0; i < needle.size(); ++i)
      if (FoldAscii(text[pos + i]) != FoldAscii(needle[i])) return std::nullopt;
    return pos + needle.size();
  }
  // CP932: character by character, so that the trail byte of a double-byte
  // character never matches a letter, nor a letter half of a character.
  std::size_t i = 0, p = pos;
  while (i < needle.size()) {
    if (p >= text.size()) return std::nullopt;
    const std::size_t length = cp932::CharLength(text, p);
    if (length != cp932::CharLength(needle, i)) return std::nullopt;
    if (length == 1 ? FoldAscii(text[p]) != FoldAscii(needle[i])
                    : text.compare(p, 2, needle, i, 2) != 0)
      return std::nullopt;
    i += length;
    p += length;
  }
  return p;
}

std::optional<ByteRange> SearchText::FindFrom(std::string_view text, bool utf8,
                                              std::size_t from) const {
  std::size_t boundary = 0;
  return FindFrom(text, utf8, from, boundary);
}

std::optional<ByteRange> SearchText::FindFrom(std::string_view text, bool utf8, std::size_t from,
                                              std::size_t& boundary) const {
  if (empty() || (!utf8 && !inCp932_)) return std::nullopt;
  const std::string& needle = utf8 ? utf8_ : cp932_;
  // The bytes are searched first, which rules out most lines at once; a match
  // of bytes counts where it begins at a character and matches by characters.
  for (std::size_t start = from; start < text.size();) {
    const auto hit =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), needle.begin(),
                    needle.end(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
    if (hit == text.end()) return std::nullopt;
    const auto pos = static_cast<std::size_t>(hit - text.begin());
    while (boundary < pos) boundary += LineUnitAt(text, boundary, utf8).length;
    if (boundary == pos)
      if (const std::optional<std::size_t> end = MatchAt(text, utf8, pos))
        return ByteRange{pos, *end};
    start = pos + 1;
  }
  return std::nullopt;
}

std::optional<ByteRange> SearchText::FindBefore(std::string_view text, bool utf8,
                                                std::size_t before) const {
  // One walk along the line: the characters passed on the way to a match are
  // not walked again on the way to the next.
  std::optional<ByteRange> last;
  std::size_t boundary = 0;
  for (std::size_t from = 0;;) {
    const std::optional<ByteRange> match = FindFrom(text, utf8, from, boundary);
    if (!match || match->begin >= before) return last;
    last = match;
    from = match->begin + 1;
  }
}

std::optional<SearchPlace> FindInRows(const ResultList& rows, const ShownRows& shown,
                                      std::size_t startItem, std::optional<SearchPlace> after,
                                      bool forward, const SearchText& text, bool& wrapped,
                                      std::stop_token stop) {
  wrapped = false;
  const std::size_t items = shown.size();
  if (items == 0 || text.empty()) return std::nullopt;
  startItem = std::min(startItem, items - 1);
  if (after && after->item != startItem) after.reset();
  const bool utf8[2] = {rows.LinesA().utf8(), rows.LinesB().utf8()};
  // One side of one item: forward the first match that begins after `at`
  // (from the start without), backward the last that begins before it.
  auto search = [&](std::size_t item, int side,
                    std::optional<std::size_t> at) -> std::optional<SearchPlace> {
    const ShownRows::Item shownItem = shown[item];
    if (shownItem.folded != 0) return std::nullopt;
    const ResultRow row = rows[shownItem.row];
    const std::string_view line = side == 0 ? row.TextA : row.TextB;
    const std::optional<ByteRange> match =
        forward ? text.FindFrom(line, utf8[side], at ? *at + 1 : 0)
                : text.FindBefore(line, utf8[side], at ? *at : line.size() + 1);
    if (!match) return std::nullopt;
    return SearchPlace{item, side, *match};
  };
  const int firstSide = forward ? 0 : 1;
  const int secondSide = 1 - firstSide;

  // The start item: after the last match in it, or whole.
  if (after) {
    if (auto found = search(startItem, after->side, after->range.begin)) return found;
    if (after->side == firstSide)
      if (auto found = search(startItem, secondSide, std::nullopt)) return found;
  } else {
    for (const int side : {firstSide, secondSide})
      if (auto found = search(startItem, side, std::nullopt)) return found;
  }
  // The other items in turn, round the end; after a match, the start item
  // again last of all, for what lies before the match.
  const std::size_t steps = after ? items : items - 1;
  for (std::size_t step = 1; step <= steps; ++step) {
    if (step % kStopCheckItems == 0 && stop.stop_requested()) return std::nullopt;
    std::size_t item;
    if (forward) {
      item = startItem + step < items ? startItem + step : startItem + step - items;
      if (item <= startItem) wrapped = true;
    } else {
      item = startItem >= step ? startItem - step : startItem + items - step;
      if (item >= startItem) wrapped = true;
    }
    for (const int side : {firstSide, secondSide})
      if (auto found = search(item, side, std::nullopt)) return found;
  }
  return std::nullopt;
}

RowSearch::~RowSearch() { Stop(); }

void RowSearch::Stop() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
  running_ = false;
  ++searches_;
}

void RowSearch::Start(const ResultList& rows, const ShownRows& shown, std::size_t startItem,
                      std::optional<SearchPlace> after, bool forward, const SearchText& text) {
  Stop();
  running_ = true;
  const unsigned search = searches_;
  // The worker holds its own copies: the rows are shared, not copied, and
  // stay alive however the window changes meanwhile.
  worker_ = std::jthread(
      [this, rows, shown, startItem, after, forward, text, search](std::stop_token stop) {
        bool wrapped = false;
        const std::optional<SearchPlace> found =
            FindInRows(rows, shown, startItem, after, forward, text, wrapped, stop);
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            this,
            [this, found, wrapped, search] {
              if (search != searches_) return;  // a later search took its place
              running_ = false;
              emit finished(found, wrapped);
            },
            Qt::QueuedConnection);
      });
}
