// pairlet --view: the comparison of two files shown in the viewer alone, for
// a program that hands the files over and waits (git difftool). No main
// window, no result file, no editor; the viewer's own placement is saved as
// it always is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/setting_choices.h"

class QApplication;

struct ViewRequest {
  std::string pathA, pathB;
  std::vector<std::string> labels;  // the names shown for A, then B
  std::optional<std::string> settingsPath;
  std::optional<InputEncodingChoice> inCode;
  std::optional<std::int16_t> inEol;
  std::optional<MatcherChoice> matcher;
};

// Compares the files with the settings in force and shows the viewer until
// it is closed: 0, or 2 once trouble has been told.
int RunViewProgram(QApplication& app, const ViewRequest& request);
