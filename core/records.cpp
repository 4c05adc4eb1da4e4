#include "core/records.h"

#include "platform/file_facts.h"
#include "platform/utf8_char.h"

std::size_t CountUtf8Chars(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8)
    if (!IsUtf8Continuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

std::optional<std::size_t> EndWithoutLastChars(std::string_view utf8, std::size_t n) {
  std::size_t end = utf8.size();
  for (; n > 0; --n) {
    if (end == 0) return std::nullopt;
    --end;
    while (end > 0 && IsUtf8Continuation(static_cast<unsigned char>(utf8[end]))) --end;
  }
  return end;
}

void SetFilePath(FileRec& rec, const std::string& fullPath, const std::string& fileName) {
  rec.FullPath = fullPath;
  rec.FileName = fileName;
  // Too long a name leaves no folder at all.
  rec.DirPath =
      fullPath.substr(0, EndWithoutLastChars(fullPath, CountUtf8Chars(fileName)).value_or(0));
}

void SetTypedFilePath(FileRec& rec, const std::string& typedPath, bool setFileName) {
  std::string found = FindFileName(typedPath);
  // A pipe is named as the user named it: its name is all it has.
  if (found.empty()) {
    const std::optional<FileState> state = FileStateOf(typedPath);
    if (state && state->kind == FileState::Kind::Pipe) found = NameOf(typedPath);
  }
  rec.FullPath = typedPath;
  // The directory is the bytes before the path's own last component (the
  // name found may differ from it in letter case); this holds for names that
  // are not valid UTF-8 as well.
  rec.DirPath =
      found.empty() ? typedPath : typedPath.substr(0, typedPath.size() - NameOf(typedPath).size());
  if (setFileName) rec.FileName = found;
}
