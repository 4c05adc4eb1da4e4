// The local time zone's distance from UTC, for times written with their
// offset (ISO 8601): the step each system takes its own way.
#pragma once

#include <ctime>
#include <optional>

// The offset from UTC, in seconds east, that the local time zone has at the
// local date and time `local` (its calendar fields; tm_isdst and the day
// fields are not read), or nothing when the system cannot place that time.
// In the hour that a change back from summer time repeats, the offset of
// one of the two.
std::optional<long> LocalUtcOffset(const std::tm& local);
