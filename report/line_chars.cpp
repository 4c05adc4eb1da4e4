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

namespace {

// A character that writers take as it is, once it is not ASCII.
constexpr bool PlainNonAscii(char32_t c) { return c >= 0xA0 && c != 0x2028 && c != 0x2029; }

}  // namespace

std::size_t LineCharReader::AppendPlainRun(std::string& out, std::string_view text, std::size_t pos,
                                           const PlainBytes& ascii, bool exactOnly) const {
  const std::size_t size = text.size();
  if (table_ == nullptr) {
    // The UTF-8 forms: the run is checked, then copied in one go.
    std::size_t end = pos;
    while (end < size) {
      const unsigned char b = static_cast<unsigned char>(text[end]);
      if (b < 0x80) {
        if (!ascii[b]) break;
        ++end;
        continue;
      }
      char32_t c = 0;
      const std::size_t length = Utf8SequenceAt(text, end, c);
      if (length == 0 || !PlainNonAscii(c)) break;  // an escape is a surrogate: not valid
      end += length;
    }
    out.append(text.data() + pos, end - pos);
    return end;
  }
  // CP932: no character takes more than 3 bytes of UTF-8 for its 1 or 2.
  const std::size_t at = out.size();
  out.resize(at + 3 * (size - pos));
  char* p = out.data() + at;
  while (pos < size) {
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      if (!ascii[b]) break;
      *p++ = static_cast<char>(b);
      ++pos;
      continue;
    }
    const Cp932Table::Entry* entry = &table_->Single(b);
    std::size_t length = 1;
    if (cp932::CharLength(text, pos) == 2) {
      entry = &table_->Pair(b, static_cast<unsigned char>(text[pos + 1]));
      length = 2;
    }
    if (entry->length == 0 || !PlainNonAscii(entry->code) || (exactOnly && !entry->exact)) break;
    std::memcpy(p, entry->utf8, sizeof entry->utf8);
    p += entry->length;
    pos += length;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  return pos;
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
