// The records every part of the program works on: the record of one input
// file, the result rows, and the mark strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_list.h"
#include "platform/file_facts.h"
#include "platform/large_block.h"
#include "platform/text_encoding.h"

// One input file. Path texts are UTF-8; the lines are CP932 bytes or the UTF-8
// working form (Lines.utf8()).
struct FileRec {
  std::string FullPath;                         // as chosen or typed
  std::string DirPath;                          // FullPath without the file name, trailing "/" kept
  std::string FileName;                         // the name alone (a pipe's too: "63" of /dev/fd/63)
  std::string SizeText;                         // size in bytes, decimal digits; empty when not
                                                // known (a pipe)
  std::string StampText;                        // last-write time, "yyyy/MM/dd H:mm:ss"
  // The name the caller gave the file (--label), shown wherever the file is
  // named in place of both its name and its path: a program that hands over
  // temporary copies (git) names the sides as its user knows them.
  std::optional<std::string> Label;
  // The file as its facts were taken: what its lines must have been read
  // from, and what reading it again (SameBytes) must find still.
  std::optional<FileState> State;
  LineList Lines;                               // entries 0 .. LineCount()+1
  TextEncoding Encoding = TextEncoding::Cp932;  // the encoding the file was read in
  // The file's LFs that no CR came before and that stayed inside lines, as
  // they do when only CR and CR LF end a line (IN_EOL not 1); 0 when a lone
  // LF ends a line. A file with some was most likely written with LF line
  // ends, and its user may want to be told so.
  std::uint64_t LoneLfsInLines = 0;
  // Every byte of the file is below 0x80: it is named ASCII wherever its
  // encoding is shown, though its lines are read as Encoding says. Set only
  // where Encoding reads such bytes as ASCII (not ISO-2022-JP or UTF-16).
  bool SevenBit = false;
  // For a file whose Lines hold none of its lines: compared as it is read,
  // its line count as far as the header needs it before the first row (the
  // count itself when the file is shorter than the fixed range's start, at
  // least as many lines as that start otherwise); counted when the main
  // window's box took it, the whole count. Nothing for a loaded file.
  std::optional<std::uint64_t> LinesCounted;

  // Lines held, not counting entry 0 and the spare entry.
  std::size_t LineCount() const { return Lines.size() < 2 ? 0 : Lines.size() - 2; }
};

// The path a file is shown by: its label when it has one.
inline const std::string& ShownPath(const FileRec& file) {
  return file.Label ? *file.Label : file.FullPath;
}

// The mark of a result row.
enum class RowMark : std::uint8_t {
  OnlyA = 0,     // a line of A only
  OnlyB = 1,     // a line of B only
  Modified = 2,  // a changed line
  Unused = 3,    // no row carries it
  Same = 4,      // the same line
};

// How many values RowMark has, for tables indexed by it.
inline constexpr std::size_t kRowMarkCount = 5;

// One row of the result as the writer reads it; the texts are views into the
// lines of the two files, which the ResultList keeps alive. NumberA and
// NumberB are the numbers in their files of the lines the row shows (counting
// every line, also the empty lines loading dropped), 0 where a side shows no
// line of its file.
struct ResultRow {
  std::string_view TextA;
  RowMark Mark;
  std::string_view TextB;
  std::uint32_t NumberA = 0;
  std::uint32_t NumberB = 0;
};

// The rows of one comparison, in order. Row r of the result file is rows[r-1].
// A row is held as the entries of A and B it shows and its mark: 9 bytes a
// row, in blocks of platform/large_block.h.
//
// Copies share the rows, so a window can keep the rows it shows while the
// next comparison replaces the process-wide ones, at no cost per row; a list
// whose rows are shared makes them its own before it changes them.
class ResultList {
 public:
  ResultList() = default;
  // Rows over the lines of a and b.
  ResultList(LineList a, LineList b) : rows_(std::make_shared<Rows>()) {
    rows_->a = std::move(a);
    rows_->b = std::move(b);
  }

  void reserve(std::size_t rows) {
    Rows& own = Own();
    own.lines.reserve(rows);
    own.marks.reserve(rows);
  }
  // Adds a row that shows entry lineA of A and entry lineB of B; entry 0, or
  // an index past the entries, shows nothing.
  void Append(std::size_t lineA, RowMark mark, std::size_t lineB) {
    Rows& own = Own();
    own.lines.push_back({EntryOf(own.a, lineA), EntryOf(own.b, lineB)});
    own.marks.push_back(mark);
  }

  std::size_t size() const { return rows_ ? rows_->marks.size() : 0; }
  bool empty() const { return size() == 0; }
  ResultRow operator[](std::size_t i) const {
    const Rows& rows = *rows_;
    const RowLines& row = rows.lines[i];
    return ResultRow{rows.a[row.a], rows.marks[i], rows.b[row.b], rows.a.LineNumber(row.a),
                     rows.b.LineNumber(row.b)};
  }
  // The mark of row i alone, for walks over many rows.
  RowMark mark(std::size_t i) const { return rows_->marks[i]; }

  // The lines the rows show.
  const LineList& LinesA() const { return rows_ ? rows_->a : kNoLines; }
  const LineList& LinesB() const { return rows_ ? rows_->b : kNoLines; }

  // Walks the rows, each read as a ResultRow.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ResultRow;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = ResultRow;
    const_iterator(const ResultList* list, std::size_t i) : list_(list), i_(i) {}
    ResultRow operator*() const { return (*list_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) { return const_iterator(list_, i_++); }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }

   private:
    const ResultList* list_;
    std::size_t i_;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

 private:
  // Entries hold fewer than 2^32 lines (LineStore), so an entry fits 32 bits.
  static std::uint32_t EntryOf(const LineList& lines, std::size_t i) {
    return i < lines.size() ? static_cast<std::uint32_t>(i) : 0;
  }

  struct RowLines {
    std::uint32_t a, b;
  };
  struct Rows {
    LineList a, b;
    std::vector<RowLines, BlockAllocator<RowLines>> lines;
    std::vector<RowMark, BlockAllocator<RowMark>> marks;
  };
  inline static const LineList kNoLines;

  // The rows, made this list's own first when another list shares them.
  Rows& Own() {
    if (!rows_)
      rows_ = std::make_shared<Rows>();
    else if (rows_.use_count() > 1)
      rows_ = std::make_shared<Rows>(*rows_);
    return *rows_;
  }

  std::shared_ptr<Rows> rows_;
};

// Fills the path fields: FullPath, FileName, and DirPath = fullPath without as
// many characters (not bytes) at its end as fileName has.
void SetFilePath(FileRec& rec, const std::string& fullPath, const std::string& fileName);

// The typed route: the file name is what the existence test reports for the
// path, or for a pipe (/dev/stdin, the shell's <(command)) the path's last
// component; empty when nothing is there. With setFileName false only
// FullPath and DirPath change.
void SetTypedFilePath(FileRec& rec, const std::string& typedPath, bool setFileName = true);

// Number of characters of a UTF-8 text.
std::size_t CountUtf8Chars(std::string_view utf8);

// Where a UTF-8 text ends without its last n characters (a character begins
// at any byte that is not a continuation byte 10xxxxxx); nothing when the
// text holds fewer than n characters.
std::optional<std::size_t> EndWithoutLastChars(std::string_view utf8, std::size_t n);
