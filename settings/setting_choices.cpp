/*
 * Translates between the numeric codes the settings record stores and the typed switches and
 * choices the rest of the program asks for. Each switch maps through CodeOf to a member pointer,
 * an on-code and an off-code. IsOn settles every code to on or off, KnownSwitch answers nothing
 * for a code that is neither, and SetSwitch writes one of the two codes. Each choice's codes sit
 * in an array ordered like its enum: reading searches the array and writing indexes it. Names
 * typed by people are reduced by NameKey before being matched against fixed spellings.
 */
#include "settings/setting_choices.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// How one switch sits in its code. Some codes are on only at their on-code
// (anything else reads as off); others are on at anything but their
// off-code. Setting a switch writes one of the two codes.
struct SwitchCode {
  // The Settings field holding this switch's code; IsOn, KnownSwitch and SetSwitch all reach the
  // record only through it.
  std::int16_t Settings::*member;
  std::int16_t onCode;
  std::int16_t offCode;
  bool onUnlessOff;  // true: any code but offCode is on; false: only onCode is
};

SwitchCode CodeOf(Switch which) {
  switch (which) {
    // CHK_OPT is on at any code but 0, so a stray 2 still means whole files, while SetSwitch
    // writes 1.
    case Switch::WholeFiles:
      return {&Settings::CHK_OPT, 1, 0, true};
    case Switch::LoneLfEndsLines:
      return {&Settings::IN_EOL, 1, 0, false};
    case Switch::StartsEditor:
      return {&Settings::FILE_STA, 1, 0, true};
    case Switch::DeletesResultOnClose:
      return {&Settings::FILE_KILL, 1, 0, false};
    // STYLE runs the other way: code 0 opens the result, so on is 0 and off is 1; since only 0 is
    // on, a stray 2 reads as off.
    case Switch::OpensResult:
      return {&Settings::STYLE, 0, 1, false};
    case Switch::TabLayout:
      return {&Settings::COL_OPT, 1, 0, true};
    case Switch::DropsEmptyLines:
      return {&Settings::RET_CODE, 1, 0, false};
    case Switch::LfResultLines:
      return {&Settings::OUT_EOL, 1, 0, false};
    case Switch::NumbersRows:
      return {&Settings::LINE_NUM, 1, 0, false};
    case Switch::AsksBeforeOverwrite:
      return {&Settings::OVR_WRI, 1, 0, false};
    case Switch::BacksUpResult:
      return {&Settings::BACK_UP, 1, 0, false};
    case Switch::EndsAfterOpening:
      return {&Settings::APP_END, 1, 0, false};
    case Switch::OpensViewer:
      return {&Settings::VIEW_OPEN, 1, 0, true};
    // Breaks out so the return below supplies VIEW_CONTEXT's code; a value that matches no case
    // gets that same code.
    case Switch::ViewerContextOnly:
      break;
  }
  return {&Settings::VIEW_CONTEXT, 1, 0, false};
}

// The codes of a choice's values, in the order the enum declares them.
constexpr std::array<std::int16_t, 7> kInputEncodingCodes = {0, 1, 2, 3, 4, 5, 6};
// Index i of each array is the code of the enum's i-th value, so an enum and its array must be
// reordered together; ChoiceOfCode and CodeOfChoice both rely on it.
constexpr std::array<std::int16_t, 3> kResultEncodingCodes = {0, 1, 2};
constexpr std::array<std::int16_t, 4> kFileFactsPlaceCodes = {0, 1, 2, 3};
constexpr std::array<std::int16_t, 3> kTabHandlingCodes = {0, 1, 2};
constexpr std::array<std::int16_t, 3> kBlankHandlingCodes = {0, 1, 2};
constexpr std::array<std::int16_t, 2> kMatcherCodes = {0, 1};

// Finds the code's position and casts it to the enum: code 2 in kResultEncodingCodes sits at index
// 2, giving Utf8. A code absent from the array gives nothing, which the ...Of readers replace with
// their fallback.
template <typename Choice, std::size_t N>
std::optional<Choice> ChoiceOfCode(std::int16_t code, const std::array<std::int16_t, N>& codes) {
  for (std::size_t i = 0; i < N; ++i)
    if (codes[i] == code) return static_cast<Choice>(i);
  return std::nullopt;
}

// Lower case with "-" and "_" left out: the form names are compared in.
std::string NameKey(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    // Only ASCII A to Z are lowered; other bytes pass through unchanged, so "Shift_JIS" becomes
    // "shiftjis".
    key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return key;
}

// The names of the encodings, in NameKey's form.
constexpr std::string_view kCp932Names[] = {"cp932", "sjis", "shiftjis", "ms932", "windows31j"};
constexpr std::string_view kUtf8Names[] = {"utf8"};

// Exact comparison of an already reduced key with each listed name, which are themselves written
// in NameKey's form.
bool IsOneOf(const std::string& key, const auto& names) {
  for (const std::string_view name : names)
    if (name == key) return true;
  return false;
}

template <typename Choice, std::size_t N>
std::int16_t CodeOfChoice(Choice choice, const std::array<std::int16_t, N>& codes) {
  // at() throws std::out_of_range for an enum value past the array's end, such as one cast from an
  // integer.
  return codes.at(static_cast<std::size_t>(choice));
}

}  // namespace

// With IN_EOL at 2, LoneLfEndsLines (only 1 is on) reads off; with CHK_OPT at 2, WholeFiles
// (anything but 0 is on) reads on.
bool IsOn(const Settings& settings, Switch which) {
  const SwitchCode code = CodeOf(which);
  const std::int16_t value = settings.*code.member;
  return code.onUnlessOff ? value != code.offCode : value == code.onCode;
}

// Tests onCode, then offCode, both exactly, so onUnlessOff plays no part: CHK_OPT at 2 gives
// nothing here though IsOn calls it on.
std::optional<bool> KnownSwitch(const Settings& settings, Switch which) {
  const SwitchCode code = CodeOf(which);
  const std::int16_t value = settings.*code.member;
  if (value == code.onCode) return true;
  if (value == code.offCode) return false;
  return std::nullopt;
}

// Always writes one of the two codes, so a stray code the record held is replaced either way.
void SetSwitch(Settings& settings, Switch which, bool on) {
  const SwitchCode code = CodeOf(which);
  settings.*code.member = on ? code.onCode : code.offCode;
}

std::optional<InputEncodingChoice> KnownInputEncoding(const Settings& settings) {
  return ChoiceOfCode<InputEncodingChoice>(settings.IN_CODE, kInputEncodingCodes);
}

InputEncodingChoice InputEncodingOf(const Settings& settings) {
  return KnownInputEncoding(settings).value_or(InputEncodingChoice::Detect);
}

void SetInputEncoding(Settings& settings, InputEncodingChoice choice) {
  settings.IN_CODE = CodeOfChoice(choice, kInputEncodingCodes);
}

// Matching works on NameKey's form, so "UTF-16LE", "utf_16le" and "utf16le" all give Utf16ByMark,
// the choice plain "utf-16" also gets.
std::optional<InputEncodingChoice> InputEncodingNamed(std::string_view name) {
  const std::string key = NameKey(name);
  if (key == "auto") return InputEncodingChoice::Detect;
  if (IsOneOf(key, kCp932Names)) return InputEncodingChoice::Cp932;
  if (IsOneOf(key, kUtf8Names)) return InputEncodingChoice::Utf8;
  if (key == "eucjp") return InputEncodingChoice::EucJp;
  if (key == "iso2022jp" || key == "jis") return InputEncodingChoice::Iso2022Jp;
  if (key == "utf16" || key == "utf16le") return InputEncodingChoice::Utf16ByMark;
  if (key == "utf16be") return InputEncodingChoice::Utf16Be;
  return std::nullopt;
}

std::optional<ResultEncodingChoice> ResultEncodingNamed(std::string_view name) {
  const std::string key = NameKey(name);
  if (key == "auto") return ResultEncodingChoice::Automatic;
  if (IsOneOf(key, kCp932Names)) return ResultEncodingChoice::Cp932;
  if (IsOneOf(key, kUtf8Names)) return ResultEncodingChoice::Utf8;
  return std::nullopt;
}

// Only an exact 0 stands for file A's last line; any other value, negative or fractional, is
// returned as it stands.
std::optional<double> RangeLastLine(const Settings& settings) {
  if (settings.CHK_LIN_E == 0) return std::nullopt;
  return settings.CHK_LIN_E;
}

std::optional<ResultEncodingChoice> KnownResultEncoding(const Settings& settings) {
  return ChoiceOfCode<ResultEncodingChoice>(settings.OUT_CODE, kResultEncodingCodes);
}

ResultEncodingChoice ResultEncodingOf(const Settings& settings) {
  return KnownResultEncoding(settings).value_or(ResultEncodingChoice::Automatic);
}

void SetResultEncoding(Settings& settings, ResultEncodingChoice choice) {
  settings.OUT_CODE = CodeOfChoice(choice, kResultEncodingCodes);
}

std::optional<FileFactsPlace> KnownFileFactsPlace(const Settings& settings) {
  return ChoiceOfCode<FileFactsPlace>(settings.FILE_WIN, kFileFactsPlaceCodes);
}

FileFactsPlace FileFactsPlaceOf(const Settings& settings) {
  return KnownFileFactsPlace(settings).value_or(FileFactsPlace::Neither);
}

void SetFileFactsPlace(Settings& settings, FileFactsPlace place) {
  settings.FILE_WIN = CodeOfChoice(place, kFileFactsPlaceCodes);
}

// An unknown FILE_WIN code reads as Neither, so this and HeadsResultWithFileFacts both answer
// false for it.
bool ShowsFileInfoWindow(const Settings& settings) {
  const FileFactsPlace place = FileFactsPlaceOf(settings);
  return place == FileFactsPlace::InfoWindow || place == FileFactsPlace::Both;
}

bool HeadsResultWithFileFacts(const Settings& settings) {
  const FileFactsPlace place = FileFactsPlaceOf(settings);
  return place == FileFactsPlace::ReportHeader || place == FileFactsPlace::Both;
}

std::optional<TabHandling> KnownTabHandling(const Settings& settings) {
  return ChoiceOfCode<TabHandling>(settings.TAB_CODE, kTabHandlingCodes);
}

TabHandling TabHandlingOf(const Settings& settings) {
  return KnownTabHandling(settings).value_or(TabHandling::Text);
}

void SetTabHandling(Settings& settings, TabHandling handling) {
  settings.TAB_CODE = CodeOfChoice(handling, kTabHandlingCodes);
}

std::optional<BlankHandling> KnownBlankHandling(const Settings& settings) {
  return ChoiceOfCode<BlankHandling>(settings.SPC_CHK, kBlankHandlingCodes);
}

BlankHandling BlankHandlingOf(const Settings& settings) {
  return KnownBlankHandling(settings).value_or(BlankHandling::Remove);
}

void SetBlankHandling(Settings& settings, BlankHandling handling) {
  settings.SPC_CHK = CodeOfChoice(handling, kBlankHandlingCodes);
}

std::optional<MatcherChoice> KnownMatcher(const Settings& settings) {
  return ChoiceOfCode<MatcherChoice>(settings.CHK_ALG, kMatcherCodes);
}

MatcherChoice MatcherOf(const Settings& settings) {
  return KnownMatcher(settings).value_or(MatcherChoice::LookAhead);
}

void SetMatcher(Settings& settings, MatcherChoice choice) {
  settings.CHK_ALG = CodeOfChoice(choice, kMatcherCodes);
}

// Hyphens and underscores drop out before the comparison, so "LOOK_AHEAD" matches as well as
// "look-ahead".
std::optional<MatcherChoice> MatcherNamed(std::string_view name) {
  const std::string key = NameKey(name);
  if (key == "lookahead") return MatcherChoice::LookAhead;
  if (key == "best") return MatcherChoice::Best;
  return std::nullopt;
}
