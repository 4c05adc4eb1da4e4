// The lines of one loaded file, as CP932 bytes. Entry 0 and the spare entry
// after the last line are always empty; an index outside the entries reads as
// the empty text as well, so the matcher never reads out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// All lines of a file back to back, with where each entry begins and a hash of
// each entry, so that comparing two lines is mostly comparing two numbers.
// The hashes sit in one contiguous array so that the matcher's look-ahead
// walks memory in order.
struct LineStore {
  std::string bytes;
  std::vector<std::uint64_t> starts;  // entry i is bytes[starts[i], starts[i + 1])
  std::vector<std::uint64_t> hashes;  // one per entry
};

// The hash of the empty text. Fixed, so that reads outside the entries need
// no store at all.
inline constexpr std::uint64_t kEmptyLineHash = 0;

// Hash used for line equality; equal texts give equal hashes (different texts
// may share one, so a match of hashes is always confirmed on the bytes).
std::uint64_t HashLine(std::string_view text);

class LineList {
 public:
  LineList() = default;
  explicit LineList(std::shared_ptr<const LineStore> store) : store_(std::move(store)) {}

  // Entries 0 .. n+1 for the given lines 1 .. n (mostly for tests).
  static LineList FromLines(const std::vector<std::string>& lines);

  // Number of entries: LineCount + 2 once loaded, 0 before the first load.
  std::size_t size() const { return store_ ? store_->hashes.size() : 0; }
  bool empty() const { return size() == 0; }

  std::string_view operator[](std::size_t i) const {
    if (i >= size()) return {};
    const auto b = store_->starts[i];
    return std::string_view(store_->bytes).substr(b, store_->starts[i + 1] - b);
  }

  // Hash of entry i; the hash of the empty text outside the entries.
  std::uint64_t hash(std::size_t i) const {
    return i < size() ? store_->hashes[i] : kEmptyLineHash;
  }

  // True when entries i of this list and j of other hold the same bytes.
  bool Equal(std::size_t i, const LineList& other, std::size_t j) const {
    return hash(i) == other.hash(j) && (*this)[i] == other[j];
  }

  const std::shared_ptr<const LineStore>& store() const { return store_; }

 private:
  std::shared_ptr<const LineStore> store_;
};

// Builds a LineStore line by line: entry 0 is added at construction, the
// spare entry by Finish().
class LineStoreBuilder {
 public:
  LineStoreBuilder();
  // Appends one entry.
  void Add(std::string_view text);
  // Appends the spare entry and hands the store over.
  LineList Finish();
  // To build a line in place: append its bytes to bytes(), then EndLine().
  std::string& bytes() { return store_->bytes; }
  void EndLine();  // closes the entry made of the bytes appended since the last one

 private:
  std::shared_ptr<LineStore> store_;
};
