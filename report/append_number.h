// A number in decimal digits, as the report writers append it.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

inline void AppendDecimal(std::string& out, std::uint64_t n) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  (void)ec;  // 24 digits hold every 64-bit number
  out.append(digits, static_cast<std::size_t>(end - digits));
}
