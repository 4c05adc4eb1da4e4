#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/codepage.h"

namespace {

TEST(Codepage, ConvertsBothWays) {
  const std::string utf8 = "比較ﾌｧｲﾙ abc　";
  const std::string sjis = "\x94\xe4\x8a\x72\xcc\xa7\xb2\xd9 abc\x81\x40";
  EXPECT_EQ(cp932::FromUtf8(utf8), sjis);
  EXPECT_EQ(cp932::ToUtf8(sjis), utf8);
}

TEST(Codepage, CharactersOutsideCp932BecomeQuestionMarks) {
  EXPECT_EQ(cp932::FromUtf8("a😀b\xff"), "a?b?");
}

TEST(Codepage, CountsCharactersNotBytes) {
  EXPECT_EQ(cp932::CountChars("\x94\xe4\x8a\x72"
                              "a\xb1"),
            4u);
  EXPECT_EQ(cp932::CountChars("\x81"), 1u);  // a lead byte at the end stands alone
}

struct CanonicalCase {
  const char* name;
  std::string bytes;
  std::string expected;
};

class Canonicalize : public ::testing::TestWithParam<CanonicalCase> {};

TEST_P(Canonicalize, BringsDuplicateCodesToOne) {
  std::string s = GetParam().bytes;
  cp932::Canonicalize(s);
  EXPECT_EQ(s, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Canonicalize,
                         ::testing::Values(
                             // NEC row 13 "≒" equals the JIS X 0208 one.
                             CanonicalCase{"NecRow13", "\x87\x90", "\x81\xe0"},
                             // NEC-selected IBM extension equals the IBM extension.
                             CanonicalCase{"NecSelectedIbm", "\xed\x40", "\xfa\x5c"},
                             // NEC "ⅰ" (0xEEEF) goes to the IBM code 0xFA40.
                             CanonicalCase{"SmallRoman", "\xee\xef", "\xfa\x40"},
                             CanonicalCase{"PlainKanjiStays", "\x8a\xbf", "\x8a\xbf"},
                             // Bytes that are not valid CP932 stay exactly as they are.
                             CanonicalCase{"InvalidBytesStay",
                                           std::string("\x80\xa0\xfd\xff\x81", 5),
                                           std::string("\x80\xa0\xfd\xff\x81", 5)},
                             // A trail byte that looks like a lead byte is not taken for one.
                             CanonicalCase{"TrailNotLead", "\x88\xed\x40", "\x88\xed\x40"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
