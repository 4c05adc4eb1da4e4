// A stretch of a line's columns laid out for display in a monospaced font:
// decoded from its bytes, tabs taken to the next tab stop, each byte that is
// not valid in its encoding written as \xNN and each control or invisible
// character as its code (line_columns.h) in a style of their own, and cut
// into pieces that each start at a known column, so that wide characters and
// combining marks keep every row's columns in line even where the font's own
// widths would not. Only the columns asked for are laid out, however long
// the line.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/inline_diff.h"
#include "ui/viewer/model/line_columns.h"

// The font the rows are drawn in and the width of one column.
class CellFont {
 public:
  explicit CellFont(const QFont& font);

  const QFont& font() const { return font_; }
  const QFontMetricsF& metrics() const { return metrics_; }
  qreal cell() const { return cell_; }
  // True when the font draws the character exactly `columns` columns wide,
  // so that it can be drawn within a run of text.
  bool Fits(char32_t code, int columns) const;

 private:
  QFont font_;
  QFontMetricsF metrics_;
  qreal cell_;
  mutable QHash<char32_t, bool> fits_;
};

// Style bits of a piece.
enum PieceStyle : std::uint8_t {
  kPieceChanged = 1,  // characters that differ from the other side
  kPieceFound = 2,    // what the search found
  kPieceByte = 4,     // bytes that are not valid, controls and invisible characters
  kPieceAlone = 8,    // drawn by itself, centred in its columns
};

struct Piece {
  QString text;
  std::size_t column = 0;
  int columns = 0;
  std::uint8_t style = 0;
};

struct LineLayout {
  std::vector<Piece> pieces;
};

// A run of characters drawn with one call is cut at every multiple of this
// many columns, so that drawing costs by what is visible.
inline constexpr std::size_t kRunColumns = 256;

// Lays out the characters of a line that show in columns [first, end): the
// one that covers `first` (which may begin before it) up to the last that
// begins before `end`, with the characters in `changed` and in `found`
// marked. No piece crosses a multiple of breakEvery columns: a piece of
// blanks or of a code is cut there (and its part at or past `end` left
// out), a run of characters ends there; only a character drawn whole may
// stand across it.
LineLayout LayOutLine(LineColumns& line, const std::vector<ByteRange>& changed, ByteRange found,
                      const CellFont& font, std::size_t first, std::size_t end,
                      std::size_t breakEvery = kRunColumns);

// The text as it is shown, as plain text: characters decoded, bytes that are
// not valid as \xNN, tabs and control characters as they are.
QString LineDisplayText(std::string_view text, bool utf8);
