// The windows name their fonts by the Japanese system's family names; this
// maps those names to the IPA Gothic fonts installed here.
#pragma once

#include <QFont>

inline constexpr char kGothicFamily[] = "ＭＳ ゴシック";                // fixed pitch
inline constexpr char kProportionalGothicFamily[] = "ＭＳ Ｐゴシック";  // proportional

// Maps both family names to the IPA fonts and makes the proportional one,
// 9 pt, the application's default font.
void InstallJapaneseFonts();

// A font of the given family and point size (fractions as 11.25 allowed).
QFont JapaneseFont(const char* family, double pointSize);
