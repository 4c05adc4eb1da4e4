#include "platform/terminal_marks.h"

#include <array>

#include "platform/text_units.h"
#include "platform/utf8_char.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The mark of a control character: its picture, or U+ and its code.
void AppendMark(std::string& out, char32_t code, bool pictures) {
  if (pictures && (code < 0x20 || code == 0x7F)) {
    AppendUtf8(out, code == 0x7F ? char32_t{0x2421} : char32_t{0x2400} + code);
    return;
  }
  out += "U+00";
  out += kHex[code >> 4 & 0xF];
  out += kHex[code & 0xF];
}

// The bytes a result's text keeps as they are whatever it is read as: all
// but the C0 controls other than tab, LF and CR, and DEL.
constexpr std::array<bool, 256> kPassing = [] {
  std::array<bool, 256> passing{};
  for (std::size_t b = 0; b < passing.size(); ++b) passing[b] = b >= 0x20 && b != 0x7F;
  passing['\t'] = passing['\n'] = passing['\r'] = true;
  return passing;
}();

constexpr unsigned char kC1Lead = 0xC2;  // U+0080-U+009F are C2 80 .. C2 9F

bool IsC1Trail(unsigned char b) { return b >= 0x80 && b <= 0x9F; }

}  // namespace

void ControlMarker::Append(std::string& out, std::string_view piece) {
  std::size_t pos = 0;
  if (pendingLead_) {
    pendingLead_ = false;
    if (!piece.empty() && IsC1Trail(static_cast<unsigned char>(piece[0]))) {
      AppendMark(out, static_cast<unsigned char>(piece[0]), true);
      pos = 1;
    } else {
      out += static_cast<char>(kC1Lead);
    }
  }
  std::size_t run = pos;  // the start of the bytes that pass as they are
  while (pos < piece.size()) {
    const auto b = static_cast<unsigned char>(piece[pos]);
    if (kPassing[b] && !(utf8_ && b == kC1Lead)) {
      ++pos;
      continue;
    }
    if (b == kC1Lead) {
      if (pos + 1 == piece.size()) {
        out.append(piece.substr(run, pos - run));
        pendingLead_ = true;
        return;
      }
      const auto next = static_cast<unsigned char>(piece[pos + 1]);
      if (!IsC1Trail(next)) {
        ++pos;  // the start of a character of its own, or an invalid byte
        continue;
      }
      out.append(piece.substr(run, pos - run));
      AppendMark(out, next, true);
      pos += 2;
      run = pos;
      continue;
    }
    out.append(piece.substr(run, pos - run));
    AppendMark(out, b, utf8_);
    run = ++pos;
  }
  out.append(piece.substr(run));
}

void ControlMarker::Finish(std::string& out) {
  if (pendingLead_) out += static_cast<char>(kC1Lead);
  pendingLead_ = false;
}

std::string VisibleText(std::string_view utf8, bool lineBreaks) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const TextUnit unit = TextUnitAt(utf8, pos, TextForm::Utf8);
    if (unit.invalid()) {
      for (std::size_t i = 0; i < unit.invalidCount; ++i) {
        out += "\\x";
        out += kHex[unit.invalidBytes[i] >> 4];
        out += kHex[unit.invalidBytes[i] & 0xF];
      }
    } else if ((unit.code < 0x20 && !(lineBreaks && unit.code == '\r')) ||
               (unit.code >= 0x7F && unit.code <= 0x9F)) {
      AppendMark(out, unit.code, true);
    } else {
      out.append(utf8.substr(pos, unit.length));
    }
    pos += unit.length;
  }
  return out;
}
