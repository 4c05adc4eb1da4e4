#include "platform/private_profile.h"

#include <algorithm>
#include <string_view>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"

namespace {

// Drops the byte-order mark from bytes and tells the form it announced.
ProfileForm TakeMark(std::string& bytes) {
  if (!bytes.starts_with(kUtf8Mark)) return {};
  bytes.erase(0, kUtf8Mark.size());
  return ProfileForm{true};
}

// True when CP932 holds text exactly, so that it reads back the same.
bool FitsCp932(const std::string& text) { return cp932::ToUtf8(cp932::FromUtf8(text)) == text; }

}  // namespace

std::string ProfileForm::Encode(const std::string& text) const {
  return utf8 ? text : cp932::FromUtf8(text);
}

std::string ProfileForm::Decode(const std::string& bytes) const {
  return utf8 ? bytes : cp932::ToUtf8(bytes);
}

std::optional<PrivateProfile> PrivateProfile::Read(const std::string& path) {
  std::string bytes;
  if (ReadWholeFile(path, bytes, ReadableKinds::RegularFilesAndPipes) != ReadStatus::Read)
    return std::nullopt;
  const ProfileForm form = TakeMark(bytes);
  return PrivateProfile(SplitProfileLines(bytes), form);
}

std::optional<std::string> PrivateProfile::Find(const std::string& section,
                                                const std::string& key) const {
  const auto value = FindProfileValue(lines_, form_.Encode(section), form_.Encode(key));
  if (!value) return std::nullopt;
  return form_.Decode(*value);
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
  ProfileForm form;
  if (ReadWholeFile(path, bytes, ReadableKinds::RegularFiles) == ReadStatus::Read) {
    form = TakeMark(bytes);
    value = FindProfileValue(SplitProfileLines(bytes), form.Encode(section), form.Encode(key));
  }
  if (!value) value = form.Encode(defaultValue);
  if (maxBytes != 0) *value = CutToBytes(*value, maxBytes - 1);
  return form.Decode(*value);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path) {
  return WritePrivateProfileStrings({ProfileWrite{section, key, value}}, path);
}

bool WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const std::string& path,
                                bool utf8WhenNeeded) {
  const std::string target = ResolveTarget(path);
  std::string bytes;
  const ReadStatus status = ReadWholeFile(target, bytes, ReadableKinds::RegularFiles);
  if (status == ReadStatus::Failed) return false;
  // A file marked read-only is left alone, as the system's own functions do.
  if (status == ReadStatus::Read && !MayWriteFile(target)) return false;

  ProfileForm form = TakeMark(bytes);
  // A CP932 file that is to hold a text CP932 cannot becomes a UTF-8 file with
  // a mark, rather than storing "?" in its place.
  if (!form.utf8 && utf8WhenNeeded &&
      std::any_of(writes.begin(), writes.end(), [](const ProfileWrite& w) {
        return !FitsCp932(w.section) || !FitsCp932(w.key) || !FitsCp932(w.value);
      })) {
    bytes = DecodeToUtf8(bytes, TextEncoding::Cp932);
    form.utf8 = true;
  }
  ProfileLines lines = SplitProfileLines(bytes);
  bool allStored = true;
  bool anyStored = false;
  for (const auto& write : writes) {
    const std::string section = form.Encode(write.section);
    const std::string key = form.Encode(write.key);
    if (!IsValidProfileSection(section) || !IsValidProfileKey(key)) {
      allStored = false;
      continue;
    }
    // A value is one line of the file; a line break would start new entries.
    SetProfileValue(lines, section, key, FirstLineOf(form.Encode(write.value)));
    anyStored = true;
  }
  if (!anyStored) return writes.empty();  // nothing to store: the file stays as it is
  const std::string text =
      (form.utf8 ? std::string(kUtf8Mark) : std::string()) + JoinProfileLines(lines);
  // A crash during the save leaves the old file or the new one, never an
  // empty one.
  return ReplaceFileWith(target, text, SyncPolicy::SyncBeforeRename) && allStored;
}
