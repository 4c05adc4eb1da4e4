/*
 * Converts codes and numbers to the text the settings file holds, and back. Parsing drops one
 * leading plus sign, then requires from_chars to consume the whole text, so trailing blanks or
 * letters make the value absent. Formatting falls back to "0" rather than failing.
 */
#include "settings/settings_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// from_chars takes a leading "-" but not a leading "+".
std::string_view DropPlusSign(std::string_view text) {
  // Only a plus followed by something other than a sign is dropped, so "+", "+-5" and "++5" stay
  // as they are and fail to parse.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
    text.remove_prefix(1);
  return text;
}

}  // namespace

std::string FormatIniInteger(std::int16_t value) { return std::to_string(value); }

std::string FormatIniNumber(double value) {
  if (value == 0) return "0";  // also for -0
  char buf[400];               // the longest fixed form of a double is 309 digits and a sign
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return "0";
  return std::string(buf, result.ptr);
}

std::optional<std::int16_t> ParseIniInteger(std::string_view text) {
  text = DropPlusSign(text);
  std::int16_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refused here are an empty text, "12a" (ptr stops at the letter) and "40000" (from_chars
  // reports out of range).
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<double> ParseIniNumber(std::string_view text) {
  text = DropPlusSign(text);
  double value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::int16_t ClampToCode(int value, int lowest) {
  return static_cast<std::int16_t>(
      std::clamp(value, lowest, static_cast<int>(std::numeric_limits<std::int16_t>::max())));
}
