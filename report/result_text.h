// The pieces of the result file, in CP932 or UTF-8: the header with the file
// facts, one record per result row, and the footer. Each piece is appended to
// a buffer that the caller streams to the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/records.h"
#include "settings/compare_settings.h"

// The column width of the fixed layout in bytes: MAX_COL cut to a whole number
// of bytes, 0 when it is negative or not a number, and no more than
// kMaxColumnWidth.
inline constexpr std::size_t kMaxColumnWidth = 1 << 20;
std::size_t ColumnWidth(double maxCol);

// The result file is UTF-8: OUT_CODE 2, or OUT_CODE automatic (0 or any value
// but 1 and 2) and an input that was not read as CP932.
bool ResultInUtf8(const FileRec& a, const FileRec& b, const Settings& settings);

// The line ends of the result file: OUT_EOL 1 ends every line with LF
// alone; any other value ends each record with CR LF and joins the lines
// inside a record (the header's and the footer's) with a lone CR.
struct ResultLineEnds {
  std::string_view record = "\r\n";
  std::string_view inRecord = "\r";
};
ResultLineEnds LineEndsOf(const Settings& settings);

// Appends the header records H1 to H7: the explanation of the settings in
// force and the file-facts block of both files, in the result file's
// encoding.
void WriteReportHeader(std::string& out, const FileRec& a, const FileRec& b,
                       const Settings& settings);

// How the body rows are laid out, taken once from the settings.
struct RowLayout {
  bool tabLayout = false;   // COL_OPT not 0
  std::size_t width = 0;    // the fixed layout's column width in bytes
  bool rowNumbers = false;  // LINE_NUM 1
  bool utf8 = false;        // the result file is UTF-8: widths are display columns
  bool utf8Lines = false;   // the line texts are the UTF-8 working form
  // The working form may hold escapes of invalid bytes, which a UTF-8 result
  // writes as the bytes themselves.
  bool mayHoldEscapes = false;
  std::string_view recordEnd = ResultLineEnds().record;
};
RowLayout MakeRowLayout(const Settings& settings);
// The same for a result of the files a and b.
RowLayout MakeRowLayout(const Settings& settings, const FileRec& a, const FileRec& b);

// Appends the record of result row `row` (counted from 1).
void AppendRowRecord(std::string& out, std::size_t row, const ResultRow& result,
                     const RowLayout& layout);

// Appends the record that stands for rows a report left out: the words
// (UTF-8) between dashes, in the result file's encoding.
void AppendGapRecord(std::string& out, std::string_view words, const RowLayout& layout);

// Appends text filled with blanks, or cut, to exactly width bytes. A
// double-byte character that the cut would split leaves one blank in its place.
void AppendFixedPart(std::string& out, std::string_view text, std::size_t width);

// Appends the footer record.
void AppendFooter(std::string& out, const ResultLineEnds& ends);
