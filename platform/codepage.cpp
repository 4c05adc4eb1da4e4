#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/codepage_chars.h"
#include "platform/utf8_char.h"

namespace cp932 {
namespace {

// How many bytes of malformed UTF-8 at the start of utf8 one "?" stands
// for: the first byte and the continuation bytes (10xxxxxx) after it, as many
// as the first byte's high bits announce.
std::size_t MalformedLength(std::string_view utf8) {
  const auto b = static_cast<unsigned char>(utf8.front());
  const std::size_t announced = (b & 0xE0) == 0xC0   ? 2
                                : (b & 0xF0) == 0xE0 ? 3
                                : (b & 0xF8) == 0xF0 ? 4
                                                     : 1;
  std::size_t n = 1;
  while (n < announced && n < utf8.size() && IsUtf8Continuation(static_cast<unsigned char>(utf8[n])))
    ++n;
  return n;
}

// For each double-byte code (lead << 8 | trail) the code it is brought to.
class CanonicalTable {
 public:
  CanonicalTable() {
    for (std::uint32_t i = 0; i < map_.size(); ++i) map_[i] = static_cast<std::uint16_t>(i);
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
        const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::string unicode, again;
        if (!AppendCharAsUtf8(std::string_view(code, 2), unicode) ||
            !AppendCharAsCp932(unicode, again) || again.size() != 2)
          continue;
        map_[lead << 8 | trail] = static_cast<std::uint16_t>(
            static_cast<unsigned char>(again[0]) << 8 | static_cast<unsigned char>(again[1]));
      }
    }
  }
  std::uint16_t operator[](std::uint16_t code) const { return map_[code]; }

 private:
  std::array<std::uint16_t, 0x10000> map_;
};

const CanonicalTable& Table() {
  static const CanonicalTable table;
  return table;
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const unsigned char b = static_cast<unsigned char>(utf8.front());
    if (b < 0x80) {  // ASCII is the same in both
      out.push_back(static_cast<char>(b));
      utf8.remove_prefix(1);
      continue;
    }
    const auto* const p = reinterpret_cast<const unsigned char*>(utf8.data());
    const Utf8Step step = DecodeUtf8(p, p + utf8.size());
    if (step.read != Utf8Read::Char) {
      // One "?" for the malformed bytes; the bytes after them are read again
      // as the next character.
      out.push_back('?');
      utf8.remove_prefix(MalformedLength(utf8));
      continue;
    }
    // One "?" for a character CP932 cannot hold.
    if (!AppendCharAsCp932(utf8.substr(0, step.length), out)) out.push_back('?');
    utf8.remove_prefix(step.length);
  }
  return out;
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  while (!bytes.empty()) {
    const unsigned char b = static_cast<unsigned char>(bytes.front());
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      bytes.remove_prefix(1);
      continue;
    }
    const std::size_t len = CharLength(bytes, 0);
    if (!AppendCharAsUtf8(bytes.substr(0, len), out)) out += "\xEF\xBF\xBD";  // U+FFFD
    bytes.remove_prefix(len);
  }
  return out;
}

std::size_t CountChars(std::string_view bytes) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < bytes.size(); i += CharLength(bytes, i)) ++n;
  return n;
}

bool Canonicalize(char* begin, char* end) {
  const CanonicalTable& table = Table();
  bool changed = false;
  for (char* p = begin; p < end;) {
    const unsigned char lead = static_cast<unsigned char>(*p);
    if (lead < 0x81 || p + 1 >= end || !IsLeadByte(lead) ||
        !IsTrailByte(static_cast<unsigned char>(p[1]))) {
      ++p;
      continue;
    }
    const std::uint16_t code =
        static_cast<std::uint16_t>(lead << 8 | static_cast<unsigned char>(p[1]));
    const std::uint16_t canon = table[code];
    if (canon != code) {
      p[0] = static_cast<char>(canon >> 8);
      p[1] = static_cast<char>(canon & 0xFF);
      changed = true;
    }
    p += 2;
  }
  return changed;
}

void Canonicalize(std::string& bytes) { Canonicalize(bytes.data(), bytes.data() + bytes.size()); }

}  // namespace cp932
