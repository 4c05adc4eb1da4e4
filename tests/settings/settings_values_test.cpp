/*
 * Checks how settings values are written as text and read back. FormatIniNumber writes a double
 * and FormatIniInteger writes a code in decimal. ParseIniInteger and ParseIniNumber return
 * std::nullopt for any text that is not one whole, well-formed value. The round-trip test ties the
 * two directions together: each formatted double must parse back to the same value.
 */
#include "settings/settings_values.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(SettingsValues, NumbersTakeTheirShortestDecimalForm) {
  // For these values the written form never uses an exponent: 1e20 and 1e-7 come out as full digit
  // strings, and -0.0 loses its sign and becomes "0".
  const std::vector<std::pair<double, std::string>> cases = {{40, "40"},
                                                             {1, "1"},
                                                             {0, "0"},
                                                             {-0.0, "0"},
                                                             {2.5, "2.5"},
                                                             {-3, "-3"},
                                                             {0.1, "0.1"},
                                                             {1e20, "100000000000000000000"},
                                                             {1e-7, "0.0000001"},
                                                             {123456789, "123456789"}};
  // Streaming the value names the failing case in the test output.
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatIniNumber(value), text) << value;
}

TEST(SettingsValues, CodesAreDecimal) {
  EXPECT_EQ(FormatIniInteger(15), "15");
  EXPECT_EQ(FormatIniInteger(0), "0");
  // -32768 is the int16_t minimum, so the whole range prints without special cases.
  EXPECT_EQ(FormatIniInteger(-32768), "-32768");
}

TEST(SettingsValues, CodeReading) {
  // An optional single sign and leading zeros are accepted inside the int16_t range -32768..32767.
  // One past either end, stray characters, a decimal point, blanks, a lone sign, two signs or a
  // hex prefix all give nullopt.
  const std::vector<std::pair<std::string, std::optional<std::int16_t>>> cases = {
      {"15", 15},
      {"-1", -1},
      {"+3", 3},
      {"007", 7},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"99999999999", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1.5", std::nullopt},
      {"1 2", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"0x10", std::nullopt},
      {"１", std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseIniInteger(text), value) << text;
}

TEST(SettingsValues, NumberReading) {
  // Unlike codes, numbers accept an exponent and a bare leading point, so "1e3" is 1000 and ".5"
  // is 0.5. Names such as nan and inf, the overflowing "1e999", a unit suffix and a comma as
  // decimal point are refused.
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {{"40", 40},
                                                                            {"0", 0},
                                                                            {"2.5", 2.5},
                                                                            {"-3", -3},
                                                                            {"+7", 7},
                                                                            {"1e3", 1000},
                                                                            {".5", 0.5},
                                                                            {"", std::nullopt},
                                                                            {"MAX", std::nullopt},
                                                                            {"40px", std::nullopt},
                                                                            {"nan", std::nullopt},
                                                                            {"inf", std::nullopt},
                                                                            {"1e999", std::nullopt},
                                                                            {"0x10", std::nullopt},
                                                                            {"1,5", std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseIniNumber(text), value) << text;
}

// Every number written reads back as the same number.
TEST(SettingsValues, NumbersRoundTrip) {
  // The cases include a repeating binary fraction, a value near the bottom of the normal range and
  // the largest finite double, so the shortest form must still keep every bit.
  for (double value : {0.1, 1.0 / 3, 2.5e-300, 1.7976931348623157e308, -12345.678})
    EXPECT_EQ(ParseIniNumber(FormatIniNumber(value)), value) << value;
}

}  // namespace
