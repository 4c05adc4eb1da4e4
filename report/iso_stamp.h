// A file's time stamp as programs read it: ISO 8601 with the local time
// zone's offset from UTC ("2026-12-13T20:11:56+09:00"), beside the local
// form people read ("2026/12/13 20:11:56", FileRec::StampText).
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The calendar fields of a stamp in the local form "yyyy/MM/dd H:mm:ss", or
// nothing when the text is not one.
std::optional<std::tm> ReadLocalStamp(std::string_view stampText);

// The fields (year to second) with an offset of `offsetSeconds` east of UTC,
// as ISO 8601. An offset that is not whole minutes (local mean times of the
// 19th century) loses its seconds.
std::string IsoStamp(const std::tm& local, long offsetSeconds);

// A stamp of the local form with the local time zone's offset at that time;
// nothing when the text is not a stamp or the system cannot place it.
std::optional<std::string> IsoStampOf(std::string_view stampText);
