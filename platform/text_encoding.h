// The encodings input files come in, how a file's encoding is recognised,
// and the UTF-8 working form that the lines of every encoding but CP932 are
// compared in.
//
// Invalid bytes: a byte that is not valid in its file's encoding is kept as
// that very byte in the working form, where it stays invalid UTF-8, and is
// written back unchanged to the result file (UTF-8 or CP932 alike). No input
// byte is ever replaced by "?" or a replacement mark, and none is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class TextEncoding { Cp932, Utf8, EucJp, Iso2022Jp, Utf16Le, Utf16Be };

// How many bytes at the start of a file detection looks at; whatever follows
// is decoded by the decision made on them.
inline constexpr std::size_t kDetectionSampleBytes = 64 * 1024;

// The encoding of a file whose bytes are `bytes` (only the first
// kDetectionSampleBytes are examined): a byte-order mark decides; else
// ISO-2022-JP for escape sequences with no byte above 0x7F; else UTF-8 for
// valid UTF-8 with a non-ASCII character; else CP932 or EUC-JP, whichever
// decodes strictly, the kana of the EUC-JP reading breaking a tie. Pure ASCII
// and bytes that fit nothing are CP932.
TextEncoding DetectEncoding(std::string_view bytes);

// The encoding an IN_CODE value forces (1 CP932, 2 UTF-8, 3 EUC-JP,
// 4 ISO-2022-JP, 5 UTF-16: big-endian only with its byte-order mark); any
// other value detects.
TextEncoding ForcedOrDetectedEncoding(std::int16_t inCode, std::string_view bytes);

// The byte-order mark of UTF-8.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Length of the byte-order mark of enc at the start of bytes, 0 when none.
std::size_t ByteOrderMarkLength(std::string_view bytes, TextEncoding enc);

// bytes (after any byte-order mark) in enc as the UTF-8 working form; bytes
// not valid in enc are kept as themselves (for UTF-16 a bad code unit keeps
// both its bytes, an odd last byte stays alone).
std::string DecodeToUtf8(std::string_view bytes, TextEncoding enc);

// The working form in CP932: a character CP932 lacks becomes "?", a byte that
// is not part of valid UTF-8 is kept as itself.
std::string Utf8ToCp932(std::string_view utf8);

// Length of the valid UTF-8 sequence at utf8[pos] and its code point, or 0
// when none starts there (a stray, overlong, surrogate or cut sequence).
std::size_t Utf8SequenceAt(std::string_view utf8, std::size_t pos, char32_t& codePoint);

// True when every byte belongs to a valid UTF-8 sequence. With mayBeCut, a
// sequence cut off by the end of bytes is accepted (bytes is a sample).
bool IsValidUtf8(std::string_view bytes, bool mayBeCut = false);

// Characters that CP932 and the JIS-based tables map to different code points
// compare equal: FoldEquivalents brings each such character to the code point
// CP932 decodes to (WAVE DASH to FULLWIDTH TILDE, DOUBLE VERTICAL LINE to
// PARALLEL TO, MINUS SIGN to FULLWIDTH HYPHEN-MINUS, EM DASH to HORIZONTAL BAR,
// the cent, pound and not signs to their full-width forms). HasFoldable is
// the cheap test of whether a text holds any.
bool HasFoldable(std::string_view utf8);
std::string FoldEquivalents(std::string_view utf8);
