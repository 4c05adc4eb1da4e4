// The characters of a text, for the writers that hold text as Unicode (HTML,
// JSON): a row's text is CP932 bytes or the working form, any other text of
// the program (a path) is UTF-8. Characters and invalid bytes are the units
// of platform/text_units.h, as the viewer reads them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/japanese_tables.h"
#include "platform/text_units.h"

// The form of the row texts: the working form, or CP932 bytes.
inline TextForm RowTextForm(bool utf8Lines) {
  return utf8Lines ? TextForm::Working : TextForm::Cp932;
}

// The ASCII bytes a writer copies as they are: the printable ones but those
// in `special`, and the tab when `tab`.
struct PlainBytes {
  bool plain[256] = {};
  constexpr PlainBytes(std::string_view special, bool tab) {
    for (int b = 0x20; b < 0x7F; ++b) plain[b] = special.find(static_cast<char>(b)) == special.npos;
    plain[static_cast<unsigned char>('\t')] = tab;
  }
  bool operator[](unsigned char b) const { return plain[b]; }
};

// The characters a writer copies as they are: the ASCII bytes `ascii` lets
// through, and every valid character from U+00A0 on but the line and
// paragraph separators and those the flags keep out.
struct PlainChars {
  PlainBytes ascii;
  bool twins;   // the CP932 codes that share their character with another (TextUnit::twin)
  bool hidden;  // the hidden characters (platform/hidden_chars.h)
};

// Reads the characters of texts of one form.
class LineCharReader {
 public:
  explicit LineCharReader(TextForm form)
      : form_(form), tables_(form == TextForm::Cp932 ? &japanese::JapaneseTables() : nullptr) {}

  // Appends to out, as UTF-8, the run of characters from text[pos] on that
  // `plain` lets through, and returns where the run ends. Most of a line's
  // text goes through here, in one go, in time linear in the run.
  std::size_t AppendPlainRun(std::string& out, std::string_view text, std::size_t pos,
                             const PlainChars& plain) const;

  // The character or invalid bytes at text[pos], before the end of text.
  TextUnit At(std::string_view text, std::size_t pos) const { return TextUnitAt(text, pos, form_); }

 private:
  TextForm form_;
  const japanese::Tables* tables_;  // for CP932 texts
};

// The bytes a text stands for: a text of the working form with each escape
// back as the byte it carries, any other as it is.
std::string LineBytes(std::string_view text, TextForm form);
