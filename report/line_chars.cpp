#include "report/line_chars.h"

#include <algorithm>

#include "platform/byte_escape.h"
#include "platform/hidden_chars.h"
#include "platform/text_encoding.h"

namespace {

// Whether a character that is not ASCII goes into a plain run.
constexpr bool PlainNonAscii(char32_t c, const PlainChars& plain) {
  return c >= 0xA0 && !IsLineSeparatorChar(c) && (plain.hidden || !IsHiddenChar(c));
}

}  // namespace

std::size_t LineCharReader::AppendPlainRun(std::string& out, std::string_view text, std::size_t pos,
                                           const PlainChars& plain) const {
  const std::size_t size = text.size();
  if (tables_ == nullptr) {
    // The UTF-8 forms: the run is checked, then copied in one go.
    std::size_t end = pos;
    while (end < size) {
      const unsigned char b = static_cast<unsigned char>(text[end]);
      if (b < 0x80) {
        if (!plain.ascii[b]) break;
        ++end;
        continue;
      }
      char32_t c = 0;
      const std::size_t length = Utf8SequenceAt(text, end, c);
      if (length == 0 || !PlainNonAscii(c, plain)) break;  // an escape is a surrogate: not valid
      end += length;
    }
    out.append(text.data() + pos, end - pos);
    return end;
  }
  // CP932: no character takes more than 3 bytes of UTF-8 for its 1 or 2, and
  // WritePackedChar writes 3 bytes whatever the character's length. The room
  // is made a piece at a time, each piece twice the last: a run that stops
  // soon (a line full of characters to escape) makes room for what it
  // writes, not for the rest of the line.
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* p = begin + pos;
  const auto* const end = begin + size;
  std::size_t piece = 64;
  for (bool stopped = false; !stopped && p < end; piece *= 2) {
    // At most one character starts at each byte of the piece.
    const auto* const pieceEnd = p + std::min<std::size_t>(piece, static_cast<std::size_t>(end - p));
    const std::size_t at = out.size();
    out.resize(at + 3 * static_cast<std::size_t>(pieceEnd - p));
    char* o = out.data() + at;
    while (p < pieceEnd) {
      const unsigned char b = *p;
      if (b < 0x80) {
        if (!plain.ascii[b]) {
          stopped = true;
          break;
        }
        *o++ = static_cast<char>(b);
        ++p;
        continue;
      }
      const japanese::Cp932Read read = japanese::ReadCp932(*tables_, p, end);
      if (read.c == 0 || !PlainNonAscii(japanese::UnpackChar(read.c), plain) ||
          (!plain.twins && japanese::IsCp932Twin(*tables_, p, read.length))) {
        stopped = true;
        break;
      }
      o = japanese::WritePackedChar(o, read.c);
      p += read.length;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
  }
  return static_cast<std::size_t>(p - begin);
}

std::string LineBytes(std::string_view text, TextForm form) {
  return form == TextForm::Working ? Unescaped(text) : std::string(text);
}
