// The windows name their fonts by the Japanese system's family names. Where a
// system lacks them, each name stands for the nearest fonts it has: the
// Windows user-interface fonts, the IPA Gothic fonts, or whatever Japanese
// font is installed.
#pragma once

#include <QFont>

inline constexpr char kGothicFamily[] = "ＭＳ ゴシック";                // fixed pitch
inline constexpr char kProportionalGothicFamily[] = "ＭＳ Ｐゴシック";  // proportional

// Maps both family names to the fonts this system has, and makes the
// application's default font 9 pt of the first Windows user-interface font
// there is (Yu Gothic UI, Meiryo, MS UI Gothic), or else of the proportional
// Gothic.
void InstallJapaneseFonts();

// A font of the given family and point size (fractions as 11.25 allowed).
QFont JapaneseFont(const char* family, double pointSize);

// The fixed-pitch font of the files' lines in the viewer. On Windows it is
// the fixed-pitch Gothic, which draws 0x5C as the system's own convention
// has it (a yen sign in Japanese). Elsewhere the Japanese fonts draw a yen
// sign there too, where every program around draws a backslash: a Latin
// monospaced font comes first, for the characters it has, and the
// fixed-pitch Gothic for the rest.
QFont LineTextFont(double pointSize);
