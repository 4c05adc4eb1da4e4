// Decoding a text of any input encoding into the UTF-8 working form, piece
// by piece: a decoder carries its state (the character set ISO-2022-JP has
// switched to, the bytes of a character cut at the end of a piece) from one
// piece to the next, so that a file can be decoded as it is read, in pieces
// of any size, with the same result as in one.
//
// Every byte that is not valid in the encoding becomes its escape
// (byte_escape.h), and decoding goes on right after it: a pair of bytes that
// has the shape of a double-byte character but holds none is two invalid
// bytes, so that the text never gets out of step. The decoders are our own,
// over the tables of japanese_tables.h, and read the same on every system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text_encoding.h"

class TextDecoder {
 public:
  explicit TextDecoder(TextEncoding encoding);

  // The most bytes one call of Decode (or Finish) writes for a piece of
  // `bytes` bytes, whatever the state.
  static constexpr std::size_t MaxOutput(std::size_t bytes) {
    return 3 * (bytes + kMaxHeld) + kSlack;
  }

  // Decodes piece into out, which has room for MaxOutput(piece.size())
  // bytes, and returns the end of what it wrote. The bytes of a character or
  // escape sequence cut by the end of piece are held until the next piece.
  char* Decode(std::string_view piece, char* out);

  // Ends the text: bytes still held (a character cut by the end of the text)
  // are written as invalid bytes. Returns the end of what it wrote.
  char* Finish(char* out);

  // True when bytes of a cut character are held.
  bool Holding() const { return heldCount_ > 0; }

  // Bytes written as invalid so far.
  std::uint64_t InvalidBytes() const { return invalid_; }

 private:
  // The longest character or escape sequence is four bytes, so a cut one
  // holds at most three; ahead of those a piece gives at most this many.
  static constexpr std::size_t kMaxHeld = 3;
  static constexpr std::size_t kMaxUnit = 4;
  // The decoders write whole words ahead of the bytes they mean to keep.
  static constexpr std::size_t kSlack = 8;

  // The character sets ISO-2022-JP switches between.
  enum class JisSet : std::uint8_t { Ascii, Roman, Kana, X0208, X0212, Unmapped };

  // Decodes whole characters from p on and returns where it stopped: at end,
  // or where a character cut by end begins.
  const unsigned char* Step(const unsigned char* p, const unsigned char* end, char*& out);
  const unsigned char* StepUtf8(const unsigned char* p, const unsigned char* end, char*& out);
  const unsigned char* StepCp932(const unsigned char* p, const unsigned char* end, char*& out);
  const unsigned char* StepEucJp(const unsigned char* p, const unsigned char* end, char*& out);
  const unsigned char* StepIso2022Jp(const unsigned char* p, const unsigned char* end, char*& out);
  const unsigned char* StepUtf16(const unsigned char* p, const unsigned char* end, char*& out);

  // ISO-2022-JP: the escape sequence at p (with left bytes from p on) chooses
  // its set; returns its length, 0 when it is none, -1 when the end cuts it.
  int Designate(const unsigned char* p, std::size_t left);

  char* Invalid(char* out, unsigned char byte);
  // Writes c, or, when it is 0 (no character), the length bytes it was read
  // from as invalid bytes.
  char* CharOrInvalid(char* out, std::uint32_t c, const unsigned char* bytes, std::size_t length);

  TextEncoding encoding_;
  JisSet set_ = JisSet::Ascii;  // ISO-2022-JP: the set ESC sequences chose
  bool shiftedOut_ = false;     // ISO-2022-JP: half-width katakana by SO, until SI
  unsigned char held_[kMaxHeld] = {};
  std::size_t heldCount_ = 0;
  std::uint64_t invalid_ = 0;
};
