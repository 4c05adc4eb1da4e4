// The lines of one loaded file, as CP932 bytes or in the UTF-8 working form.
// Entry 0 and the spare entry
// after the last line are always empty; an index outside the entries reads as
// the empty text as well, so the matcher never reads out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_buffer.h"
#include "platform/large_block.h"

// The hash of the empty text. Fixed, so that reads outside the entries need
// no store at all.
inline constexpr std::uint32_t kEmptyLineHash = 0;

bool SameFoldedText(std::string_view a, std::string_view b);

// Hash used for line equality; equal texts give equal hashes (different texts
// may share one, so a match of hashes is always confirmed on the bytes).
std::uint32_t HashLine(std::string_view text);

// The hash of a line of the UTF-8 working form, taken over its folded text.
std::uint32_t HashWorkingLine(std::string_view text);

// Line equality once the hashes agree: the same bytes, or in the working form
// the same text once folded.
inline bool SameLineText(std::string_view a, std::string_view b, bool utf8) {
  return a == b || (utf8 && SameFoldedText(a, b));
}

// All lines of a file back to back, with where each entry begins and a hash of
// each entry, so that comparing two lines is mostly comparing two numbers.
// The hashes sit in one contiguous array so that the matcher's look-ahead
// walks memory in order. A line costs 8 bytes beside its text: a 32-bit
// start (64-bit only in a text of 4 GiB or more) and a 32-bit hash.
class LineStore {
 public:
  // utf8: the lines are the UTF-8 working form: the hashes and equality treat
  // the characters of FoldEquivalents as equal, while the bytes keep each
  // line's own.
  explicit LineStore(bool utf8) : utf8_(utf8) {}

  // The text the entries are cut from, filled by whoever builds the store.
  ByteBuffer bytes;
  // The working form may hold a character FoldEquivalents changes: set, or
  // not, before the first entry is added, so that a text that holds none is
  // hashed without a look for one in every line.
  bool mayHoldFoldable = true;
  // The working form may hold the escape of an invalid byte (byte_escape.h)
  // somewhere: its texts must be unescaped on their way into a file. False
  // only where none can stand.
  bool mayHoldEscapes = false;

  void Reserve(std::size_t entries);
  // Adds the entry that runs from the end of the previous one (from 0 for the
  // first) to end, hashing its text, which must be in bytes by now. Throws
  // std::length_error beyond 2^32 - 1 entries.
  void AddEntry(std::size_t end);
  // The same for a line of the file: `number` is its number in the file,
  // counting every line, also those loading dropped. Throws std::length_error
  // for a number beyond 2^32 - 1.
  void AddLineEntry(std::size_t end, std::uint64_t number);

  std::size_t entries() const { return hashes_.size(); }
  std::string_view entry(std::size_t i) const {
    const std::size_t begin = start(i);
    return {bytes.data() + begin, start(i + 1) - begin};
  }
  std::uint32_t hash(std::size_t i) const { return hashes_[i]; }
  // The number in its file of the line entry i holds (entries 1 .. n).
  std::uint32_t number(std::size_t i) const {
    return numbers_.empty() ? static_cast<std::uint32_t>(i) : numbers_[i];
  }
  const std::uint32_t* hashes() const { return hashes_.data(); }
  bool utf8() const { return utf8_; }

 private:
  std::size_t start(std::size_t i) const {
    return wideStarts_.empty() ? starts_[i] : static_cast<std::size_t>(wideStarts_[i]);
  }

  template <class T>
  using Array = std::vector<T, BlockAllocator<T>>;

  Array<std::uint32_t> starts_{0};   // entry i is bytes[start(i), start(i + 1))
  Array<std::uint64_t> wideStarts_;  // in place of starts_ once they pass 32 bits
  Array<std::uint32_t> hashes_;      // one per entry
  // Each entry's line number in the file; empty as long as entry i is line i
  // (no line was dropped), so a file that drops nothing pays nothing for it.
  Array<std::uint32_t> numbers_;
  bool utf8_;
};

class LineList {
 public:
  LineList() = default;
  explicit LineList(std::shared_ptr<const LineStore> store) : store_(std::move(store)) {}

  // Entries 0 .. n+1 for the given lines 1 .. n (mostly for tests); utf8:
  // the lines are the UTF-8 working form.
  static LineList FromLines(const std::vector<std::string>& lines, bool utf8 = false);

  // Number of entries: LineCount + 2 once loaded, 0 before the first load.
  std::size_t size() const { return store_ ? store_->entries() : 0; }
  bool empty() const { return size() == 0; }

  std::string_view operator[](std::size_t i) const {
    return i < size() ? store_->entry(i) : std::string_view();
  }

  // Hash of entry i; the hash of the empty text outside the entries.
  std::uint32_t hash(std::size_t i) const { return i < size() ? store_->hash(i) : kEmptyLineHash; }

  // The number in its file of the line that entry i holds, counting every
  // line of the file (also the empty lines loading dropped); 0 for entry 0,
  // the spare entry and indices outside the entries, which hold no line.
  std::uint32_t LineNumber(std::size_t i) const {
    return i == 0 || i + 1 >= size() ? 0 : store_->number(i);
  }

  // True when entries i of this list and j of other hold the same text.
  bool Equal(std::size_t i, const LineList& other, std::size_t j) const {
    return hash(i) == other.hash(j) && SameLineText((*this)[i], other[j], utf8());
  }

  // The lines are the UTF-8 working form.
  bool utf8() const { return store_ && store_->utf8(); }
  // Some line may hold the escape of an invalid byte.
  bool mayHoldEscapes() const { return store_ && store_->mayHoldEscapes; }

  const std::shared_ptr<const LineStore>& store() const { return store_; }

 private:
  std::shared_ptr<const LineStore> store_;
};

// Builds a LineStore line by line: entry 0 is added at construction, the
// spare entry by Finish(). utf8: the lines are the UTF-8 working form.
class LineStoreBuilder {
 public:
  explicit LineStoreBuilder(bool utf8 = false);
  void Reserve(std::size_t bytes, std::size_t lines);
  // Appends one entry, the next line of the file.
  void Add(std::string_view text);
  // Appends one entry, line `number` of the file (lines before it were dropped).
  void Add(std::string_view text, std::uint64_t number);
  // Appends the spare entry and hands the store over.
  LineList Finish();

 private:
  void Start();

  bool utf8_;
  std::shared_ptr<LineStore> store_;
};
