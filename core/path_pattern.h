// Which entries of a folder comparison its filters leave out: patterns of
// names and of relative paths, "*" for any characters within one name, "?"
// for one character, "**" for any characters across folders ("**/" also
// for no folder at all).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether pattern matches the whole of text (a name or a relative path with
// "/" between its folders). Characters are compared as bytes; "?" takes one
// UTF-8 character.
bool PatternMatches(std::string_view pattern, std::string_view text);

// The patterns of a ";"-separated list, blanks around each dropped and empty
// ones left out.
std::vector<std::string> SplitPatterns(std::string_view list);

// The include and exclude patterns of a comparison. A pattern that holds
// "/" is matched against the relative path, any other against the name.
struct EntryFilter {
  // Files (not folders) are compared only when one of these matches, or
  // when there are none.
  std::vector<std::string> include;
  // Files and folders left out, a folder with all under it.
  std::vector<std::string> exclude = DefaultExcludes();
  // Whether what the patterns leave out is listed (as skipped) at all.
  bool listSkipped = false;

  // The folders of version control, left out unless the caller says otherwise.
  static std::vector<std::string> DefaultExcludes() { return {".git", ".svn", ".hg"}; }

  // Whether the entry at relativePath (whose last part is name) is left
  // out; isFolder because include patterns pass every folder.
  bool LeavesOut(std::string_view relativePath, std::string_view name, bool isFolder) const;
};
