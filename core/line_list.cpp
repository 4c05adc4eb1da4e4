/*
 * Hashes lines and fills a LineStore entry by entry. LineStoreBuilder appends each line's bytes
 * and then adds its entry, which is cut from the end of the previous entry to the new end and then
 * hashed. Start adds the empty entry 0, and Finish adds the empty spare entry, hands the store to
 * a LineList and starts a fresh store, so one builder can build several lists.
 */
#include "core/line_list.h"

#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/byte_escape.h"
#include "platform/text_encoding.h"

std::uint32_t HashLine(std::string_view text) {
  // The empty text takes the fixed kEmptyLineHash, so an empty line hashes the same as an index
  // read outside the entries.
  if (text.empty()) return kEmptyLineHash;
  // The low half of the library's 64-bit hash; a collision only costs a
  // comparison of the bytes.
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
}

std::uint32_t HashWorkingLine(std::string_view text) {
  // A line with nothing to fold is hashed as it stands, without building a folded copy.
  if (!HasFoldable(text)) return HashLine(text);
  return HashLine(FoldEquivalents(text));
}

bool SameFoldedText(std::string_view a, std::string_view b) {
  return FoldEquivalents(a) == FoldEquivalents(b);
}

void LineStore::Reserve(std::size_t entries) {
  // starts_ holds one more value than hashes_, because it keeps the leading 0 beside each entry's
  // end.
  starts_.reserve(entries + 1);
  hashes_.reserve(entries);
}

void LineStore::AddEntry(std::size_t end) {
  // Row records hold a line as a 32-bit index.
  if (hashes_.size() >= std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("too many lines");
  const std::size_t begin = start(hashes_.size());
  const std::string_view text(bytes.data() + begin, end - begin);
  hashes_.push_back(utf8_ && mayHoldFoldable ? HashWorkingLine(text) : HashLine(text));
  // The first end past 32 bits copies every start so far into wideStarts_ and frees starts_; from
  // then on start() reads only the 64-bit array. An end of 2^32 + 5, for example, makes the
  // switch.
  if (wideStarts_.empty() && end > std::numeric_limits<std::uint32_t>::max()) {
    wideStarts_.assign(starts_.begin(), starts_.end());
    Array<std::uint32_t>().swap(starts_);
  }
  if (wideStarts_.empty())
    starts_.push_back(static_cast<std::uint32_t>(end));
  else
    wideStarts_.push_back(end);
  // Entry 0 and the spare entry hold no line of the file.
  if (!numbers_.empty() && numbers_.size() < hashes_.size()) numbers_.push_back(0);
}

void LineStore::AddLineEntry(std::size_t end, std::uint64_t number) {
  if (number > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many lines");
  const std::size_t entry = hashes_.size();
  if (numbers_.empty() && number != entry) {
    // The first dropped line: from here on the numbers are kept.
    numbers_.reserve(hashes_.capacity());
    for (std::size_t i = 0; i < entry; ++i) numbers_.push_back(static_cast<std::uint32_t>(i));
  }
  AddEntry(end);
  // AddEntry pushed a 0 for this entry, which is replaced here by its real number.
  if (!numbers_.empty()) numbers_.back() = static_cast<std::uint32_t>(number);
}

LineList LineList::FromLines(const std::vector<std::string>& lines, bool utf8) {
  LineStoreBuilder b(utf8);
  for (const auto& l : lines) b.Add(l);
  return b.Finish();
}

LineStoreBuilder::LineStoreBuilder(bool utf8) : utf8_(utf8) { Start(); }

void LineStoreBuilder::Start() {
  store_ = std::make_shared<LineStore>(utf8_);
  store_->AddEntry(0);  // entry 0, empty
}

void LineStoreBuilder::Reserve(std::size_t bytes, std::size_t lines) {
  store_->bytes.reserve(bytes);
  // The two extra entries are entry 0 and the spare entry.
  store_->Reserve(lines + 2);
}

void LineStoreBuilder::Add(std::string_view text) {
  // The flag is only ever set, never cleared, so one line that may hold an escape marks the whole
  // store.
  if (utf8_ && MayHoldByteEscape(text)) store_->mayHoldEscapes = true;
  store_->bytes.append(text);
  store_->AddEntry(store_->bytes.size());
}

void LineStoreBuilder::Add(std::string_view text, std::uint64_t number) {
  if (utf8_ && MayHoldByteEscape(text)) store_->mayHoldEscapes = true;
  store_->bytes.append(text);
  store_->AddLineEntry(store_->bytes.size(), number);
}

LineList LineStoreBuilder::Finish() {
  store_->AddEntry(store_->bytes.size());  // the spare entry, empty
  auto done = std::move(store_);
  Start();
  return LineList(std::move(done));
}
