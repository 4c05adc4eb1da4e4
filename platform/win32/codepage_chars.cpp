// The CP932 characters through the Windows code page 932.
#include "platform/codepage_chars.h"

#include "platform/text_encoding.h"
#include "platform/win32/code_page.h"
#include "platform/win32/wide_text.h"

namespace cp932 {
namespace {

constexpr unsigned kCodePage = 932;

// Windows gives single bytes that CP932 leaves undefined (0x80, 0xA0,
// 0xFD-0xFF) characters of their own; they are refused here, as on the other
// systems, so that a file reads the same everywhere.
bool IsUndefinedSingleByte(std::string_view bytes) {
  if (bytes.size() != 1) return false;
  const unsigned char b = static_cast<unsigned char>(bytes[0]);
  return b == 0x80 || b == 0xA0 || b >= 0xFD;
}

}  // namespace

bool AppendCharAsUtf8(std::string_view cp932Char, std::string& out) {
  if (IsUndefinedSingleByte(cp932Char)) return false;
  const auto wide = win32::DecodeCodePage(kCodePage, cp932Char);
  if (!wide || wide->empty()) return false;
  out += win32::Narrow(*wide);
  return true;
}

bool AppendCharAsCp932(std::string_view utf8Char, std::string& out) {
  const auto wide = win32::DecodeCodePage(65001, utf8Char);  // strict UTF-8
  if (!wide) return false;
  auto bytes = win32::EncodeCodePage(kCodePage, *wide);
  // The characters that JIS-based tables give where CP932 has its own (WAVE
  // DASH for FULLWIDTH TILDE and the like) take CP932's code, as iconv gives
  // them on Linux.
  if (!bytes && HasFoldable(utf8Char))
    bytes = win32::EncodeCodePage(kCodePage, win32::Widen(FoldEquivalents(utf8Char)));
  if (!bytes || bytes->empty() || IsUndefinedSingleByte(*bytes)) return false;
  out += *bytes;
  return true;
}

}  // namespace cp932
