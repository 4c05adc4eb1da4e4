// The encodings input files come in, how a file's encoding is recognised,
// and the UTF-8 working form that the lines of every encoding but CP932 are
// compared in.
//
// Invalid bytes: a byte that is not valid in its file's encoding is carried
// in the working form as its escape (byte_escape.h), which no valid text
// holds, and is written back as that very byte to every result file, UTF-8
// or CP932 alike. No input byte is ever replaced by "?" or a replacement
// mark, and none is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding { Cp932, Utf8, EucJp, Iso2022Jp, Utf16Le, Utf16Be };

// How many bytes detection reads from the first byte above 0x7F on (the
// ASCII before it is only skipped); whatever follows is decoded by the
// decision made on them.
inline constexpr std::size_t kDetectionSampleBytes = 64 * 1024;

// How sure detection was of its choice between CP932 and EUC-JP, which read
// many of the same bytes: half-width katakana in CP932 are kanji in EUC-JP.
enum class JapaneseCertainty : std::uint8_t {
  NotWeighed,  // neither was chosen that way (a mark, UTF-16, UTF-8, ASCII, stray bytes)
  Certain,     // one of the two reads the sample and the other does not
  Clear,       // both read it, and the points of one are clearly ahead
  NearTie,     // both read it, and their points are within kNearTieMargin
};

// How far apart the points of the CP932 and EUC-JP readings
// (text_encoding_plausibility.h) may be for a near tie. ｶﾀｶﾅ (B6 C0 B6 C5)
// is 3 points ahead as EUC-JP kanji; EUC-JP's 山本, 山田 and 学校 are 6 or
// more, 会議室 17.
inline constexpr int kNearTieMargin = 3;

// What detection found of a file.
struct Detection {
  TextEncoding encoding = TextEncoding::Cp932;
  JapaneseCertainty certainty = JapaneseCertainty::NotWeighed;
  // Every byte is below 0x80 and the text is read as ASCII: no escape of
  // ISO-2022-JP and no NUL bytes of UTF-16 make other characters of it.
  bool sevenBit = false;

  bool operator==(const Detection&) const = default;
};

// The encoding of a file whose bytes are `bytes`:
// - a byte-order mark decides;
// - UTF-16 without a mark by its NUL bytes, which stand at odd offsets
//   (little-endian) or even ones (big-endian);
// - in 7-bit text, ISO-2022-JP when one of its escape sequences stands there,
//   else ASCII, read as CP932;
// - otherwise the sample from the first byte above 0x7F on: UTF-8 when its
//   multibyte characters are valid and invalid bytes rare; CP932 or EUC-JP
//   when one of them reads it without an invalid byte (when both do, the
//   more plausible text, text_encoding_plausibility.h); UTF-8 or EUC-JP with
//   a few invalid bytes; CP932 for whatever fits nothing.
TextEncoding DetectEncoding(std::string_view bytes);
// The same decision, with how it was made.
Detection DetectEncodingOf(std::string_view bytes);

// The encoding a file is read in beside the other file of its pair, which is
// nearly always in the same encoding: a near tie between CP932 and EUC-JP
// goes to the other file's encoding when that one is certain (a byte only
// one of the two allows). Anything else keeps what detection chose.
TextEncoding EncodingBeside(const Detection& file, const Detection& other);

// How an input file's encoding is found: detected, or forced by the user.
// Utf16ByMark reads UTF-16 big-endian when the file starts with its
// byte-order mark, else little-endian.
enum class InputEncodingChoice { Detect, Cp932, Utf8, EucJp, Iso2022Jp, Utf16ByMark, Utf16Be };

// The encoding a choice forces (head: at least the file's first two bytes),
// or nothing for Detect.
std::optional<TextEncoding> ForcedEncoding(InputEncodingChoice choice, std::string_view head);

// The bytes a file starts with are not text: they hold NUL bytes that their
// encoding (UTF-16, by its detection) does not explain. head is a sample as
// long as the caller cares to look (a few thousand bytes or more).
bool HoldsBinary(std::string_view head);

// True when every byte is below 0x80.
bool IsSevenBit(std::string_view bytes);
// True when enc reads each byte below 0x80 as that ASCII character (CP932,
// UTF-8, EUC-JP), so that a file of such bytes is ASCII text when read in it.
bool ReadsSevenBitAsAscii(TextEncoding enc);

// DetectEncoding over a file read in pieces, holding no more than the two
// samples it looks at: the same decision as on the whole file, often long
// before its end (a file of ASCII alone is read to its end).
class EncodingDetector {
 public:
  // Takes the next bytes of the file; true once the encoding is decided.
  bool Feed(std::string_view piece);
  // What was found, once Feed has said so or the whole file has been fed.
  Detection Finish();

 private:
  std::string head_;  // the first bytes, for a byte-order mark or UTF-16
  bool headDecided_ = false;
  bool designated_ = false;  // an ISO-2022-JP escape in the ASCII so far
  std::string asciiTail_;    // the last bytes of the ASCII so far
  bool inSample_ = false;    // the first byte above 0x7F has come
  std::string sample_;       // from that byte on
  std::optional<Detection> decided_;
};

// The byte-order mark of UTF-8.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Length of the byte-order mark of enc at the start of bytes, 0 when none.
std::size_t ByteOrderMarkLength(std::string_view bytes, TextEncoding enc);

// bytes (after any byte-order mark) in enc as the UTF-8 working form: every
// invalid byte becomes its escape.
std::string DecodeToWorkingForm(std::string_view bytes, TextEncoding enc);

// bytes in enc as UTF-8 with every invalid byte kept as itself: for a text
// that goes back into a file as it is (a settings file turning UTF-8).
std::string DecodeToUtf8(std::string_view bytes, TextEncoding enc);

// The working form in CP932: a character CP932 lacks becomes "?", an escape
// the byte it stands for.
std::string Utf8ToCp932(std::string_view workingForm);

// Length of the valid UTF-8 sequence at utf8[pos] and its code point, or 0
// when none starts there (a stray, overlong, surrogate or cut sequence).
std::size_t Utf8SequenceAt(std::string_view utf8, std::size_t pos, char32_t& codePoint);

// True when every byte belongs to a valid UTF-8 sequence. With mayBeCut, a
// sequence cut off by the end of bytes is accepted (bytes is a sample).
bool IsValidUtf8(std::string_view bytes, bool mayBeCut = false);

// The length of the longest start of bytes that is valid UTF-8 (the whole
// text when it all is).
std::size_t ValidUtf8Length(std::string_view bytes);

// Characters that CP932 and the JIS-based tables map to different code points
// compare equal: FoldEquivalents brings each such character to the code point
// CP932 decodes to (WAVE DASH to FULLWIDTH TILDE, DOUBLE VERTICAL LINE to
// PARALLEL TO, MINUS SIGN to FULLWIDTH HYPHEN-MINUS, EM DASH to HORIZONTAL BAR,
// the cent, pound and not signs to their full-width forms). HasFoldable is
// the cheap test of whether a text holds any, for a line; MayHoldFoldable the
// same test for a whole file's text, quicker where C2 and E2 bytes are few.
bool HasFoldable(std::string_view utf8);
bool MayHoldFoldable(std::string_view utf8);

// True when CP932 text decoded to the working form can hold a character
// FoldEquivalents changes (it cannot with the usual CP932 tables, which give
// the code points the others fold to).
bool Cp932DecodesToFoldable();
std::string FoldEquivalents(std::string_view utf8);
