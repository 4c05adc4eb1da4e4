// Private-profile (INI) files in CP932, read and written the way the Windows
// profile functions do, so that a file written there reads the same here.
// Names and values cross this interface as UTF-8. A file that starts with a
// UTF-8 byte-order mark is UTF-8 and stays so.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/private_profile_text.h"

// The form of a profile file's text: CP932, or UTF-8 when the file starts
// with a UTF-8 byte-order mark (which is not part of its first line).
struct ProfileForm {
  bool utf8 = false;
  std::string Encode(const std::string& text) const;   // from UTF-8 into the file's form
  std::string Decode(const std::string& bytes) const;  // from the file's form into UTF-8
};

// A private-profile file read once, for many lookups.
class PrivateProfile {
 public:
  // The file at path, or nothing when no regular file can be read there.
  static std::optional<PrivateProfile> Read(const std::string& path);

  // The value of key in section as FindPrivateProfileString reads it.
  std::optional<std::string> Find(const std::string& section, const std::string& key) const;

 private:
  PrivateProfile(ProfileLines lines, ProfileForm form) : lines_(std::move(lines)), form_(form) {}
  ProfileLines lines_;
  ProfileForm form_;
};

// The value of key in section, or defaultValue when the file, the section or
// the key is missing. Names match without regard to letter case; blanks and
// tabs at both ends of the value go, then one pair of outer quotes. The value
// is cut to maxBytes - 1 bytes of its CP932 form when maxBytes is not 0 (never
// inside a double-byte character).
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path,
                                    std::size_t maxBytes = 0);

// The value of key in section as GetPrivateProfileString reads it (uncut), or
// nothing when the file, the section or the key is missing.
std::optional<std::string> FindPrivateProfileString(const std::string& section,
                                                    const std::string& key,
                                                    const std::string& path);

// Sets key in section to value, creating the file, section or key as needed;
// the file is replaced atomically. Returns false when it could not be written.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path);

struct ProfileWrite {
  std::string section;
  std::string key;
  std::string value;
};

// Applies the writes in order with one read and one replacement of the file;
// the file ends up exactly as after one WritePrivateProfileString per write.
// Returns false when the file could not be written or a write had a name that
// cannot be stored (the other writes are still made). A text CP932 cannot hold
// is stored as "?" in a CP932 file, unless utf8WhenNeeded: then the whole file
// is rewritten as UTF-8 with a byte-order mark.
bool WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const std::string& path,
                                bool utf8WhenNeeded = false);
