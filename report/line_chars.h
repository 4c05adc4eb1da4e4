// The characters of a text, for the writers that hold text as Unicode (HTML,
// JSON): a CP932 line is decoded character by character, a line of the
// working form and any other text of the program (a path) are read as UTF-8.
// A byte that is not valid in the text's encoding comes out as a byte of its
// own: in CP932 a byte that begins no character the code page knows, in UTF-8
// a byte that begins no valid sequence, and in the working form an escape
// (platform/byte_escape.h) as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_escape.h"
#include "platform/codepage.h"
#include "platform/text_encoding.h"

struct LineChar {
  std::string_view source;  // its bytes in the line
  std::string_view utf8;    // the character as UTF-8; empty for an invalid byte
  char32_t code = 0;        // the character's code point
  unsigned char byte = 0;   // the invalid byte, when utf8 is empty
  // utf8 turns back into exactly source in the line's encoding, whichever
  // converter does it. Not so for a CP932 code whose character has another
  // code as well (the NEC and IBM duplicates): converters differ on which of
  // the codes they give.
  bool exact = true;
  bool invalid() const { return utf8.empty(); }
};

// The CP932 code page as a table, read once from the system's converter.
class Cp932Table {
 public:
  struct Entry {
    char utf8[3];             // every CP932 character lies in the Basic Multilingual Plane
    std::uint8_t length = 0;  // 0: not a character
    bool exact = false;
    char16_t code = 0;
  };
  static const Cp932Table& Get();
  const Entry& Single(unsigned char b) const { return singles_[b]; }
  const Entry& Pair(unsigned char lead, unsigned char trail) const {
    return pairs_[static_cast<std::size_t>(lead) << 8 | trail];
  }

 private:
  Cp932Table();
  Entry singles_[256];
  Entry pairs_[0x10000];
};

enum class TextForm {
  Cp932,    // a line of CP932 bytes
  Working,  // a line of the UTF-8 working form, with its escapes
  Utf8,     // any other text: UTF-8, where a byte that is not valid stands for itself
};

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

// Reads the characters of texts of one form.
class LineCharReader {
 public:
  explicit LineCharReader(TextForm form)
      : form_(form), table_(form == TextForm::Cp932 ? &Cp932Table::Get() : nullptr) {}

  // Appends to out, as UTF-8, the run of characters from text[pos] on that a
  // writer takes as they are: the ASCII bytes that `ascii` lets through and
  // every valid character from U+00A0 on but the line and paragraph
  // separators; with exactOnly, only characters that are exact. Returns where
  // the run ends. Most of a line's text goes through here, in one go.
  std::size_t AppendPlainRun(std::string& out, std::string_view text, std::size_t pos,
                             const PlainBytes& ascii, bool exactOnly) const;

  // The character or invalid byte at text[pos], before the end of text.
  LineChar At(std::string_view text, std::size_t pos) const {
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    LineChar c;
    if (b < 0x80) {
      c.source = c.utf8 = text.substr(pos, 1);
      c.code = b;
      return c;
    }
    if (table_ != nullptr) return Cp932At(text, pos, b);
    if (const auto escaped = form_ == TextForm::Working ? EscapedByteAt(text, pos) : std::nullopt)
      return Invalid(text.substr(pos, kByteEscapeLength), *escaped);
    if (const std::size_t length = Utf8SequenceAt(text, pos, c.code); length != 0) {
      c.source = c.utf8 = text.substr(pos, length);
      return c;
    }
    return Invalid(text.substr(pos, 1), b);
  }

 private:
  static LineChar Invalid(std::string_view source, unsigned char byte) {
    LineChar c;
    c.source = source;
    c.byte = byte;
    c.exact = false;
    return c;
  }

  LineChar Cp932At(std::string_view text, std::size_t pos, unsigned char b) const {
    const Cp932Table::Entry* entry = nullptr;
    std::size_t length = 1;
    if (cp932::CharLength(text, pos) == 2) {
      entry = &table_->Pair(b, static_cast<unsigned char>(text[pos + 1]));
      length = 2;
    }
    // A pair the code page lacks leaves its first byte invalid and the
    // second is read again, as the decoders read it.
    if (entry == nullptr || entry->length == 0) {
      entry = &table_->Single(b);
      length = 1;
    }
    if (entry->length == 0) return Invalid(text.substr(pos, 1), b);
    LineChar c;
    c.source = text.substr(pos, length);
    c.utf8 = std::string_view(entry->utf8, entry->length);
    c.code = entry->code;
    c.exact = entry->exact;
    return c;
  }

  TextForm form_;
  const Cp932Table* table_;
};

// Calls each(const LineChar&) for every character and invalid byte of text in
// order.
template <class Each>
void ForEachLineChar(std::string_view text, TextForm form, Each&& each) {
  const LineCharReader reader(form);
  for (std::size_t pos = 0; pos < text.size();) {
    const LineChar c = reader.At(text, pos);
    each(c);
    pos += c.source.size();
  }
}

// The bytes a text stands for: a text of the working form with each escape
// back as the byte it carries, any other as it is.
std::string LineBytes(std::string_view text, TextForm form);
