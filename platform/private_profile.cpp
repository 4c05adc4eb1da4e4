#include "platform/private_profile.h"

#include <unistd.h>

#include "platform/codepage.h"
#include "platform/file_io.h"

std::optional<PrivateProfile> PrivateProfile::Read(const std::string& path) {
  std::string bytes;
  if (ReadWholeFile(path, bytes, ReadableKinds::RegularFilesAndPipes) != ReadStatus::Read)
    return std::nullopt;
  return PrivateProfile(SplitProfileLines(bytes));
}

std::optional<std::string> PrivateProfile::Find(const std::string& section,
                                                const std::string& key) const {
  const auto value = FindProfileValue(lines_, cp932::FromUtf8(section), cp932::FromUtf8(key));
  if (!value) return std::nullopt;
  return cp932::ToUtf8(*value);
}

std::optional<std::string> FindPrivateProfileString(const std::string& section,
                                                    const std::string& key,
                                                    const std::string& path) {
  const auto profile = PrivateProfile::Read(path);
  return profile ? profile->Find(section, key) : std::nullopt;
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path,
                                    std::size_t maxBytes) {
  std::string bytes;
  std::optional<std::string> value;
  if (ReadWholeFile(path, bytes, ReadableKinds::RegularFiles) == ReadStatus::Read)
    value =
        FindProfileValue(SplitProfileLines(bytes), cp932::FromUtf8(section), cp932::FromUtf8(key));
  if (!value) value = cp932::FromUtf8(defaultValue);
  if (maxBytes != 0) *value = CutToBytes(*value, maxBytes - 1);
  return cp932::ToUtf8(*value);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path) {
  return WritePrivateProfileStrings({ProfileWrite{section, key, value}}, path);
}

bool WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const std::string& path) {
  const std::string target = ResolveTarget(path);
  std::string bytes;
  const ReadStatus status = ReadWholeFile(target, bytes, ReadableKinds::RegularFiles);
  if (status == ReadStatus::Failed) return false;
  // A file marked read-only is left alone, as the system's own functions do.
  if (status == ReadStatus::Read && ::access(target.c_str(), W_OK) != 0) return false;

  ProfileLines lines = SplitProfileLines(bytes);
  bool allStored = true;
  bool anyStored = false;
  for (const auto& write : writes) {
    const std::string section = cp932::FromUtf8(write.section);
    const std::string key = cp932::FromUtf8(write.key);
    if (!IsValidProfileSection(section) || !IsValidProfileKey(key)) {
      allStored = false;
      continue;
    }
    // A value is one line of the file; a line break would start new entries.
    SetProfileValue(lines, section, key, FirstLineOf(cp932::FromUtf8(write.value)));
    anyStored = true;
  }
  if (!anyStored) return writes.empty();  // nothing to store: the file stays as it is
  // A crash during the save leaves the old file or the new one, never an
  // empty one.
  return ReplaceFileWith(target, JoinProfileLines(lines), SyncPolicy::SyncBeforeRename) &&
         allStored;
}
