/*
 * Converts between the numbers in the settings record and the text of the dialog's number boxes.
 * NumberText formats with the settings file's own formatter. ReadBoxNumber scans only the leading
 * number before parsing it with from_chars, so "3/4" reads as 3 and "12abc" as 12. ReadBoxInteger
 * clamps and rounds that result.
 */
#include "ui/settings_dialog/config_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "settings/settings_values.h"

QString NumberText(double value) { return QString::fromStdString(FormatIniNumber(value)); }

std::optional<double> ReadBoxNumber(const QString& text) {
  const std::string s = text.trimmed().toStdString();
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t digitsStart = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  // With no digit after an optional sign there is no number: "", "-", "/" and ".5" all give
  // nothing.
  if (i == digitsStart) return std::nullopt;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  }
  // from_chars does not take a leading '+'.
  const std::size_t from = s[0] == '+' ? 1 : 0;
  double value = 0;
  const auto result = std::from_chars(s.data() + from, s.data() + i, value);
  if (result.ec == std::errc::result_out_of_range) {
    // An out-of-range result comes back as infinity with the text's sign, which ReadBoxInteger
    // then clamps to its bounds.
    return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

std::optional<int> ReadBoxInteger(const QString& text, int low, int high) {
  const std::optional<double> number = ReadBoxNumber(text);
  if (!number) return std::nullopt;
  // Clamp before rounding so that a huge number cannot overflow the int.
  const double kept = std::clamp(*number, static_cast<double>(low), static_cast<double>(high));
  // lround rounds halves away from zero. In a 1..12 box, "2.5" gives 3, and "99999" is first
  // clamped to 12.
  return static_cast<int>(std::lround(kept));
}
