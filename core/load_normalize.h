// The per-line normalisations of loading, on raw byte ranges so that loading
// can rewrite a whole file in its own buffer without a string per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/compare_settings.h"
#include "settings/setting_choices.h"

// Writes the line [in, in + n) to out with its blanks handled as `blanks`
// says (Collapse: each run of blanks becomes its first character; Remove:
// every blank goes; Keep: the line as it is). Blanks are 0x20 and the full-width blank: 0x81 0x40
// standing at a character boundary in CP932, U+3000 in the UTF-8 working form
// (utf8). In CP932, removing blanks never joins a lone lead byte to the byte
// after them: one blank then stays. The output is never longer than the input
// and out never runs ahead of the byte being read, so out may equal in.
// Returns the end of the output.
char* WriteNormalizedBlanks(const char* in, std::size_t n, char* out, BlankHandling blanks,
                            bool utf8 = false);

// The text a tab becomes when settings replace it with a text of its own
// (TabHandling::Text), in the form the lines are split in: canonical
// CP932 bytes, or the UTF-8 working form (utf8Lines) with any invalid bytes
// of the text escaped; empty otherwise.
std::string TabTextOf(const Settings& settings, bool utf8Lines);

// The length of what one tab becomes (Blanks: tabNum blanks; Text: tabChar;
// Keep: the tab). A negative tabNum gives no blanks.
std::size_t TabReplacementLength(TabHandling tabs, std::int16_t tabNum, std::string_view tabChar);

// Writes the line [in, in + n) to out with every tab replaced in one pass.
// out needs room for n + tabs * (TabReplacementLength - 1) bytes; it may equal
// in, or lie before it, when the replacement is at most one byte long. Returns
// the end of the output.
char* WriteConvertedTabs(const char* in, std::size_t n, char* out, TabHandling tabs,
                         std::int16_t tabNum, std::string_view tabChar);

// Number of bytes equal to c in [begin, end); counts eight bytes at a time,
// for a whole file's line breaks or tabs.
std::size_t CountByte(const char* begin, const char* end, char c);

// The CR and LF bytes of [begin, end), and the LFs among them that follow
// a CR, counted in one pass over a whole file.
struct LineEndBytes {
  std::size_t cr = 0;
  std::size_t lf = 0;
  std::size_t crLf = 0;
};
LineEndBytes CountLineEndBytes(const char* begin, const char* end);

// Brings the NEC/IBM duplicate codes of [begin, end) to their one code, in
// place, as cp932::Canonicalize does, but looks at most bytes only through a
// table of the four lead bytes a duplicate can begin with, and hands just the
// stretches around those bytes to the code page layer. CR, LF and tab are
// never part of a double-byte character, so a whole file can be done at once
// before it is split into lines.
void CanonicalizeDuplicates(char* begin, char* end);
