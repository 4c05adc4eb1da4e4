#include "ui/viewer/model/line_columns.h"

#include <algorithm>
#include <cstdint>

#include "platform/display_width.h"
#include "platform/hidden_chars.h"

namespace {

// A character takes at most this many units: marks past them start
// characters of their own, so that no run of marks, however long, makes one
// character to lay out whole.
constexpr int kMaxUnitsPerChar = 16;

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// Columns of a character shown by its code: ^@ .. ^_ and ^? for the C0
// controls and DEL, <80> .. <9F>, <200B> and the like for the others.
int CodeColumns(char32_t code) {
  if (code < 0x20 || code == 0x7F) return 2;
  return code < 0x100 ? 4 : 6;
}

}  // namespace

bool ShownAsCode(char32_t code) {
  if (IsControl(code)) return true;
  if (code < 0x600) return false;
  return IsHiddenChar(code) || IsLineSeparatorChar(code);
}

ShownChar ShownCharAt(std::string_view text, std::size_t pos, bool utf8, std::size_t column) {
  ShownChar shown;
  const auto byte = static_cast<unsigned char>(text[pos]);
  // Most characters are ASCII followed by ASCII: no unit to decode, no mark
  // to look for.
  if (byte < 0x80 && (pos + 1 == text.size() || static_cast<unsigned char>(text[pos + 1]) < 0x80)) {
    shown.end = pos + 1;
    shown.first = LineUnit{pos, 1, byte, 0, {}};
    if (byte == '\t') {
      shown.kind = CharKind::Tab;
      shown.columns = kTabColumns - static_cast<int>(column % kTabColumns);
    } else if (byte < 0x20 || byte == 0x7F) {
      shown.kind = CharKind::Code;
      shown.columns = 2;
    } else {
      shown.columns = 1;
    }
    return shown;
  }
  shown.first = LineUnitAt(text, pos, utf8);
  shown.end = pos + shown.first.length;
  if (shown.first.invalid()) {
    shown.kind = CharKind::Bytes;
    shown.columns = 4 * shown.first.invalidCount;
  } else if (shown.first.code == '\t') {
    shown.kind = CharKind::Tab;
    shown.columns = kTabColumns - static_cast<int>(column % kTabColumns);
  } else if (ShownAsCode(shown.first.code)) {
    shown.kind = CharKind::Code;
    shown.columns = CodeColumns(shown.first.code);
  } else {
    // The marks that take no column join the character before them.
    for (int units = 1; shown.end < text.size() && units < kMaxUnitsPerChar; ++units) {
      const LineUnit next = LineUnitAt(text, shown.end, utf8);
      if (next.invalid() || CharColumns(next.code) != 0 || ShownAsCode(next.code)) break;
      shown.end += next.length;
    }
    // A mark with no letter before it still takes a column, to be seen.
    shown.columns = std::max(1, CharColumns(shown.first.code));
  }
  return shown;
}

void LineColumns::WalkOn(std::size_t byte, std::size_t column) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text_.data());
  const std::size_t size = text_.size();
  std::size_t pos = walked_.byte, at = walked_.column;
  while (pos < size && (pos <= byte || at <= column)) {
    if (at >= nextPlace_) {
      places_.push_back({pos, at});
      nextPlace_ = (at / kStride + 1) * kStride;
    }
    // Printable ASCII before ASCII, most of most lines, without a call.
    const unsigned char b = bytes[pos];
    if (b >= 0x20 && b < 0x7F && (pos + 1 == size || bytes[pos + 1] < 0x80)) {
      ++pos;
      ++at;
      continue;
    }
    const ShownChar shown = ShownCharAt(text_, pos, utf8_, at);
    at += static_cast<std::size_t>(shown.columns);
    pos = shown.end;
  }
  walked_ = {pos, at};
}

void LineColumns::Measure(std::size_t bytes) { WalkOn(walked_.byte + bytes, 0); }

LinePlace LineColumns::WalkFrom(LinePlace from, std::size_t column, std::size_t byte) const {
  while (from.byte < text_.size()) {
    const ShownChar shown = ShownCharAt(text_, from.byte, utf8_, from.column);
    const std::size_t end = from.column + static_cast<std::size_t>(shown.columns);
    if (end > column || shown.end > byte) return from;
    from = {shown.end, end};
  }
  return from;
}

LinePlace LineColumns::PlaceAtColumn(std::size_t column) {
  WalkOn(0, column + kStride);
  const auto after =
      std::upper_bound(places_.begin(), places_.end(), column,
                       [](std::size_t c, const LinePlace& p) { return c < p.column; });
  const LinePlace from = after == places_.begin() ? LinePlace{} : *(after - 1);
  return WalkFrom(from, column, text_.size());
}

LinePlace LineColumns::PlaceAtByte(std::size_t byte) {
  WalkOn(byte + kStride, 0);
  const auto after = std::upper_bound(places_.begin(), places_.end(), byte,
                                      [](std::size_t b, const LinePlace& p) { return b < p.byte; });
  const LinePlace from = after == places_.begin() ? LinePlace{} : *(after - 1);
  return WalkFrom(from, SIZE_MAX, byte);
}
