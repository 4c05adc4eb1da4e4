// The text of a private-profile file held in memory as lines, looked up and
// edited by the rules of the Windows profile functions. Everything here is
// CP932 bytes; reading and writing the file is done by private_profile.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProfileLine {
  std::string text;  // the line without its end
  std::string end;   // "\r\n", "\r", "\n", or "" for a last line without one
};

using ProfileLines = std::vector<ProfileLine>;

// Splits file bytes into lines ending in CR LF, CR or LF.
ProfileLines SplitProfileLines(std::string_view bytes);

// Joins lines back into file bytes.
std::string JoinProfileLines(const ProfileLines& lines);

// The value of key in the first section named section, trimmed of blanks and
// tabs and then of one pair of matching outer quotes, and ending at its first
// NUL byte; nothing when the section or the key is not there.
std::optional<std::string> FindProfileValue(const ProfileLines& lines, std::string_view section,
                                            std::string_view key);

// Sets key in the first section named section to value: an existing key line
// is rewritten where it stands with the name spelt as in the file, a new key
// goes right after the section's last key line, a new section goes at the end.
// The names must be valid (see IsValidProfileName).
void SetProfileValue(ProfileLines& lines, std::string_view section, std::string_view key,
                     std::string_view value);

// True when a name can be stored and found again: not empty after trimming,
// no line break, and for a key no "=", for a section no "]".
bool IsValidProfileSection(std::string_view section);
bool IsValidProfileKey(std::string_view key);

// value up to its first line break: a value is one line of the file.
std::string_view FirstLineOf(std::string_view value);

// value cut to at most maxBytes bytes without splitting a double-byte character.
std::string CutToBytes(std::string_view value, std::size_t maxBytes);
