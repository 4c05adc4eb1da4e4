// The one list of the settings: for each field of Settings, its section and
// key in the settings file, its kind and its default. The settings file, the
// defaults, the settings dialog's tests and the file's tests all walk this
// list, so a new setting is one line here (and its field in Settings).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "settings/compare_settings.h"

// One field. T is the field's type: std::string (a text, written as it is),
// std::int16_t (a code, a decimal integer) or double (a number).
template <typename T>
struct SettingsField {
  // A text's default is a literal; codes and numbers are their own value.
  using Default = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

  const char* section;
  const char* key;  // as written; read without regard to letter case
  T Settings::*member;
  // What InstallDefaults puts in; nothing when the defaults leave the field
  // alone (SHOW_PATH, what the viewer remembers of itself) or form it from
  // the data folder (DEF_PATH, OUT_PATH).
  std::optional<Default> byDefault;
  // A code below this reads as the field's default, as an unreadable one does.
  std::int16_t lowest = std::numeric_limits<std::int16_t>::min();
};

using TextSetting = SettingsField<std::string>;
using CodeSetting = SettingsField<std::int16_t>;
using NumberSetting = SettingsField<double>;

// Every field, in the order the keys are written and read. FILE_KILL is
// written as "FILE_kill"; the lookup ignores letter case, so it is found
// either way.
inline constexpr std::tuple kSettingsFields{
    TextSetting{"PATH", "DEF_PATH", &Settings::DEF_PATH, std::nullopt},
    TextSetting{"PATH", "OUT_PATH", &Settings::OUT_PATH, std::nullopt},
    TextSetting{"PATH", "SHOW_PATH", &Settings::SHOW_PATH, std::nullopt},
    CodeSetting{"OPTION", "CHK_OPT", &Settings::CHK_OPT, 1},
    NumberSetting{"OPTION", "CHK_LIN", &Settings::CHK_LIN, 1},
    NumberSetting{"OPTION", "CHK_LIN_E", &Settings::CHK_LIN_E, 0},
    CodeSetting{"OPTION", "IN_CODE", &Settings::IN_CODE, 0},
    CodeSetting{"OPTION", "IN_EOL", &Settings::IN_EOL, 0},
    CodeSetting{"OPTION", "CHK_ALG", &Settings::CHK_ALG, 0},
    CodeSetting{"FILES", "FILE_STA", &Settings::FILE_STA, 1},
    CodeSetting{"FILES", "FILE_WIN", &Settings::FILE_WIN, 1},
    CodeSetting{"OUTPUT", "FILE_kill", &Settings::FILE_KILL, 0},
    CodeSetting{"OUTPUT", "STYLE", &Settings::STYLE, 1},
    CodeSetting{"OUTPUT", "COL_OPT", &Settings::COL_OPT, 0},
    NumberSetting{"OUTPUT", "MAX_COL", &Settings::MAX_COL, 40},
    CodeSetting{"OUTPUT", "RET_CODE", &Settings::RET_CODE, 1},
    CodeSetting{"OUTPUT", "TAB_CODE", &Settings::TAB_CODE, 1},
    // A tab becomes at least one blank.
    CodeSetting{"OUTPUT", "TAB_NUM", &Settings::TAB_NUM, 1, 1},
    TextSetting{"OUTPUT", "TAB_CHAR", &Settings::TAB_CHAR, ""},
    CodeSetting{"OUTPUT", "OUT_CODE", &Settings::OUT_CODE, 0},
    CodeSetting{"OUTPUT", "OUT_EOL", &Settings::OUT_EOL, 0},
    CodeSetting{"CONFIG", "LINE_NUM", &Settings::LINE_NUM, 0},
    CodeSetting{"CONFIG", "SPC_CHK", &Settings::SPC_CHK, 0},
    CodeSetting{"CONFIG", "OVR_WRI", &Settings::OVR_WRI, 0},
    CodeSetting{"CONFIG", "BACK_UP", &Settings::BACK_UP, 0},
    CodeSetting{"CONFIG", "APP_END", &Settings::APP_END, 0},
    TextSetting{"CONFIG", "FILE_FILL", &Settings::FILE_FILL,
                "*.txt;*.c;*.h;*.vbp;*.bas;*.sql;*.html;*.htm"},
    CodeSetting{"CONFIG", "CHK_BUF", &Settings::CHK_BUF, 15},
    // The viewer's choice, then what it remembers of itself: its place, size,
    // font size and context switch are not choices, so the defaults leave
    // them as they are.
    CodeSetting{"VIEWER", "VIEW_OPEN", &Settings::VIEW_OPEN, 1},
    CodeSetting{"VIEWER", "VIEW_LEFT", &Settings::VIEW_LEFT, std::nullopt},
    CodeSetting{"VIEWER", "VIEW_TOP", &Settings::VIEW_TOP, std::nullopt},
    CodeSetting{"VIEWER", "VIEW_WIDTH", &Settings::VIEW_WIDTH, std::nullopt, 0},
    CodeSetting{"VIEWER", "VIEW_HEIGHT", &Settings::VIEW_HEIGHT, std::nullopt, 0},
    CodeSetting{"VIEWER", "VIEW_FONT", &Settings::VIEW_FONT, std::nullopt, 0},
    CodeSetting{"VIEWER", "VIEW_CONTEXT", &Settings::VIEW_CONTEXT, std::nullopt},
    // What the folder comparison window remembers of itself: no choices.
    CodeSetting{"FOLDER", "FOLD_LEFT", &Settings::FOLD_LEFT, std::nullopt},
    CodeSetting{"FOLDER", "FOLD_TOP", &Settings::FOLD_TOP, std::nullopt},
    CodeSetting{"FOLDER", "FOLD_WIDTH", &Settings::FOLD_WIDTH, std::nullopt, 0},
    CodeSetting{"FOLDER", "FOLD_HEIGHT", &Settings::FOLD_HEIGHT, std::nullopt, 0},
    CodeSetting{"FOLDER", "FOLD_FILTER", &Settings::FOLD_FILTER, std::nullopt, 0},
    TextSetting{"FOLDER", "FOLD_COLUMNS", &Settings::FOLD_COLUMNS, std::nullopt},
};

// Calls visit(field) for every field in the list's order; field is a
// TextSetting, CodeSetting or NumberSetting.
template <typename Visit>
constexpr void ForEachSettingsField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, kSettingsFields);
}
