// The text and colour of the main window's size label, from the sizes of
// file A and file B.
#pragma once

#include <string>

struct SizeRatioDisplay {
  std::string text;
  bool red = false;
};

// sizeTextA and sizeTextB are the SizeText of the two records, read as
// numbers (anything that is not a number counts 0). wasRed is the colour the
// label has now, which exactly one size of 0 keeps.
SizeRatioDisplay ComputeSizeRatio(const std::string& sizeTextA, const std::string& sizeTextB,
                                  bool wasRed);

// The label text of a cleared window.
inline constexpr char kZeroRatioText[] = "ﾌｧｲﾙｻｲｽﾞ比 0.0%";
