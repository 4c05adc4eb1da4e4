/*
 * Checks how each setting's int16_t code in the settings file maps to the choices the program acts
 * on, and back again. Each test starts from a default Settings and writes a code through a member
 * pointer. It then checks what the accessor reads and what the Known... accessor reads: these give
 * nullopt for a code that names no choice, while the plain accessor still gives a fallback.
 * Setters must write back the same code, and the name parsers used by the batch command options
 * must map each accepted spelling to that code.
 */
#include "settings/setting_choices.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// Each switch: its code field, the codes it writes, and how a code that is
// neither (a hand-edited file) reads, as the program has always acted on it.
struct SwitchCase {
  const char* name;
  Switch which;
  std::int16_t Settings::*member;
  // For most switches the on code is 1. STYLE is the reverse: 0 is on and 1 is off.
  std::int16_t onCode;
  std::int16_t offCode;
  // True only for CHK_OPT, FILE_STA, COL_OPT and VIEW_OPEN, where any code other than the off code
  // counts as on. For the rest, only the on code does.
  bool otherCodeIsOn;
};

const SwitchCase kSwitches[] = {
    {"CHK_OPT", Switch::WholeFiles, &Settings::CHK_OPT, 1, 0, true},
    {"IN_EOL", Switch::LoneLfEndsLines, &Settings::IN_EOL, 1, 0, false},
    {"FILE_STA", Switch::StartsEditor, &Settings::FILE_STA, 1, 0, true},
    {"FILE_KILL", Switch::DeletesResultOnClose, &Settings::FILE_KILL, 1, 0, false},
    {"STYLE", Switch::OpensResult, &Settings::STYLE, 0, 1, false},
    {"COL_OPT", Switch::TabLayout, &Settings::COL_OPT, 1, 0, true},
    {"RET_CODE", Switch::DropsEmptyLines, &Settings::RET_CODE, 1, 0, false},
    {"OUT_EOL", Switch::LfResultLines, &Settings::OUT_EOL, 1, 0, false},
    {"LINE_NUM", Switch::NumbersRows, &Settings::LINE_NUM, 1, 0, false},
    {"OVR_WRI", Switch::AsksBeforeOverwrite, &Settings::OVR_WRI, 1, 0, false},
    {"BACK_UP", Switch::BacksUpResult, &Settings::BACK_UP, 1, 0, false},
    {"APP_END", Switch::EndsAfterOpening, &Settings::APP_END, 1, 0, false},
    {"VIEW_OPEN", Switch::OpensViewer, &Settings::VIEW_OPEN, 1, 0, true},
    {"VIEW_CONTEXT", Switch::ViewerContextOnly, &Settings::VIEW_CONTEXT, 1, 0, false},
};

TEST(SettingChoices, SwitchesReadAndWriteTheirOwnCode) {
  for (const SwitchCase& c : kSwitches) {
    Settings s;
    SetSwitch(s, c.which, true);
    EXPECT_EQ(s.*c.member, c.onCode) << c.name;
    EXPECT_TRUE(IsOn(s, c.which)) << c.name;
    EXPECT_EQ(KnownSwitch(s, c.which), true) << c.name;
    // Only the switch's own field changed.
    Settings others = s;
    // The switch's field is put back to its default and the whole record is compared with a
    // default one. A setter that touched any other field would fail here.
    others.*c.member = Settings().*c.member;
    EXPECT_EQ(others, Settings()) << c.name;

    SetSwitch(s, c.which, false);
    EXPECT_EQ(s.*c.member, c.offCode) << c.name;
    EXPECT_FALSE(IsOn(s, c.which)) << c.name;
    EXPECT_EQ(KnownSwitch(s, c.which), false) << c.name;

    // Codes 2 and -1 name neither state. The switch reads them by otherCodeIsOn, while KnownSwitch
    // reports no known value.
    for (const std::int16_t other : {std::int16_t{2}, std::int16_t{-1}}) {
      s.*c.member = other;
      EXPECT_EQ(IsOn(s, c.which), c.otherCodeIsOn) << c.name << " " << other;
      EXPECT_EQ(KnownSwitch(s, c.which), std::nullopt) << c.name << " " << other;
    }
  }
}

// What each IN_CODE of the settings file forces: 1 CP932, 2 UTF-8, 3 EUC-JP,
// 4 ISO-2022-JP, 5 UTF-16 by its mark, 6 UTF-16 big-endian; any other code
// detects.
std::optional<TextEncoding> ForcedByCode(std::int16_t code, std::string_view head) {
  switch (code) {
    case 1:
      return TextEncoding::Cp932;
    case 2:
      return TextEncoding::Utf8;
    case 3:
      return TextEncoding::EucJp;
    case 4:
      return TextEncoding::Iso2022Jp;
    case 5:
      // A head starting with FE FF reads as big-endian. Every other head, including an empty one,
      // reads as little-endian.
      return head.starts_with("\xfe\xff") ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
    case 6:
      return TextEncoding::Utf16Be;
    default:
      return std::nullopt;
  }
}

TEST(SettingChoices, InputEncodingForcesWhatTheCodeAlwaysForced) {
  // The sv literals keep the NUL, so "a\0" is two bytes long. The empty head and the marked heads
  // exercise code 5's choice of byte order.
  const std::string_view heads[] = {""sv, "a\0"sv, "\xfe\xff"sv, "\xff\xfe"sv, "\xe6\x97\xa5"sv};
  for (std::int16_t code = -1; code <= 8; ++code) {
    Settings s;
    s.IN_CODE = code;
    const InputEncodingChoice choice = InputEncodingOf(s);
    // Codes 0 to 6 are known, and 0 is detection, which forces nothing. Codes -1, 7 and 8 are
    // unknown, yet they must force nothing either.
    EXPECT_EQ(KnownInputEncoding(s).has_value(), code >= 0 && code <= 6) << code;
    for (const std::string_view head : heads)
      EXPECT_EQ(ForcedEncoding(choice, head), ForcedByCode(code, head)) << code << " " << head;
    // Only a known code can be written back through SetInputEncoding, and it must come back as the
    // same number.
    if (KnownInputEncoding(s)) {
      Settings back;
      SetInputEncoding(back, choice);
      EXPECT_EQ(back.IN_CODE, code);
    }
  }
  Settings s;
  s.IN_CODE = 5;
  EXPECT_EQ(ForcedEncoding(InputEncodingOf(s), "\xfe\xff"), TextEncoding::Utf16Be);
  EXPECT_EQ(ForcedEncoding(InputEncodingOf(s), "a\0"sv), TextEncoding::Utf16Le);
  // Detection forces nothing even when the head carries a byte order mark.
  EXPECT_EQ(ForcedEncoding(InputEncodingChoice::Detect, "\xfe\xff"), std::nullopt);
}

std::string ResultEncodingRead(const Settings& s) {
  const auto c = ResultEncodingOf(s);
  return c == ResultEncodingChoice::Cp932  ? "cp932"
         : c == ResultEncodingChoice::Utf8 ? "utf8"
                                           : "auto";
}
std::string FileFactsRead(const Settings& s) {
  // Both flags go into one string, so the four placements read as "window", "header",
  // "windowheader" and "".
  return std::string(ShowsFileInfoWindow(s) ? "window" : "") +
         (HeadsResultWithFileFacts(s) ? "header" : "");
}
std::string TabsRead(const Settings& s) {
  const auto t = TabHandlingOf(s);
  return t == TabHandling::Keep ? "keep" : t == TabHandling::Blanks ? "blanks" : "text";
}
std::string MatcherRead(const Settings& s) {
  return MatcherOf(s) == MatcherChoice::Best ? "best" : "lookahead";
}
std::string BlanksRead(const Settings& s) {
  const auto b = BlankHandlingOf(s);
  return b == BlankHandling::Keep ? "keep" : b == BlankHandling::Collapse ? "collapse" : "remove";
}

// Codes 0 to 3 name choices. 7 and -1 name none and test the fallback of each reader.
constexpr std::int16_t kCodes[] = {0, 1, 2, 3, 7, -1};

// The choices of more than two values, for each code: the codes that name a
// choice, and ones that name none (a hand-edited file), which read as the
// program acts on them.
TEST(SettingChoices, ChoicesOfSeveralValues) {
  struct Case {
    const char* name;
    std::int16_t Settings::*member;
    std::string (*read)(const Settings&);
    // Sized from kCodes, so each row has exactly one expected value per code.
    std::array<const char*, std::size(kCodes)> expected;
  };
  // Unknown codes fall back as follows: OUT_CODE to auto (as does 3), FILE_WIN to neither place,
  // TAB_CODE to text, SPC_CHK to remove, and CHK_ALG to look-ahead, where only 1 means best.
  const Case cases[] = {
      {"OUT_CODE",
       &Settings::OUT_CODE,
       ResultEncodingRead,
       {"auto", "cp932", "utf8", "auto", "auto", "auto"}},
      {"FILE_WIN",
       &Settings::FILE_WIN,
       FileFactsRead,
       {"window", "header", "windowheader", "", "", ""}},
      {"TAB_CODE",
       &Settings::TAB_CODE,
       TabsRead,
       {"keep", "blanks", "text", "text", "text", "text"}},
      {"SPC_CHK",
       &Settings::SPC_CHK,
       BlanksRead,
       {"keep", "collapse", "remove", "remove", "remove", "remove"}},
      {"CHK_ALG",
       &Settings::CHK_ALG,
       MatcherRead,
       {"lookahead", "best", "lookahead", "lookahead", "lookahead", "lookahead"}},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < std::size(kCodes); ++i) {
      Settings s;
      s.*c.member = kCodes[i];
      EXPECT_EQ(c.read(s), c.expected[i]) << c.name << " " << kCodes[i];
    }
  }
}

TEST(SettingChoices, SettersWriteTheFileCodes) {
  Settings s;
  SetResultEncoding(s, ResultEncodingChoice::Utf8);
  SetFileFactsPlace(s, FileFactsPlace::Neither);
  SetTabHandling(s, TabHandling::Text);
  SetBlankHandling(s, BlankHandling::Collapse);
  SetMatcher(s, MatcherChoice::Best);
  EXPECT_EQ(s.OUT_CODE, 2);
  EXPECT_EQ(s.CHK_ALG, 1);
  // Neither place is written as FILE_WIN 3, the same value that codes 7 and -1 read as in the
  // table above.
  EXPECT_EQ(s.FILE_WIN, 3);
  EXPECT_EQ(s.TAB_CODE, 2);
  EXPECT_EQ(s.SPC_CHK, 1);
  EXPECT_EQ(KnownFileFactsPlace(s), FileFactsPlace::Neither);
  // 9 names no placement: the Known... accessor says so, while the plain accessor still reads it
  // as neither.
  s.FILE_WIN = 9;
  EXPECT_EQ(KnownFileFactsPlace(s), std::nullopt);
  EXPECT_EQ(FileFactsPlaceOf(s), FileFactsPlace::Neither);
}

// The names of the encodings, as the batch command's options take them, give
// the codes the settings file has always held for them.
TEST(EncodingNames, ReadAsPeopleWriteThem) {
  // Case, hyphens and underscores do not matter, and several aliases map to 1. Both "utf-16" and
  // "utf-16le" give 5, the by-mark code. A space, an extra suffix, an unknown name or an empty
  // name is refused.
  const std::vector<std::pair<std::string, std::optional<std::int16_t>>> input = {
      {"auto", 0},        {"AUTO", 0},      {"cp932", 1},    {"CP932", 1},       {"sjis", 1},
      {"Shift_JIS", 1},   {"shift-jis", 1}, {"MS932", 1},    {"windows-31j", 1}, {"utf8", 2},
      {"UTF-8", 2},       {"utf_8", 2},     {"eucjp", 3},    {"EUC-JP", 3},      {"jis", 4},
      {"ISO-2022-JP", 4}, {"utf-16", 5},    {"utf-16le", 5}, {"UTF16LE", 5},     {"utf-16be", 6},
      {"UTF-16BE", 6},    {"latin1", {}},   {"", {}},        {"utf-32", {}},     {"utf-8x", {}},
      {"cp 932", {}},
  };
  for (const auto& [name, code] : input) {
    const std::optional<InputEncodingChoice> choice = InputEncodingNamed(name);
    Settings s;
    if (choice) SetInputEncoding(s, *choice);
    EXPECT_EQ(choice ? std::optional<std::int16_t>(s.IN_CODE) : std::nullopt, code) << name;
  }
  // The result encoding takes only auto, the CP932 names and UTF-8. EUC-JP and UTF-16 are refused
  // here even though input accepts them.
  const std::vector<std::pair<std::string, std::optional<std::int16_t>>> output = {
      {"Auto", 0},  {"SJIS", 1},    {"cp932", 1},   {"utf8", 2},
      {"UTF-8", 2}, {"euc-jp", {}}, {"utf-16", {}},
  };
  for (const auto& [name, code] : output) {
    const std::optional<ResultEncodingChoice> choice = ResultEncodingNamed(name);
    Settings s;
    if (choice) SetResultEncoding(s, *choice);
    EXPECT_EQ(choice ? std::optional<std::int16_t>(s.OUT_CODE) : std::nullopt, code) << name;
  }
}

// The matcher's names, as the batch command's option takes them.
TEST(MatcherNames, ReadAsPeopleWriteThem) {
  // Spellings of look-ahead, with or without a hyphen and in any case, give 0, and best gives 1.
  // Any other word, or an empty one, is refused.
  const std::vector<std::pair<std::string, std::optional<std::int16_t>>> names = {
      {"lookahead", 0}, {"look-ahead", 0}, {"LookAhead", 0}, {"best", 1},
      {"BEST", 1},      {"diff", {}},      {"", {}},
  };
  for (const auto& [name, code] : names) {
    const std::optional<MatcherChoice> choice = MatcherNamed(name);
    Settings s;
    if (choice) SetMatcher(s, *choice);
    EXPECT_EQ(choice ? std::optional<std::int16_t>(s.CHK_ALG) : std::nullopt, code) << name;
  }
}

}  // namespace
