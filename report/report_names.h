// The names the reports give the marks, the encodings and the files.
#pragma once

#include <string>
#include <string_view>

#include "core/records.h"
#include "platform/file_facts.h"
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

// The name of a file's encoding as a report shows it: "ASCII" for a file of
// 7-bit bytes read in an encoding that ASCII is part of, since any of them
// reads it alike. An ISO-2022-JP file is 7-bit whatever it holds, and a
// UTF-16 one of ASCII characters is not ASCII, so they keep their names.
inline std::string_view FileEncodingName(const FileRec& file) {
  const bool asciiInside = file.Encoding == TextEncoding::Cp932 ||
                           file.Encoding == TextEncoding::Utf8 ||
                           file.Encoding == TextEncoding::EucJp;
  return file.SevenBit && asciiInside ? "ASCII" : EncodingName(file.Encoding);
}

// The file's own name: the name its record holds, or the last part of its
// path when the record holds none.
inline std::string OwnName(const FileRec& file) {
  return file.FileName.empty() ? NameOf(file.FullPath) : file.FileName;
}

// The name a report calls a file by: its label, else its own name.
inline std::string ShownName(const FileRec& file) {
  return file.Label ? *file.Label : OwnName(file);
}
