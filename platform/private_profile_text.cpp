#include "platform/private_profile_text.h"

#include "platform/codepage.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Compares two CP932 names ignoring the case of ASCII letters. Only
// single-byte characters are folded: the trail byte of a double-byte character
// may look like a letter ("ア" is 0x83 0x41, "ヂ" is 0x83 0x61).
bool NamesMatch(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  while (i < a.size()) {
    const std::size_t len = cp932::CharLength(a, i);
    if (len == 2) {
      if (a.compare(i, 2, b.substr(i, 2)) != 0) return false;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
    i += len;
  }
  return true;
}

// The name inside the brackets of a section line, blanks removed; nothing for
// any other line. A line without the closing bracket names what follows "[".
std::optional<std::string_view> SectionNameOf(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const auto close = line.find(']');
  if (close != std::string_view::npos) line = line.substr(0, close);
  return TrimBlanks(line);
}

struct KeyLine {
  std::string_view name;   // blanks removed
  std::string_view value;  // everything after the first "="
};

// The key and raw value of a "key=value" line; nothing for a comment, a
// section line or a line without "=".
std::optional<KeyLine> KeyLineOf(std::string_view line) {
  const std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  const auto eq = trimmed.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{TrimBlanks(trimmed.substr(0, eq)), trimmed.substr(eq + 1)};
}

std::string_view UnquoteValue(std::string_view raw) {
  std::string_view v = TrimBlanks(raw);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v.remove_prefix(1);
    v.remove_suffix(1);
  }
  return v;
}

// Index of the first section line named section, or lines.size().
std::size_t FindSection(const ProfileLines& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionNameOf(lines[i].text);
    if (name && NamesMatch(*name, section)) return i;
  }
  return lines.size();
}

// A line that gets another line after it must end; a last line without an end
// gets CR LF.
void EndLine(ProfileLine& line) {
  if (line.end.empty()) line.end = kLineEnd;
}

std::string MakeKeyLine(std::string_view key, std::string_view value) {
  std::string text(key);
  text += '=';
  text += value;
  return text;
}

}  // namespace

ProfileLines SplitProfileLines(std::string_view bytes) {
  ProfileLines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto stop = bytes.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      lines.push_back({std::string(bytes.substr(start)), ""});
      break;
    }
    std::size_t endLen = 1;
    if (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n') endLen = 2;
    lines.push_back(
        {std::string(bytes.substr(start, stop - start)), std::string(bytes.substr(stop, endLen))});
    start = stop + endLen;
  }
  return lines;
}

std::string JoinProfileLines(const ProfileLines& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += line.text;
    bytes += line.end;
  }
  return bytes;
}

std::optional<std::string> FindProfileValue(const ProfileLines& lines, std::string_view section,
                                            std::string_view key) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  for (std::size_t i = FindSection(lines, section) + 1; i < lines.size(); ++i) {
    if (SectionNameOf(lines[i].text)) break;
    const auto entry = KeyLineOf(lines[i].text);
    if (entry && NamesMatch(entry->name, key)) return std::string(UnquoteValue(entry->value));
  }
  return std::nullopt;
}

void SetProfileValue(ProfileLines& lines, std::string_view section, std::string_view key,
                     std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  const std::size_t head = FindSection(lines, section);
  if (head == lines.size()) {
    if (!lines.empty()) EndLine(lines.back());
    lines.push_back({"[" + std::string(section) + "]", std::string(kLineEnd)});
    lines.push_back({MakeKeyLine(key, value), std::string(kLineEnd)});
    return;
  }
  std::size_t lastKeyLine = head;
  for (std::size_t i = head + 1; i < lines.size(); ++i) {
    if (SectionNameOf(lines[i].text)) break;
    const auto entry = KeyLineOf(lines[i].text);
    if (!entry) continue;
    if (NamesMatch(entry->name, key)) {
      lines[i].text = MakeKeyLine(entry->name, value);
      EndLine(lines[i]);
      return;
    }
    lastKeyLine = i;
  }
  EndLine(lines[lastKeyLine]);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastKeyLine) + 1,
               ProfileLine{MakeKeyLine(key, value), std::string(kLineEnd)});
}

bool IsValidProfileSection(std::string_view section) {
  return !TrimBlanks(section).empty() && section.find_first_of("\r\n]") == std::string_view::npos;
}

bool IsValidProfileKey(std::string_view key) {
  key = TrimBlanks(key);
  return !key.empty() && key.find_first_of("\r\n=") == std::string_view::npos &&
         key.front() != ';' && key.front() != '[';
}

std::string_view FirstLineOf(std::string_view value) {
  return value.substr(0, value.find_first_of("\r\n"));
}

std::string CutToBytes(std::string_view value, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < value.size()) {
    const std::size_t len = cp932::CharLength(value, end);
    if (end + len > maxBytes) break;
    end += len;
  }
  return std::string(value.substr(0, end));
}
