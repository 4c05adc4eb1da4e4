// The settings that stand for a choice, as typed values. The settings file
// keeps each choice as a code; only this file and its source know the codes,
// so everyone else asks what was chosen and sets a choice, never a number.
#pragma once

#include <optional>
#include <string_view>

#include "platform/text_encoding.h"
#include "settings/compare_settings.h"

// The settings that are either on or off.
enum class Switch {
  WholeFiles,            // CHK_OPT: compare whole files; off: the range CHK_LIN..CHK_LIN_E
  LoneLfEndsLines,       // IN_EOL: a lone LF ends a line too; off: CR or CR LF only
  StartsEditor,          // FILE_STA: open the result in SHOW_PATH; off: by association
  DeletesResultOnClose,  // FILE_KILL: delete the result file when the main window closes
  OpensResult,           // STYLE: open the result after writing; off: only write it
  TabLayout,             // COL_OPT: tab layout; off: fixed columns of MAX_COL bytes
  DropsEmptyLines,       // RET_CODE: drop lines that are empty when read
  LfResultLines,         // OUT_EOL: LF alone; off: CR LF records, inner breaks a lone CR
  NumbersRows,           // LINE_NUM: number the result rows
  AsksBeforeOverwrite,   // OVR_WRI: ask before overwriting the result file
  BacksUpResult,         // BACK_UP: back up the old result file first
  EndsAfterOpening,      // APP_END: end the program after opening the result
  OpensViewer,           // VIEW_OPEN: show the viewer after each run of the window
  ViewerContextOnly,     // VIEW_CONTEXT: the viewer shows only changes and a few rows around
};

bool IsOn(const Settings& settings, Switch which);
void SetSwitch(Settings& settings, Switch which, bool on);

// Each reader below takes a code that names no choice (a hand-edited file)
// as the program acts on it. The Known... readers answer nothing for such a
// code instead: the settings dialog then selects no option and leaves the
// code as the file holds it, and the result file's header names it its own way.
std::optional<bool> KnownSwitch(const Settings& settings, Switch which);

// IN_CODE: the input encoding, detected unless one is forced.
InputEncodingChoice InputEncodingOf(const Settings& settings);  // unknown: Detect
std::optional<InputEncodingChoice> KnownInputEncoding(const Settings& settings);
void SetInputEncoding(Settings& settings, InputEncodingChoice choice);
// The input encoding a name as people write it stands for, in any case:
// "auto", "cp932" ("sjis", "shift_jis", "ms932", "windows-31j"), "utf-8"
// ("utf8"), "euc-jp" ("eucjp"), "iso-2022-jp" ("jis"), "utf-16", "utf-16le"
// (both by the mark) and "utf-16be"; "-" and "_" may be left out or
// swapped. Nothing for any other name.
std::optional<InputEncodingChoice> InputEncodingNamed(std::string_view name);

// OUT_CODE: the result file's encoding. Automatic: CP932 unless an input was
// not CP932, then UTF-8.
enum class ResultEncodingChoice { Automatic, Cp932, Utf8 };
ResultEncodingChoice ResultEncodingOf(const Settings& settings);  // unknown: Automatic
std::optional<ResultEncodingChoice> KnownResultEncoding(const Settings& settings);
void SetResultEncoding(Settings& settings, ResultEncodingChoice choice);
// The result encoding a name stands for, read the same way: "auto", the
// CP932 names and the UTF-8 names.
std::optional<ResultEncodingChoice> ResultEncodingNamed(std::string_view name);

// CHK_LIN_E: the last line of the range CHK_LIN..CHK_LIN_E; nothing (0) for
// the last line of file A.
std::optional<double> RangeLastLine(const Settings& settings);

// CHK_ALG: how the lines are paired: the look-ahead, which walks the files
// once and looks CHK_BUF lines ahead, or the best alignment, which pairs as
// many lines as can be paired (the longest common subsequence).
enum class MatcherChoice { LookAhead, Best };
MatcherChoice MatcherOf(const Settings& settings);  // unknown: LookAhead
std::optional<MatcherChoice> KnownMatcher(const Settings& settings);
void SetMatcher(Settings& settings, MatcherChoice choice);
// The matcher a name stands for, in any case: "lookahead" ("look-ahead")
// or "best".
std::optional<MatcherChoice> MatcherNamed(std::string_view name);

// FILE_WIN: where the facts of the two files (names, sizes, times) are shown.
enum class FileFactsPlace { InfoWindow, ReportHeader, Both, Neither };
FileFactsPlace FileFactsPlaceOf(const Settings& settings);  // unknown: Neither
std::optional<FileFactsPlace> KnownFileFactsPlace(const Settings& settings);
void SetFileFactsPlace(Settings& settings, FileFactsPlace place);
// The two halves of that choice.
bool ShowsFileInfoWindow(const Settings& settings);
bool HeadsResultWithFileFacts(const Settings& settings);

// TAB_CODE: what becomes of a tab: kept, TAB_NUM blanks, or the text TAB_CHAR.
enum class TabHandling { Keep, Blanks, Text };
TabHandling TabHandlingOf(const Settings& settings);  // unknown: Text
std::optional<TabHandling> KnownTabHandling(const Settings& settings);
void SetTabHandling(Settings& settings, TabHandling handling);

// SPC_CHK: what becomes of blanks inside a line (half-width and full-width):
// kept, each run collapsed to its first blank, or all removed.
enum class BlankHandling { Keep, Collapse, Remove };
BlankHandling BlankHandlingOf(const Settings& settings);  // unknown: Remove
std::optional<BlankHandling> KnownBlankHandling(const Settings& settings);
void SetBlankHandling(Settings& settings, BlankHandling handling);
