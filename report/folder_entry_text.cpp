#include "report/folder_entry_text.h"

#include "platform/file_facts.h"
#include "platform/text_encoding.h"
#include "report/iso_stamp.h"
#include "report/report_names.h"

std::string EntryErrorText(const EntryError& error, ReasonLanguage language) {
  const bool japanese = language == ReasonLanguage::Japanese;
  std::string text = error.side == 0 ? "A: " : "B: ";
  if (error.changed)
    text += japanese ? "読んでいる間にファイルが変更されました" : "it changed while it was read";
  else if (error.code != 0)
    text += SystemReason(error.code, language);
  else
    text += japanese ? "読み込めません" : "it cannot be read";
  return text;
}

std::string_view SideEncodingName(const EntrySide& side) {
  if (!side.encoding) return {};
  FileRec facts;
  facts.Encoding = *side.encoding;
  facts.SevenBit = side.sevenBit;
  return FileEncodingName(facts);
}

std::optional<std::string> SideIsoStamp(const EntrySide& side) {
  if (!side.modified) return std::nullopt;
  return IsoStampOf(FormatStamp(*side.modified));
}

std::string EscapedPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(path.size());
  for (std::size_t pos = 0; pos < path.size();) {
    char32_t code = 0;
    const std::size_t length = Utf8SequenceAt(path, pos, code);
    if (length != 0 && code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0)) {
      shown.append(path, pos, length);
      pos += length;
      continue;
    }
    const std::size_t bytes = length == 0 ? 1 : length;
    for (std::size_t i = 0; i < bytes; ++i) {
      const auto byte = static_cast<unsigned char>(path[pos + i]);
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
    pos += bytes;
  }
  return shown;
}
