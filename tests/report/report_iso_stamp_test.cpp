/*
 * Tests how a broken-down time becomes an ISO 8601 stamp with a numeric UTC offset, how stamps of
 * the local "YYYY/MM/DD H:MM:SS" form are read, and how the two combine under a chosen time zone.
 * Fields builds the std::tm each case passes to IsoStamp. ScopedTimeZone sets TZ for the last
 * test, so IsoStampOf takes the zone's offset at the stamp's own date.
 */
#include "report/iso_stamp.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "report_time_zone.h"

namespace {

// std::tm counts years from 1900 and months from 0, so Fields(2026, 12, 13, ...) stores tm_year
// 126 and tm_mon 11; every other field stays zero.
std::tm Fields(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return tm;
}

// Offsets are in seconds and leftover seconds are cut off, not rounded: 33539 seconds (9 h 18 min
// 59 s) gives +09:18, and -30 gives +00:00.
TEST(IsoStamp, WritesTheOffsetInHoursAndMinutes) {
  const struct {
    long offset;
    const char* iso;
  } cases[] = {
      {9 * 3600, "2026-12-13T20:11:56+09:00"},
      {0, "2026-12-13T20:11:56+00:00"},
      {-5 * 3600, "2026-12-13T20:11:56-05:00"},
      {5 * 3600 + 1800, "2026-12-13T20:11:56+05:30"},
      {-(3 * 3600 + 1800), "2026-12-13T20:11:56-03:30"},
      {9 * 3600 + 18 * 60 + 59, "2026-12-13T20:11:56+09:18"},  // a local mean time
      {-30, "2026-12-13T20:11:56+00:00"},                     // never "-00:00", an unknown offset
  };
  for (const auto& c : cases) EXPECT_EQ(IsoStamp(Fields(2026, 12, 13, 20, 11, 56), c.offset), c.iso);
  // A year below 1000 is padded to four digits.
  EXPECT_EQ(IsoStamp(Fields(987, 1, 2, 3, 4, 5), 0), "0987-01-02T03:04:05+00:00");
}

// Only the exact form is accepted. The hour may have one digit and the second may be 60. Trailing
// text, dashes, one-digit months, month 0 or 13, day 0, hour 24 or above, signed hours and
// five-digit years are all rejected.
TEST(IsoStamp, ReadsOnlyStampsOfTheLocalForm) {
  const struct {
    const char* text;
    std::optional<std::string> iso;  // with no offset
  } cases[] = {
      {"2026/12/13 20:11:56", "2026-12-13T20:11:56+00:00"},
      {"2026/01/02 0:00:00", "2026-01-02T00:00:00+00:00"},
      {"1999/12/31 23:59:60", "1999-12-31T23:59:60+00:00"},  // a leap second
      {"", std::nullopt},
      {"2026/12/13", std::nullopt},
      {"2026/12/13 20:11", std::nullopt},
      {"2026/12/13 20:11:56 ", std::nullopt},
      {"2026-12-13 20:11:56", std::nullopt},
      {"2026/1/13 20:11:56", std::nullopt},
      {"2026/13/13 20:11:56", std::nullopt},
      {"2026/00/13 20:11:56", std::nullopt},
      {"2026/12/00 20:11:56", std::nullopt},
      {"2026/12/13 24:00:00", std::nullopt},
      {"2026/12/13 123:00:00", std::nullopt},
      {"2026/12/13 -1:00:00", std::nullopt},
      {"20261/12/13 20:11:56", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<std::tm> tm = ReadLocalStamp(c.text);
    // Accepted stamps are rendered with offset 0, so this checks only the fields that were read
    // and not any zone.
    EXPECT_EQ(tm ? std::optional(IsoStamp(*tm, 0)) : std::nullopt, c.iso) << c.text;
  }
}

// The zones are POSIX TZ strings, where the sign is the reverse of the ISO offset: "IST-5:30"
// gives +05:30.
TEST(IsoStamp, TakesTheLocalZonesOffsetAtThatTime) {
  struct Case {
    const char* zone;
    const char* stamp;
    const char* iso;
  };
  std::vector<Case> cases = {
      {"JST-9", "2026/12/13 20:11:56", "2026-12-13T20:11:56+09:00"},
      {"UTC0", "2026/12/13 20:11:56", "2026-12-13T20:11:56+00:00"},
      {"IST-5:30", "2026/06/01 9:05:03", "2026-06-01T09:05:03+05:30"},
  };
#ifndef _WIN32
  // Summer time by the rules the zone carries.
  cases.push_back({"EST5EDT,M3.2.0,M11.1.0", "2026/07/01 12:00:00", "2026-07-01T12:00:00-04:00"});
  // The same zone in January is on standard time, so the offset comes from the date and not from
  // the zone alone.
  cases.push_back({"EST5EDT,M3.2.0,M11.1.0", "2026/01/15 12:00:00", "2026-01-15T12:00:00-05:00"});
#endif
  for (const Case& c : cases) {
    // The zone is restored at the end of each loop body, before the next case sets its own.
    const ScopedTimeZone zone(c.zone);
    EXPECT_EQ(IsoStampOf(c.stamp), std::optional<std::string>(c.iso)) << c.zone << " " << c.stamp;
  }
  const ScopedTimeZone zone("JST-9");
  // Text that is not a stamp gives no stamp even while a zone is set.
  EXPECT_EQ(IsoStampOf("not a time"), std::nullopt);
}

}  // namespace
