// How a line's characters take the columns of a monospaced grid, and where in
// its bytes each column lies. A line is walked once to learn its width; a
// place is kept every few hundred columns, so that any column of a line of
// millions can be found, and laid out from, by walking a short stretch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/inline_diff_chars.h"

inline constexpr int kTabColumns = 8;

// What a character is shown as.
enum class CharKind : std::uint8_t {
  Text,   // itself, with the marks that combine with it
  Tab,    // blanks up to the next tab stop
  Code,   // a control or an invisible character: its code, as ^J or <200B>
  Bytes,  // bytes that are not valid: \xNN each
};

// One character as shown: where its bytes end, its columns and its kind.
struct ShownChar {
  std::size_t end = 0;
  int columns = 0;
  CharKind kind = CharKind::Text;
  LineUnit first;  // its first unit
};

// The character that starts at text[pos] (the working form when utf8, else
// CP932 bytes), standing at column (which places the tab stops).
ShownChar ShownCharAt(std::string_view text, std::size_t pos, bool utf8, std::size_t column);

// Whether a character is shown by its code rather than drawn: the controls,
// and the invisible characters that change the order or the joins of the
// text around them (direction marks and overrides, zero-width spaces and
// joiners, the byte order mark inside a line, line and paragraph
// separators), so that a line can never look like what it is not.
bool ShownAsCode(char32_t code);

// A character's first byte and the column it starts at.
struct LinePlace {
  std::size_t byte = 0;
  std::size_t column = 0;
  bool operator==(const LinePlace&) const = default;
};

// A line's width and the places to find its columns by. The line is walked
// only as far as it is asked about, and on by Measure; until the walk has
// reached the end, its width is an estimate: the columns walked and one a
// byte for the rest. It views the text, which must outlive it.
class LineColumns {
 public:
  LineColumns() = default;
  LineColumns(std::string_view text, bool utf8) : text_(text), utf8_(utf8) {}

  std::string_view text() const { return text_; }
  bool utf8() const { return utf8_; }
  // Whether the walk has reached the line's end, and the width is exact.
  bool measured() const { return walked_.byte >= text_.size(); }
  // Columns of the whole line (an estimate until measured).
  std::size_t columns() const { return walked_.column + (text_.size() - walked_.byte); }
  // Walks on by about this many bytes.
  void Measure(std::size_t bytes);
  // The character that covers column; past the last one, the line's end.
  LinePlace PlaceAtColumn(std::size_t column);
  // The character that holds byte; past the last one, the line's end.
  LinePlace PlaceAtByte(std::size_t byte);

 private:
  // Columns between two places kept.
  static constexpr std::size_t kStride = 512;
  // Walks on until past byte or past column, or to the end.
  void WalkOn(std::size_t byte, std::size_t column);
  LinePlace WalkFrom(LinePlace from, std::size_t column, std::size_t byte) const;

  std::string_view text_;
  bool utf8_ = false;
  LinePlace walked_;  // where the walk has reached: a character's start
  std::size_t nextPlace_ = kStride;
  // The first character at or past each multiple of kStride columns after
  // the first one, in order.
  std::vector<LinePlace> places_;
};
