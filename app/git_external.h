// pairlet-batch --git-external: the batch command as git's external diff
// program (diff.external, GIT_EXTERNAL_DIFF). git hands over, for each
// changed path, either seven arguments (path old-file old-hex old-mode
// new-file new-hex new-mode), nine for a rename or a copy (the seven, then
// the new path and git's text on the similarity), or the path alone for an
// unmerged one.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct GitExternalPair {
  std::string oldFile, newFile;    // where git put the two sides' bytes
  std::string oldPath, newPath;    // the paths in the repository, as labels
  std::optional<std::string> unmerged;  // the path alone: nothing to compare
};

// git's arguments after the option; nothing when their count is none of
// git's.
std::optional<GitExternalPair> ReadGitExternalArguments(const std::vector<std::string>& args);

// The one line git itself writes for a pair of which either side is not
// text: "Binary files a/x and b/y differ" (/dev/null for a missing side).
std::string BinaryFilesLine(const GitExternalPair& pair);

// The one line for an unmerged path, as git says it.
std::string UnmergedLine(const std::string& path);

// Whether the file at path reads as binary, as git tells it: a NUL byte in
// its first 8000 bytes; a file those bytes show to be UTF-16 is text.
bool LooksBinary(const std::string& path);
