#include "platform/local_time_offset.h"

std::optional<long> LocalUtcOffset(const std::tm& local) {
  std::tm fields = local;
  fields.tm_isdst = -1;  // whether summer time applies is for the zone to say
  const std::time_t t = std::mktime(&fields);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  std::tm placed{};
  if (localtime_r(&t, &placed) == nullptr) return std::nullopt;
  return placed.tm_gmtoff;
}
