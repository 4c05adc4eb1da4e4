// The marks of the result rows as the result file and the text reports show
// them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/records.h"

// Indexed by RowMark.
inline constexpr std::array<std::string_view, kRowMarkCount> kMarkText = {
    "| <-- Add    |", "|   Add -->  |", "|-- Modify --|", "", "|            |",
};

inline constexpr std::string_view MarkTextOf(RowMark mark) {
  return kMarkText[static_cast<std::size_t>(mark)];
}
