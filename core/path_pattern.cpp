/*
 * Decides whether names and relative paths match the include and exclude patterns of a folder
 * comparison. Matches walks pattern and text together and backtracks by recursion: "**" tries
 * every remaining tail of the text, "*" tries tails only up to the next "/", "?" takes one UTF-8
 * character other than "/", and any other byte must be equal. SplitPatterns turns a ";" list into
 * trimmed patterns. LeavesOut checks exclude before include.
 */
#include "core/path_pattern.h"

#include <algorithm>

namespace {

// The length of the UTF-8 character that starts at text[0] (1 for a byte
// that starts none), cut to what text holds.
std::size_t CharLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  // A lead byte below 0xC0 (ASCII, or a stray continuation byte) counts as 1; for example 0xE3
  // gives 3.
  std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  n = std::min(n, text.size());
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return i;
  return n;
}

bool Matches(std::string_view pattern, std::string_view text) {
  while (!pattern.empty()) {
    if (pattern.starts_with("**")) {
      std::string_view rest = pattern.substr(2);
      // "**/" may stand for no folder at all.
      if (rest.starts_with('/') && Matches(rest.substr(1), text)) return true;
      // at runs up to text.size() so that "**" can take the whole rest of the text, slashes
      // included.
      for (std::size_t at = 0; at <= text.size(); ++at)
        if (Matches(rest, text.substr(at))) return true;
      return false;
    }
    if (pattern.front() == '*') {
      const std::string_view rest = pattern.substr(1);
      for (std::size_t at = 0; at <= text.size(); ++at) {
        if (Matches(rest, text.substr(at))) return true;
        if (at < text.size() && text[at] == '/') break;
      }
      return false;
    }
    // Past the star cases the pattern needs one more character of text.
    if (text.empty()) return false;
    if (pattern.front() == '?') {
      if (text.front() == '/') return false;
      text.remove_prefix(CharLength(text));
    } else {
      if (pattern.front() != text.front()) return false;
      // Literals compare byte by byte, so a multi-byte character must match all of its bytes.
      text.remove_prefix(1);
    }
    pattern.remove_prefix(1);
  }
  // The pattern is used up, so it matches only when the text is too.
  return text.empty();
}

bool AnyMatches(const std::vector<std::string>& patterns, std::string_view relativePath,
                std::string_view name) {
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
    // A pattern holding "/" is matched against the whole relative path; any other is matched
    // against the name only.
    return PatternMatches(pattern, pattern.find('/') != std::string::npos ? relativePath : name);
  });
}

}  // namespace

bool PatternMatches(std::string_view pattern, std::string_view text) {
  return Matches(pattern, text);
}

std::vector<std::string> SplitPatterns(std::string_view list) {
  std::vector<std::string> patterns;
  while (!list.empty()) {
    // find gives npos when no ";" is left; min turns that into the end of the list.
    const std::size_t end = std::min(list.find(';'), list.size());
    std::string_view piece = list.substr(0, end);
    // The +1 skips the ";". The min keeps the last piece, which has no ";", from going past the
    // end.
    list.remove_prefix(std::min(end + 1, list.size()));
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    if (!piece.empty()) patterns.emplace_back(piece);
  }
  return patterns;
}

bool EntryFilter::LeavesOut(std::string_view relativePath, std::string_view name,
                            bool isFolder) const {
  if (AnyMatches(exclude, relativePath, name)) return true;
  // Exclude wins over include. Include patterns apply to files only, and an empty include list
  // lets every file through.
  return !isFolder && !include.empty() && !AnyMatches(include, relativePath, name);
}
