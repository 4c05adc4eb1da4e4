// A line's text laid out for display in a monospaced font: decoded from its
// bytes, tabs taken to the next tab stop, each byte that is not valid in its
// encoding written as \xNN and each control character as ^X in a style of
// their own, and cut into pieces that each start at a known column, so that
// wide characters and combining marks keep every row's columns in line even
// where the font's own widths would not.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/inline_diff.h"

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

inline constexpr int kTabColumns = 8;
// A line is laid out up to this many columns; what lies beyond is told by a
// closing piece that says how many bytes it holds.
inline constexpr std::size_t kMaxLaidOutColumns = 1 << 20;

// Style bits of a piece.
enum PieceStyle : std::uint8_t {
  kPieceChanged = 1,  // characters that differ from the other side
  kPieceFound = 2,    // what the search found
  kPieceByte = 4,     // bytes that are not valid, control characters
  kPieceAlone = 8,    // drawn by itself, centred in its columns
};

struct Piece {
  QString text;
  int column = 0;
  int columns = 0;
  std::uint8_t style = 0;
};

struct LineLayout {
  std::vector<Piece> pieces;
  int columns = 0;
};

// Lays out text (the working form when utf8, else CP932 bytes) with the
// characters in `changed` and in `found` marked, up to maxColumns.
LineLayout LayOutLine(std::string_view text, bool utf8, const std::vector<ByteRange>& changed,
                      ByteRange found, const CellFont& font,
                      std::size_t maxColumns = kMaxLaidOutColumns);

// The text as it is shown, as plain text: characters decoded, bytes that are
// not valid as \xNN, tabs and control characters as they are.
QString LineDisplayText(std::string_view text, bool utf8);
