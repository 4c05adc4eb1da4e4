#include "platform/local_time_offset.h"

std::optional<long> LocalUtcOffset(const std::tm& local) {
  std::tm fields = local;
  fields.tm_isdst = -1;  // whether summer time applies is for the zone to say
  const std::time_t t = std::mktime(&fields);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  // The same calendar fields read as UTC, less the moment they are here.
  const std::time_t asUtc = _mkgmtime(&fields);
  if (asUtc == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<long>(asUtc - t);
}
