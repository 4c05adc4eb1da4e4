#include "report/folder_entry_text.h"

#include "platform/file_facts.h"
#include "platform/local_time.h"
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

namespace {

// The seconds from 1970-01-01 to the calendar fields of tm read as UTC: set
// beside the time they were made from, the local offset (no look-up of the
// time zone's rules, which tens of thousands of entries would pay for each).
long long CivilSeconds(const std::tm& tm) {
  // Days from the civil date, counting years from March (H. Hinnant's method).
  const long long y = static_cast<long long>(tm.tm_year) + 1900 - (tm.tm_mon < 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  const long long month = tm.tm_mon + 1;
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + tm.tm_mday - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const long long days = era * 146097 + dayOfEra - 719468;
  return days * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

}  // namespace

std::optional<std::string> SideIsoStamp(const EntrySide& side) {
  if (!side.modified) return std::nullopt;
  const std::tm local = LocalTime(*side.modified);
  return IsoStamp(local, static_cast<long>(CivilSeconds(local) - *side.modified));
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
