/*
 * Parses the local stamp form into std::tm fields and writes them as ISO 8601 with an offset.
 * IsoStampOf chains the two through LocalUtcOffset and gives nothing if either step fails.
 */
#include "report/iso_stamp.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/local_time_offset.h"

namespace {

// Reads a number of `minDigits` to `maxDigits` digits at text[pos], then the
// character `after` unless it is '\0' (the end of the text).
bool ReadField(std::string_view text, std::size_t& pos, std::size_t minDigits,
               std::size_t maxDigits, char after, int& value) {
  // Reading stops after maxDigits, so "20261/" read with four digits leaves "1" where the '/' must
  // be, and the read fails.
  std::size_t end = pos;
  while (end < text.size() && end - pos < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
  if (end - pos < minDigits) return false;
  std::from_chars(text.data() + pos, text.data() + end, value);
  pos = end;
  // The last field must end the text, so any trailing character rejects the stamp.
  if (after == '\0') return pos == text.size();
  if (pos == text.size() || text[pos] != after) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<std::tm> ReadLocalStamp(std::string_view stampText) {
  std::tm tm{};
  std::size_t pos = 0;
  int year = 0, month = 0;
  // The hour may have one or two digits, so both "9:05:03" and "09:05:03" are read.
  if (!ReadField(stampText, pos, 4, 4, '/', year) || !ReadField(stampText, pos, 2, 2, '/', month) ||
      !ReadField(stampText, pos, 2, 2, ' ', tm.tm_mday) ||
      !ReadField(stampText, pos, 1, 2, ':', tm.tm_hour) ||
      !ReadField(stampText, pos, 2, 2, ':', tm.tm_min) ||
      !ReadField(stampText, pos, 2, 2, '\0', tm.tm_sec))
    return std::nullopt;
  // The day is allowed 1–31 whatever the month, and a second of 60 is accepted.
  if (month < 1 || month > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
      tm.tm_min > 59 || tm.tm_sec > 60)
    return std::nullopt;
  // std::tm counts years from 1900 and months from 0.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  return tm;
}

std::string IsoStamp(const std::tm& local, long offsetSeconds) {
  // The offset's seconds are dropped: 32400 gives 540 minutes, written "+09:00"; -16200 gives
  // "-04:30".
  const long minutes = std::labs(offsetSeconds) / 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                offsetSeconds < 0 && minutes != 0 ? '-' : '+', minutes / 60, minutes % 60);
  return buf;
}

std::optional<std::string> IsoStampOf(std::string_view stampText) {
  const std::optional<std::tm> local = ReadLocalStamp(stampText);
  if (!local) return std::nullopt;
  // The offset is taken at the stamp's own date, not at the present time.
  const std::optional<long> offset = LocalUtcOffset(*local);
  if (!offset) return std::nullopt;
  return IsoStamp(*local, *offset);
}
