#include "core/records.h"

#include "platform/file_facts.h"

std::size_t CountUtf8Chars(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

namespace {
// fullPath without its last n characters.
std::string DropLastChars(const std::string& text, std::size_t n) {
  std::size_t end = text.size();
  while (n > 0 && end > 0) {
    --end;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    --n;
  }
  return text.substr(0, end);
}
}  // namespace

void SetFilePath(FileRec& rec, const std::string& fullPath, const std::string& fileName) {
  rec.FullPath = fullPath;
  rec.FileName = fileName;
  rec.DirPath = DropLastChars(fullPath, CountUtf8Chars(fileName));
}

void SetTypedFilePath(FileRec& rec, const std::string& typedPath, bool setFileName) {
  const std::string found = FindFileName(typedPath);
  rec.FullPath = typedPath;
  // The name found is the path's own last component, so the directory is the
  // bytes before it; this holds for names that are not valid UTF-8 as well.
  rec.DirPath = typedPath.substr(0, typedPath.size() - found.size());
  if (setFileName) rec.FileName = found;
}
