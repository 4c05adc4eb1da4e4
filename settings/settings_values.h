// The value forms of the settings file: codes as decimal integers, numbers as
// their shortest decimal text.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// "15", "-1": the decimal text of a code.
std::string FormatIniInteger(std::int16_t value);

// value as a code, brought into lowest .. the largest code (a window's place
// or size measured in pixels, kept in a code key).
std::int16_t ClampToCode(int value, int lowest = std::numeric_limits<std::int16_t>::min());

// "40", "0", "2.5": the shortest decimal text that reads back as the same
// double, with no exponent and no decimal point for a whole number.
std::string FormatIniNumber(double value);

// A code from its decimal text (an optional sign and digits, nothing else);
// nothing when the text is not such a number or lies outside -32768..32767.
std::optional<std::int16_t> ParseIniInteger(std::string_view text);

// A number from its decimal text (optional sign, digits, optional fraction and
// exponent); nothing when the text is not such a number or is not finite.
std::optional<double> ParseIniNumber(std::string_view text);
