// Cutting text into lines and bringing each line to the form the loading
// rules of the settings give it. Loading a whole file (load_file.h) and
// reading one as its bytes come (line_stream.h) both cut and rewrite lines
// through this file, so that the two give the same lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/load_normalize.h"
#include "settings/compare_settings.h"
#include "settings/setting_choices.h"

// The loading rules, taken from the settings once for a whole file.
struct LineRules {
  bool dropEmpty = false;    // a line empty as read is left out
  bool lfEndsLines = false;  // a lone LF ends a line too; else only CR and CR LF do
  BlankHandling blanks = BlankHandling::Keep;  // inside a line, half- and full-width
  TabHandling tabs = TabHandling::Keep;        // Blanks: tabNum blanks; Text: tabText
  std::int16_t tabNum = 0;
  std::string tabText;        // in the form the lines are in
  std::size_t tabLength = 1;  // the bytes one tab becomes
  bool utf8 = false;          // the lines are the UTF-8 working form, else CP932
};

// The rules of settings for lines in the UTF-8 working form (utf8Lines) or
// in CP932 bytes.
LineRules LineRulesOf(const Settings& settings, bool utf8Lines);

// Where the lines of [begin, end) end: at each CR, which takes an LF right
// after it along (CR LF), and at each lone LF when LFs end lines. The next CR
// and the next LF are each looked for again only once the lines pass them,
// so a text with none of one kind is searched for it once.
class LineEnds {
 public:
  LineEnds(const char* begin, const char* end, bool lfEndsLines)
      : end_(end),
        lfEndsLines_(lfEndsLines),
        cr_(Find(begin, '\r')),
        lf_(lfEndsLines ? Find(begin, '\n') : end) {}

  // The end of the line that begins at p: its CR or LF, or the end of the
  // text when no line end follows. next becomes where the following line
  // begins (after the CR LF, CR or LF; the end of the text when none).
  // Inline, as it runs once a line.
  const char* LineEnd(const char* p, const char*& next) {
    if (cr_ < p) cr_ = Find(p, '\r');
    if (lfEndsLines_) {
      if (lf_ < p) lf_ = Find(p, '\n');
      if (lf_ < cr_) {
        next = lf_ + 1;
        return lf_;
      }
    }
    if (cr_ == end_) return next = end_;
    next = cr_ + 1;
    if (next < end_ && *next == '\n') {
      ++next;
      ++crLfs_;
    }
    return cr_;
  }

  // The CR LFs the lines passed so far ended at: every other LF of the text
  // passed stays inside a line under the CR rule.
  std::uint64_t CrLfs() const { return crLfs_; }

 private:
  // The first c at or after p, or the end.
  const char* Find(const char* p, char c) const {
    const void* at = std::memchr(p, c, static_cast<std::size_t>(end_ - p));
    return at ? static_cast<const char*>(at) : end_;
  }

  const char* end_;
  bool lfEndsLines_;
  const char* cr_;
  const char* lf_;
  std::uint64_t crLfs_ = 0;
};

// Writes the line [line, line + n) to out by the rules: its blanks first, in
// place (they only shrink it), then its tabs. out may equal line, or lie
// before it, when rules.tabLength is at most 1; otherwise it must not overlap
// the line and needs room for n + tabs * (tabLength - 1) bytes. Returns the
// end of the output. Inline, as it runs once a line.
inline char* WriteRuledLine(char* line, std::size_t n, char* out, const LineRules& rules) {
  const char* textEnd = rules.blanks != BlankHandling::Keep
                            ? WriteNormalizedBlanks(line, n, line, rules.blanks, rules.utf8)
                            : line + n;
  const auto length = static_cast<std::size_t>(textEnd - line);
  if (rules.tabs != TabHandling::Keep)
    return WriteConvertedTabs(line, length, out, rules.tabs, rules.tabNum, rules.tabText);
  if (out != line) std::memmove(out, line, length);
  return out + length;
}
