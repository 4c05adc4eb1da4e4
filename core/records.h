// The records every part of the program works on: the record of one input
// file, the result rows, and the mark strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_list.h"
#include "platform/text_encoding.h"

// One input file. Path texts are UTF-8; the lines are CP932 bytes or the UTF-8
// working form (Lines.utf8()).
struct FileRec {
  std::string FullPath;                         // as chosen or typed
  std::string DirPath;                          // FullPath without the file name, trailing "/" kept
  std::string FileName;                         // the name alone
  std::string SizeText;                         // size in bytes, decimal digits
  std::string StampText;                        // last-write time, "yyyy/MM/dd H:mm:ss"
  LineList Lines;                               // entries 0 .. LineCount()+1
  TextEncoding Encoding = TextEncoding::Cp932;  // the encoding the file was read in

  // Lines held, not counting entry 0 and the spare entry.
  std::size_t LineCount() const { return Lines.size() < 2 ? 0 : Lines.size() - 2; }
};

// The mark of a result row. The numbers are the marks' places in kMarkText.
enum class RowMark : std::uint8_t {
  OnlyA = 0,     // a line of A only
  OnlyB = 1,     // a line of B only
  Modified = 2,  // a changed line
  Unused = 3,    // no row carries it
  Same = 4,      // the same line
};

// The texts of the marks as the result file shows them, indexed by RowMark.
inline constexpr std::array<std::string_view, 5> kMarkText = {
    "| <-- Add    |", "|   Add -->  |", "|-- Modify --|", "", "|            |",
};

inline constexpr std::string_view MarkTextOf(RowMark mark) {
  return kMarkText[static_cast<std::size_t>(mark)];
}

// One row of the result; the texts are views into the lines of the two files,
// which the ResultList keeps alive.
struct ResultRow {
  std::string_view TextA;
  RowMark Mark;
  std::string_view TextB;
};

// The rows of one comparison, in order. Row r of the result file is rows[r-1].
struct ResultList {
  std::vector<ResultRow> rows;
  std::shared_ptr<const LineStore> keepA, keepB;  // owners of the viewed texts

  std::size_t size() const { return rows.size(); }
  bool empty() const { return rows.empty(); }
  const ResultRow& operator[](std::size_t i) const { return rows[i]; }
  auto begin() const { return rows.begin(); }
  auto end() const { return rows.end(); }
};

// Adds one row at the end of the results.
inline void AppendRow(ResultList& results, std::string_view textA, RowMark mark,
                      std::string_view textB) {
  results.rows.push_back(ResultRow{textA, mark, textB});
}

// Fills the path fields: FullPath, FileName, and DirPath = fullPath without as
// many characters (not bytes) at its end as fileName has.
void SetFilePath(FileRec& rec, const std::string& fullPath, const std::string& fileName);

// The typed route: the file name is what the existence test reports for the
// path (empty when nothing is there). With setFileName false only FullPath and
// DirPath change.
void SetTypedFilePath(FileRec& rec, const std::string& typedPath, bool setFileName = true);

// Number of characters of a UTF-8 text.
std::size_t CountUtf8Chars(std::string_view utf8);

// Where a UTF-8 text ends without its last n characters (a character begins
// at any byte that is not a continuation byte 10xxxxxx); nothing when the
// text holds fewer than n characters.
std::optional<std::size_t> EndWithoutLastChars(std::string_view utf8, std::size_t n);
