#include "ui/main/size_ratio.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

double ReadNumber(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return (end == text.c_str() || !std::isfinite(value)) ? 0.0 : value;
}

}  // namespace

SizeRatioDisplay ComputeSizeRatio(const std::string& sizeTextA, const std::string& sizeTextB,
                                  bool wasRed) {
  const double a = ReadNumber(sizeTextA);
  const double b = ReadNumber(sizeTextB);
  // With both sizes 0 there is no ratio; the label shows the cleared state.
  if (a == 0 && b == 0) return {kZeroRatioText, false};
  if (a == 0 || b == 0) return {"ﾌｧｲﾙｻｲｽﾞ比 100.0%", wasRed};

  const double r = (1.0 - a / b) * 100.0;
  // Rounded to tenths, halves away from zero; the colour is decided on the
  // value as shown, so it works on the whole tenths.
  long long tenths = std::llround(r * 10.0);
  char shown[64];
  std::snprintf(shown, sizeof shown, "%s%lld.%lld", tenths < 0 ? "-" : "", std::llabs(tenths) / 10,
                std::llabs(tenths) % 10);
  return {std::string("ﾌｧｲﾙｻｲｽﾞ比 ") + shown + "%", tenths >= 351 || tenths <= -351};
}
