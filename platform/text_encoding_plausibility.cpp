#include "platform/text_encoding_plausibility.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/japanese_tables.h"
#include "platform/text_encoding_kanji.h"

namespace {

using japanese::PackedChar;

// The packed UTF-8 of each kanji of a list (all of them three bytes long).
std::vector<PackedChar> PackedKanji(std::string_view utf8) {
  std::vector<PackedChar> kanji;
  for (std::size_t i = 0; i + 3 <= utf8.size(); i += 3)
    kanji.push_back((3u << 24) | static_cast<unsigned char>(utf8[i]) |
                    static_cast<PackedChar>(static_cast<unsigned char>(utf8[i + 1])) << 8 |
                    static_cast<PackedChar>(static_cast<unsigned char>(utf8[i + 2])) << 16);
  std::sort(kanji.begin(), kanji.end());
  return kanji;
}

bool Holds(const std::vector<PackedChar>& kanji, PackedChar c) {
  return std::binary_search(kanji.begin(), kanji.end(), c);
}

// The points of each JIS X 0208 cell [row - 1][column - 1] in a reading.
class CellPoints {
 public:
  CellPoints() {
    const japanese::Tables& tables = japanese::JapaneseTables();
    const std::vector<PackedChar> first = PackedKanji(kFirstGradesKanji);
    const std::vector<PackedChar> later = PackedKanji(kLaterGradesKanji);
    const std::vector<PackedChar> other = PackedKanji(kOtherEverydayKanji);
    for (int row = 1; row <= 94; ++row) {
      for (int column = 1; column <= 94; ++column) {
        const PackedChar c = tables.jis0208[row - 1][column - 1];
        int points = 0;
        if (row == 4 || row == 5) {
          points = 4;  // hiragana, katakana
        } else if (row == 1) {
          points = 2;  // punctuation, brackets, signs
        } else if (row == 3) {
          points = 1;  // full-width digits and letters
        } else if (row < 16) {
          // Symbols, Greek, Cyrillic, box drawing, the NEC signs, or nothing.
          points = row == 2 || (row >= 6 && row <= 8) || row == 13 ? -2 : -4;
        } else if (row > 84) {
          points = -8;  // user-defined and vendor characters
        } else if (Holds(first, c)) {
          points = 4;
        } else if (Holds(later, c)) {
          points = 3;
        } else if (Holds(other, c)) {
          points = 0;
        } else {
          points = row <= 47 ? -3 : -8;  // the rest of level 1; level 2
        }
        points_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
            static_cast<std::int8_t>(points);
      }
    }
  }

  // Points of the cell; rows past 94 (CP932's user-defined codes) are rare.
  int operator()(unsigned row, unsigned column) const {
    if (row < 1 || row > 94 || column < 1 || column > 94) return -8;
    return points_[row - 1][column - 1];
  }

 private:
  std::array<std::array<std::int8_t, 94>, 94> points_;
};

const CellPoints& Points() {
  static const CellPoints points;
  return points;
}

// Half-width katakana by their CP932 byte.
constexpr unsigned char kSmallA = 0xA7, kSmallO = 0xAB;      // ｧ-ｫ
constexpr unsigned char kSmallYa = 0xAC, kSmallYo = 0xAE;    // ｬ-ｮ
constexpr unsigned char kSmallTsu = 0xAF;                    // ｯ
constexpr unsigned char kLongVowel = 0xB0;                   // ｰ
constexpr unsigned char kU = 0xB3;                           // ｳ
constexpr unsigned char kN = 0xDD;                           // ﾝ
constexpr unsigned char kVoiced = 0xDE, kSemiVoiced = 0xDF;  // ﾞ ﾟ

bool InRange(unsigned char b, unsigned char low, unsigned char high) {
  return b >= low && b <= high;
}

// ｶ-ｺ, ｻ-ｿ, ﾀ-ﾄ, ﾊ-ﾎ and ｳ take the voiced mark; ﾊ-ﾎ the semi-voiced one.
bool TakesVoicedMark(unsigned char b) {
  return b == kU || InRange(b, 0xB6, 0xC4) || InRange(b, 0xCA, 0xCE);
}
bool TakesSemiVoicedMark(unsigned char b) { return InRange(b, 0xCA, 0xCE); }
// The i-row kana that ｬ, ｭ, ｮ follow (ｷ ｼ ﾁ ﾆ ﾋ ﾐ ﾘ), and ﾃ and ﾌ (ﾃｭ, ﾌｭ).
bool TakesSmallY(unsigned char b) {
  switch (b) {
    case 0xB7:
    case 0xBC:
    case 0xC1:
    case 0xC6:
    case 0xCB:
    case 0xD0:
    case 0xD8:
    case 0xC3:
    case 0xCC:
      return true;
    default:
      return false;
  }
}
bool IsConsonantKana(unsigned char b) { return InRange(b, 0xB6, 0xDC); }
bool IsMark(unsigned char b) { return b == kVoiced || b == kSemiVoiced; }

// Points of the half-width katakana b after prev and the one before it in
// the same run of katakana (0 at the start of a run).
int KanaPoints(unsigned char b, unsigned char prev, unsigned char before) {
  constexpr int kWrong = -4;
  if (b == kVoiced) return TakesVoicedMark(prev) ? 4 : kWrong;
  if (b == kSemiVoiced) return TakesSemiVoicedMark(prev) ? 4 : kWrong;
  if (InRange(b, kSmallYa, kSmallYo))
    return TakesSmallY(prev) || (IsMark(prev) && TakesSmallY(before)) ? 3 : kWrong;
  if (InRange(b, kSmallA, kSmallO))
    return IsConsonantKana(prev) || IsMark(prev) || prev == kU ? 2 : kWrong;
  if (b == kSmallTsu) return InRange(prev, 0xB1, 0xDF) ? 0 : kWrong;
  if (b == kLongVowel)
    return InRange(prev, 0xB1, 0xDF) || InRange(prev, kSmallA, kSmallTsu) ? 1 : kWrong;
  if (b == kN) return prev == 0 ? kWrong : 2;
  // The kana that katakana words are full of.
  switch (b) {
    case 0xB2:  // ｲ
    case kU:
    case 0xBD:  // ｽ
    case 0xC4:  // ﾄ
    case 0xD7:  // ﾗ
    case 0xD8:  // ﾘ
    case 0xD9:  // ﾙ
      return 1;
    default:
      return 0;
  }
}

}  // namespace

int EucJpReadingPoints(std::string_view bytes) {
  const CellPoints& points = Points();
  int total = 0;
  unsigned char prev = 0, before = 0;  // the half-width katakana run so far
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    const unsigned char b = *p;
    if (b != 0x8E) prev = before = 0;
    if (b < 0x80) {
      ++p;
    } else if (b == 0x8E && end - p >= 2) {
      // Half-width katakana, rare in EUC-JP text, read as they are in CP932.
      total += KanaPoints(p[1], prev, before) - 1;
      before = prev;
      prev = p[1];
      p += 2;
    } else if (b == 0x8F) {  // JIS X 0212: rarer still
      total -= 6;
      p += 3;
    } else if (end - p >= 2) {
      total += points(b - 0xA0u, p[1] - 0xA0u);
      p += 2;
    } else {
      ++p;
    }
  }
  return total;
}

int Cp932ReadingPoints(std::string_view bytes) {
  const CellPoints& points = Points();
  int total = 0;
  unsigned char prev = 0, before = 0;  // the katakana run so far
  bool afterEucKana = false;           // the last character had the shape of EUC-JP's 0x8E kana
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    const unsigned char b = *p;
    if (InRange(b, 0xA1, 0xDF)) {
      afterEucKana = false;
      total += KanaPoints(b, prev, before);
      if (b <= 0xA5) {  // ｡｢｣､･ end a run
        prev = before = 0;
      } else {
        before = prev;
        prev = b;
      }
      ++p;
      continue;
    }
    prev = before = 0;
    if (b >= 0x80 && end - p >= 2) {
      // Kanji after kanji all of lead 0x8E and a trail of the half-width
      // katakana range are EUC-JP's half-width katakana far more often.
      const bool eucKanaShape = b == 0x8E && InRange(p[1], 0xA1, 0xDF);
      unsigned row = 0, column = 0;
      japanese::Cp932ToJisCell(b, p[1], row, column);
      total += eucKanaShape && afterEucKana ? -8 : points(row, column);
      afterEucKana = eucKanaShape;
      p += 2;
    } else {
      afterEucKana = false;
      ++p;
    }
  }
  return total;
}

int EucJpLead(std::string_view bytes) {
  return EucJpReadingPoints(bytes) - Cp932ReadingPoints(bytes);
}

TextEncoding MorePlausibleByLead(int eucJpLead) {
  // CP932 keeps a tie and a near one: it is the encoding of the program's
  // own files, and its text stays as it was read.
  return eucJpLead > 1 ? TextEncoding::EucJp : TextEncoding::Cp932;
}

TextEncoding MorePlausibleOfCp932AndEucJp(std::string_view bytes) {
  return MorePlausibleByLead(EucJpLead(bytes));
}
