#include "fuzz_input.h"

#include <array>
#include <limits>

namespace {

// A byte as a small signed number, so that negative codes come up too.
std::int16_t Signed(std::uint8_t b) {
  return static_cast<std::int16_t>(static_cast<std::int8_t>(b));
}

// A line number: mostly small, now and then one that no file reaches, a
// fraction or not a number at all.
double LineNumber(std::uint8_t b) {
  switch (b) {
    case 0xFF:
      return 1e300;
    case 0xFE:
      return -1e300;
    case 0xFD:
      return std::numeric_limits<double>::quiet_NaN();
    case 0xFC:
      return 2.5;
    default:
      return Signed(b);
  }
}

// A column width: up to 250 bytes, or one of the values a hand-edited file
// can hold. Widths of megabytes are left out to keep each run quick.
double ColumnWidthSetting(std::uint8_t b) {
  switch (b) {
    case 0xFF:
      return -1;
    case 0xFE:
      return std::numeric_limits<double>::quiet_NaN();
    case 0xFD:
      return 0.5;
    default:
      return b;
  }
}

// UTF-8 texts for one tab: empty, a tab, a double-byte character, a text a
// trail byte can begin, and a character CP932 cannot hold.
constexpr std::array<const char*, 6> kTabTexts = {"", "\t", "→", "@A", "\xE2\x82\xAC", " "};

}  // namespace

ComparisonInput SplitComparisonInput(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, kSettingsBytes> pick{};
  const std::size_t head = size < kSettingsBytes ? size : kSettingsBytes;
  for (std::size_t i = 0; i < head; ++i) pick[i] = data[i];

  ComparisonInput in;
  Settings& s = in.settings;
  s.CHK_OPT = static_cast<std::int16_t>(pick[0] & 1);
  s.CHK_LIN = LineNumber(pick[1]);
  s.CHK_LIN_E = LineNumber(pick[2]);
  s.RET_CODE = Signed(pick[3]);
  s.SPC_CHK = Signed(pick[4]);
  s.TAB_CODE = Signed(pick[5]);
  s.TAB_NUM = Signed(pick[6]);
  s.TAB_CHAR = kTabTexts[pick[7] % kTabTexts.size()];
  s.COL_OPT = static_cast<std::int16_t>(pick[8] & 1);
  s.MAX_COL = ColumnWidthSetting(pick[9]);
  s.LINE_NUM = static_cast<std::int16_t>(pick[10] & 1);
  s.CHK_BUF = Signed(pick[11]);
  s.FILE_WIN = static_cast<std::int16_t>(pick[12] & 3);
  // Detection, each encoding forced (6 is big-endian UTF-16), or a value
  // that detects too; the result in either encoding.
  s.IN_CODE = static_cast<std::int16_t>(pick[13] % 8);
  s.OUT_CODE = static_cast<std::int16_t>(pick[14] % 3);
  // Lines that end at a lone LF too, and a result of LF lines.
  s.IN_EOL = static_cast<std::int16_t>(pick[15] & 1);
  s.OUT_EOL = static_cast<std::int16_t>((pick[15] >> 1) & 1);

  const std::string_view files(reinterpret_cast<const char*>(data) + head, size - head);
  const std::size_t nul = files.find('\0');
  in.fileA = files.substr(0, nul);
  if (nul != std::string_view::npos) in.fileB = files.substr(nul + 1);
  return in;
}
