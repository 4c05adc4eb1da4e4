/*
 * Turns a stretch of a line's columns into pieces of text, each placed at a known column with
 * style bits. LayOutLine starts at the character covering `first` and steps through characters
 * with ShownCharAt, taking styles from the sorted changed and found ranges. It hands each
 * character to LayoutBuilder, which cuts pieces at every multiple of breakEvery and joins
 * single-column runs. CellFont caches, per code, whether the font draws a character at exactly its
 * column width. LineDisplayText gives the plain decoded text without any layout.
 */
#include "ui/viewer/line_layout.h"

#include <algorithm>
#include <cmath>

#include "core/inline_diff_chars.h"

namespace {

void AppendCode(QString& out, char32_t code) {
  // Codes above U+FFFF take two UTF-16 units in a QString.
  if (QChar::requiresSurrogates(code)) {
    out += QChar(QChar::highSurrogate(code));
    out += QChar(QChar::lowSurrogate(code));
  } else {
    out += QChar(static_cast<char16_t>(code));
  }
}

void AppendByteText(QString& out, unsigned char byte) { out += QString::asprintf("\\x%02X", byte); }

// ^@ .. ^_ and ^? for the C0 controls and DEL; <80> .. <9F> for the C1
// controls, <200B> and the like for the invisible characters: as many
// characters as ShownCharAt gives it columns.
QString CodeText(char32_t code) {
  // The control is shown as the character 0x40 above it, e.g. 0x0A gives "^J" and 0x1B gives "^[".
  if (code < 0x20) return QString("^") + QChar(static_cast<char16_t>(code + 0x40));
  if (code == 0x7F) return "^?";
  // Two hex digits below 0x100, otherwise four, upper-cased, e.g. 0x85 gives "<85>" and 0x200B
  // gives "<200B>": 4 and 6 columns.
  return QString("<%1>")
      .arg(static_cast<unsigned>(code), code < 0x100 ? 2 : 4, 16, QChar('0'))
      .toUpper();
}

// The first of the sorted ranges that ends after pos.
std::size_t FirstEndingAfter(const std::vector<ByteRange>& ranges, std::size_t pos) {
  // The predicate finds the first range whose end exceeds pos; this needs the ranges sorted and
  // not overlapping, so that their ends increase.
  return static_cast<std::size_t>(
      std::upper_bound(ranges.begin(), ranges.end(), pos,
                       [](std::size_t p, const ByteRange& r) { return p < r.end; }) -
      ranges.begin());
}

// Whether a byte offset lies in one of the sorted ranges; `next` walks along.
bool Inside(const std::vector<ByteRange>& ranges, std::size_t& next, std::size_t pos) {
  while (next < ranges.size() && ranges[next].end <= pos) ++next;
  // `next` only moves forward, so the positions asked about must increase from call to call.
  return next < ranges.size() && ranges[next].begin <= pos;
}

class LayoutBuilder {
 public:
  // Pieces end before column `end`, and are cut at every multiple of
  // breakEvery.
  LayoutBuilder(LineLayout& layout, std::size_t end, std::size_t breakEvery)
      : layout_(layout), end_(end), breakEvery_(std::max<std::size_t>(1, breakEvery)) {}

  // A character of `columns` columns at `column`. Text whose every character
  // takes one column (blanks, codes, escapes) may be cut at a break, and what
  // lies past the end is left out; a joinable piece runs on from the piece
  // before when nothing divides them.
  void Add(QString text, std::size_t column, int columns, std::uint8_t style, bool joinable,
           bool cuttable) {
    // A piece that starts at or past the end is dropped; this also drops the tails cut off below.
    if (column >= end_) return;
    const std::size_t end = column + static_cast<std::size_t>(columns);
    // For example, with breakEvery 256, a 6-column "<200B>" at column 253 gets nextBreak 256. It
    // is split into "<20" at 253 and "0B>" at 256.
    const std::size_t nextBreak = (column / breakEvery_ + 1) * breakEvery_;
    if (cuttable && end > nextBreak) {
      const auto head = static_cast<qsizetype>(nextBreak - column);
      // The head ends exactly at the break, so it is added uncut. The tail stays cuttable and may
      // be cut again at a later break.
      Add(text.left(head), column, static_cast<int>(head), style, joinable, false);
      Add(text.mid(head), nextBreak, columns - static_cast<int>(head), style, joinable, true);
      return;
    }
    std::vector<Piece>& pieces = layout_.pieces;
    // Text is appended to the last piece only when both are joinable and share a style. The joined
    // piece must also end in the same breakEvery segment in which the last piece begins.
    if (joinable && lastJoinable_ && !pieces.empty() && pieces.back().style == style &&
        pieces.back().column / breakEvery_ == (end - 1) / breakEvery_) {
      pieces.back().text += text;
      pieces.back().columns += columns;
    } else {
      pieces.push_back({std::move(text), column, columns, style});
    }
    lastJoinable_ = joinable;
  }

 private:
  LineLayout& layout_;
  std::size_t end_;
  std::size_t breakEvery_;
  bool lastJoinable_ = false;
};

}  // namespace

CellFont::CellFont(const QFont& font)
    : font_(font), metrics_(font), cell_(metrics_.horizontalAdvance(QChar('0'))) {}

bool CellFont::Fits(char32_t code, int columns) const {
  // Printable ASCII is taken as one cell without measuring.
  if (code >= 0x20 && code < 0x7F) return true;  // the font is monospaced
  const auto known = fits_.constFind(code);
  if (known != fits_.constEnd()) return known.value();
  QString text;
  AppendCode(text, code);
  // The advance must be within 0.01 of the expected cells, and the glyph must come from this font
  // itself; the answer is cached per code.
  const bool fits = std::abs(metrics_.horizontalAdvance(text) - columns * cell_) < 0.01 &&
                    metrics_.inFontUcs4(static_cast<uint>(code));
  fits_.insert(code, fits);
  return fits;
}

LineLayout LayOutLine(LineColumns& line, const std::vector<ByteRange>& changed, ByteRange found,
                      const CellFont& font, std::size_t first, std::size_t end,
                      std::size_t breakEvery) {
  LineLayout layout;
  LayoutBuilder out(layout, end, breakEvery);
  const std::string_view text = line.text();
  const bool utf8 = line.utf8();
  // This character may begin before `first`, so the first piece can start left of it.
  LinePlace at = line.PlaceAtColumn(first);
  // Starting at the first range that ends after the start byte keeps Inside from walking the
  // earlier ranges.
  std::size_t nextChanged = FirstEndingAfter(changed, at.byte);
  const std::vector<ByteRange> foundRanges =
      found.end > found.begin ? std::vector<ByteRange>{found} : std::vector<ByteRange>{};
  std::size_t nextFound = 0;
  while (at.byte < text.size() && at.column < end) {
    const ShownChar shown = ShownCharAt(text, at.byte, utf8, at.column);
    std::uint8_t style = 0;
    // The style is decided by the character's first byte only.
    if (Inside(changed, nextChanged, at.byte)) style |= kPieceChanged;
    if (Inside(foundRanges, nextFound, at.byte)) style |= kPieceFound;
    switch (shown.kind) {
      case CharKind::Bytes: {
        QString bytes;
        for (int i = 0; i < shown.first.invalidCount; ++i)
          AppendByteText(bytes, shown.first.invalidBytes[static_cast<std::size_t>(i)]);
        // Each invalid byte becomes four columns of \xNN, matching the 4 columns a byte that
        // ShownCharAt gives it.
        out.Add(bytes, at.column, shown.columns, style | kPieceByte, false, true);
        break;
      }
      case CharKind::Tab:
        // A tab becomes blanks up to the tab stop, and these may join the text around them.
        out.Add(QString(shown.columns, QChar(' ')), at.column, shown.columns, style, true, true);
        break;
      case CharKind::Code:
        out.Add(CodeText(shown.first.code), at.column, shown.columns, style | kPieceByte, false,
                true);
        break;
      case CharKind::Text: {
        QString drawn;
        for (std::size_t p = at.byte; p < shown.end;) {
          const LineUnit unit = LineUnitAt(text, p, utf8);
          AppendCode(drawn, unit.code);
          p += unit.length;
        }
        // A character joins a run only when it is one unit without combining marks and the font
        // draws it at its exact width. Otherwise it is a piece of its own with kPieceAlone.
        const bool single = shown.first.length == shown.end - at.byte;
        const bool joinable = single && font.Fits(shown.first.code, shown.columns);
        out.Add(drawn, at.column, shown.columns, joinable ? style : style | kPieceAlone, joinable,
                false);
        break;
      }
    }
    // The next character starts where this one's bytes and columns end.
    at = {shown.end, at.column + static_cast<std::size_t>(shown.columns)};
  }
  return layout;
}

QString LineDisplayText(std::string_view text, bool utf8) {
  QString out;
  // The byte count is only a reserve guess; escaped bytes make the text longer.
  out.reserve(static_cast<qsizetype>(text.size()));
  for (std::size_t pos = 0; pos < text.size();) {
    const LineUnit unit = LineUnitAt(text, pos, utf8);
    // Invalid bytes become \xNN, while tabs and controls are appended as themselves, unlike in the
    // layout.
    if (unit.invalid()) {
      for (int i = 0; i < unit.invalidCount; ++i)
        AppendByteText(out, unit.invalidBytes[static_cast<std::size_t>(i)]);
    } else {
      AppendCode(out, unit.code);
    }
    pos += unit.length;
  }
  return out;
}
