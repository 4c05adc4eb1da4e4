#include "platform/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace cp932 {
namespace {

// One conversion direction of iconv, opened by each conversion that needs
// it and closed when that conversion ends.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in to out; returns false when no character could be converted
  // at the start of in. Consumed bytes are removed from the front of in.
  bool ConvertOne(std::string_view& in, std::string& out, std::size_t maxIn) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* ip = const_cast<char*>(in.data());
    std::size_t il = std::min(in.size(), maxIn);
    char* op = buf;
    std::size_t ol = sizeof buf;
    const std::size_t before = il;
    iconv(cd_, &ip, &il, &op, &ol);
    if (il == before) return false;
    out.append(buf, op - buf);
    in.remove_prefix(before - il);
    return true;
  }

  iconv_t handle() const { return cd_; }

 private:
  iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with b, 0 for a bad start byte.
std::size_t Utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

// How many bytes at the start of utf8 belong to the sequence of length len
// that its first byte begins: the first byte and the continuation bytes
// (10xxxxxx) after it, at most len. Less than len for a malformed sequence.
std::size_t WellFormedLength(std::string_view utf8, std::size_t len) {
  if (len == 0) return 0;
  std::size_t n = 1;
  while (n < len && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// For each double-byte code (lead << 8 | trail) the code it is brought to.
class CanonicalTable {
 public:
  CanonicalTable() {
    for (std::uint32_t i = 0; i < map_.size(); ++i) map_[i] = static_cast<std::uint16_t>(i);
    Converter toUnicode("UTF-8", "CP932");
    Converter back("CP932", "UTF-8");
    for (unsigned char lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(lead)) continue;
      for (unsigned char trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrailByte(trail)) continue;
        const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::string_view in(code, 2);
        std::string unicode;
        if (!toUnicode.ConvertOne(in, unicode, 2) || !in.empty()) continue;
        std::string_view uin(unicode);
        std::string again;
        if (!back.ConvertOne(uin, again, uin.size()) || again.size() != 2) continue;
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
  Converter conv("CP932", "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const unsigned char b = static_cast<unsigned char>(utf8.front());
    if (b < 0x80) {  // ASCII is the same in both
      out.push_back(static_cast<char>(b));
      utf8.remove_prefix(1);
      continue;
    }
    const std::size_t len = Utf8Length(b);
    const std::size_t formed = WellFormedLength(utf8, len);
    if (formed < len || !conv.ConvertOne(utf8, out, len)) {
      // One "?" for the character CP932 cannot hold, or for the malformed
      // bytes; the bytes after them are read again as the next character.
      out.push_back('?');
      utf8.remove_prefix(std::max<std::size_t>(formed, 1));
    }
  }
  return out;
}

std::string ToUtf8(std::string_view bytes) {
  Converter conv("UTF-8", "CP932");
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
    if (!conv.ConvertOne(bytes, out, len)) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      bytes.remove_prefix(len);
    }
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
