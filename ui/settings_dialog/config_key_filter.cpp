#include "ui/settings_dialog/config_key_filter.h"

#include "ui/settings_dialog/config_number_text.h"

namespace {
bool IsDigitCode(int code) { return code >= '0' && code <= '9'; }
}  // namespace

int FilterNumericKey(int code) {
  if (IsDigitCode(code) || code == '/' || code == kEnterCode || code == kBackspaceCode) return code;
  return 0;
}

int LimitTwoDigitKey(int code, const QString& boxText) {
  if (IsDigitCode(code) && boxText.size() >= 2) return 0;
  return code;
}

int LimitTabWidthKey(int code, const QString& boxText) {
  if (!IsDigitCode(code)) return code;
  if (boxText.size() >= 2) return 0;
  // A text that reads as no number (a leading "/") sets no limit here; the
  // box is then kept out of the settings when they are applied.
  const auto number = ReadBoxNumber(boxText + QChar(code));
  if (number && *number > 12) return 0;
  return code;
}
