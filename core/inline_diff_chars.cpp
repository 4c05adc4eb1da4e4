/*
 * Maps the shared text units onto line units, and groups each valid unit with the zero-width units
 * after it into one character.
 */
#include "core/inline_diff_chars.h"

#include "platform/display_width.h"
#include "platform/text_units.h"

LineUnit LineUnitAt(std::string_view text, std::size_t pos, bool utf8) {
  const TextUnit unit = TextUnitAt(text, pos, utf8 ? TextForm::Working : TextForm::Cp932);
  return LineUnit{pos, unit.length, unit.code, unit.invalidCount, unit.invalidBytes};
}

std::size_t CharEnd(std::string_view text, std::size_t pos, bool utf8) {
  const LineUnit first = LineUnitAt(text, pos, utf8);
  std::size_t end = pos + first.length;
  if (first.invalid()) return end;
  while (end < text.size()) {
    const LineUnit next = LineUnitAt(text, end, utf8);
    // An invalid unit or any unit that takes a column starts the next character.
    if (next.invalid() || CharColumns(next.code) != 0) break;
    end += next.length;
  }
  return end;
}
