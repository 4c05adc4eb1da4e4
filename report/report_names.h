// The names the HTML and JSON reports give the marks and the encodings.
#pragma once

#include <string_view>

#include "core/records.h"
#include "platform/text_encoding.h"

// A row's mark as a word: "same", "only_a", "only_b" or "changed".
inline constexpr std::string_view MarkWord(RowMark mark) {
  switch (mark) {
    case RowMark::OnlyA:
      return "only_a";
    case RowMark::OnlyB:
      return "only_b";
    case RowMark::Modified:
      return "changed";
    case RowMark::Same:
    case RowMark::Unused:
      break;
  }
  return "same";
}

inline constexpr std::string_view EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Cp932:
      return "CP932";
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::EucJp:
      return "EUC-JP";
    case TextEncoding::Iso2022Jp:
      return "ISO-2022-JP";
    case TextEncoding::Utf16Le:
      return "UTF-16LE";
    case TextEncoding::Utf16Be:
      return "UTF-16BE";
  }
  return "CP932";
}
