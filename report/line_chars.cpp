#include "report/line_chars.h"

#include <cstring>
#include <vector>

#include "platform/codepage_chars.h"

namespace {

// Fills entry from the one CP932 character code: its UTF-8 form, and whether
// the system's converter turns that back into the same code.
void Fill(Cp932Table::Entry& entry, std::string_view code) {
  std::string utf8;
  if (!cp932::AppendCharAsUtf8(code, utf8) || utf8.empty() || utf8.size() > sizeof entry.utf8)
    return;
  char32_t c = 0;
  if (Utf8SequenceAt(utf8, 0, c) != utf8.size() || c > 0xFFFF) return;
  std::memcpy(entry.utf8, utf8.data(), utf8.size());
  entry.length = static_cast<std::uint8_t>(utf8.size());
  entry.code = static_cast<char16_t>(c);
  std::string back;
  entry.exact = cp932::AppendCharAsCp932(utf8, back) && back == code;
}

}  // namespace

Cp932Table::Cp932Table() {
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    const char single = static_cast<char>(b);
    if (!cp932::IsLeadByte(static_cast<unsigned char>(b))) {
      Fill(singles_[b], {&single, 1});
      continue;
    }
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!cp932::IsTrailByte(static_cast<unsigned char>(trail))) continue;
      const char pair[2] = {single, static_cast<char>(trail)};
      Fill(pairs_[b << 8 | trail], {pair, 2});
    }
  }
  // A character with more than one code is not exact under any code.
  std::vector<std::uint8_t> codes(0x10000, 0);
  for (unsigned c = 0; c < 0x80; ++c) codes[c] = 1;
  const auto count = [&codes](const Entry& e) {
    if (e.length != 0 && codes[e.code] < 2) ++codes[e.code];
  };
  for (const Entry& e : singles_) count(e);
  for (const Entry& e : pairs_) count(e);
  const auto mark = [&codes](Entry& e) { e.exact = e.exact && codes[e.code] == 1; };
  for (Entry& e : singles_) mark(e);
  for (Entry& e : pairs_) mark(e);
}

const Cp932Table& Cp932Table::Get() {
  static const Cp932Table table;
  return table;
}

std::string LineBytes(std::string_view text, TextForm form) {
  if (form != TextForm::Working) return std::string(text);
  std::string bytes;
  bytes.reserve(text.size());
  ForEachLineChar(text, form, [&](const LineChar& c) {
    if (c.invalid())
      bytes.push_back(static_cast<char>(c.byte));
    else
      bytes += c.source;
  });
  return bytes;
}
