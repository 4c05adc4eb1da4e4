// Cutting text into lines and bringing each line to the form the loading
// rules of the settings give it. Loading a whole file (load_file.h) and
// reading one as its bytes come (line_stream.h) both cut and rewrite lines
// through this file, so that the two give the same lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/compare_settings.h"
#include "settings/setting_choices.h"

// The loading rules, taken from the settings once for a whole file.
struct LineRules {
  bool dropEmpty = false;    // a line empty as read is left out
  bool lfEndsLines = false;  // a lone LF ends a line too; else only CR and CR LF do
  BlankHandling blanks = BlankHandling::Keep;
  TabHandling tabs = TabHandling::Keep;  // Blanks: tabNum blanks; Text: tabText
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
  LineEnds(const char* begin, const char* end, bool lfEndsLines);

  // The end of the line that begins at p: its CR or LF, or the end of the
  // text when no line end follows. next becomes where the following line
  // begins (after the CR LF, CR or LF; the end of the text when none).
  const char* LineEnd(const char* p, const char*& next);

  // The CR LFs the lines passed so far ended at: every other LF of the text
  // passed stays inside a line under the CR rule.
  std::uint64_t CrLfs() const { return crLfs_; }

 private:
  const char* Find(const char* p, char c) const;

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
// end of the output.
char* WriteRuledLine(char* line, std::size_t n, char* out, const LineRules& rules);
