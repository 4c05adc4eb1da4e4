// Turns a fuzzer's input into the settings and the two files of a comparison:
// the first kSettingsBytes bytes choose the settings (byte 13 the input
// encoding, byte 14 the result's, byte 15 the line-end rules), the rest is file A, a NUL byte, and file
// B, which may hold NUL bytes itself (UTF-16). Seeds can therefore be written
// by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/compare_settings.h"

inline constexpr std::size_t kSettingsBytes = 16;

struct ComparisonInput {
  Settings settings;
  std::string_view fileA;
  std::string_view fileB;
};

ComparisonInput SplitComparisonInput(const std::uint8_t* data, std::size_t size);
