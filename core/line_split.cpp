#include "core/line_split.h"

#include <cstring>

#include "core/load_normalize.h"

LineRules LineRulesOf(const Settings& settings, bool utf8Lines) {
  LineRules rules;
  rules.dropEmpty = IsOn(settings, Switch::DropsEmptyLines);
  rules.lfEndsLines = IsOn(settings, Switch::LoneLfEndsLines);
  rules.blanks = BlankHandlingOf(settings);
  rules.tabs = TabHandlingOf(settings);
  rules.tabNum = settings.TAB_NUM;
  rules.tabText = TabTextOf(settings, utf8Lines);
  rules.tabLength = TabReplacementLength(rules.tabs, rules.tabNum, rules.tabText);
  rules.utf8 = utf8Lines;
  return rules;
}

LineEnds::LineEnds(const char* begin, const char* end, bool lfEndsLines)
    : end_(end),
      lfEndsLines_(lfEndsLines),
      cr_(Find(begin, '\r')),
      lf_(lfEndsLines ? Find(begin, '\n') : end) {}

const char* LineEnds::Find(const char* p, char c) const {
  const void* at = std::memchr(p, c, static_cast<std::size_t>(end_ - p));
  return at ? static_cast<const char*>(at) : end_;
}

const char* LineEnds::LineEnd(const char* p, const char*& next) {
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

char* WriteRuledLine(char* line, std::size_t n, char* out, const LineRules& rules) {
  const char* textEnd = rules.blanks != BlankHandling::Keep
                            ? WriteNormalizedBlanks(line, n, line, rules.blanks, rules.utf8)
                            : line + n;
  const auto length = static_cast<std::size_t>(textEnd - line);
  if (rules.tabs != TabHandling::Keep)
    return WriteConvertedTabs(line, length, out, rules.tabs, rules.tabNum, rules.tabText);
  if (out != line) std::memmove(out, line, length);
  return out + length;
}
