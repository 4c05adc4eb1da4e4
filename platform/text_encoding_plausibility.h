// Telling CP932 text from EUC-JP text when the same bytes are valid in both.
//
// EUC-JP kanji read as CP932 become half-width katakana (BB B3 C5 C4 is 山田
// in EUC-JP and ｻｳﾅﾄ in CP932), and half-width katakana read as EUC-JP become
// kanji. Each reading is given points for what everyday Japanese text is made
// of: kana and punctuation, the kanji of school and general use above the rare
// ones (which random pairs of bytes mostly give), and, for half-width
// katakana, the voiced and semi-voiced marks, small kana and long vowels after
// the kana that take them, against the same signs where no word would have
// them. The points are our own and depend on the bytes alone, so the answer
// is the same on every system.
#pragma once

#include <string_view>

#include "platform/text_encoding.h"

// The more plausible of CP932 and EUC-JP for bytes that both decode without
// an invalid byte; CP932 unless EUC-JP reads clearly better.
TextEncoding MorePlausibleOfCp932AndEucJp(std::string_view bytes);

// How many points the EUC-JP reading of bytes is ahead of the CP932 reading
// (negative when behind), and the choice that lead makes.
int EucJpLead(std::string_view bytes);
TextEncoding MorePlausibleByLead(int eucJpLead);

// The points of each reading (for tests and tuning): higher is more plausible.
int EucJpReadingPoints(std::string_view bytes);
int Cp932ReadingPoints(std::string_view bytes);
