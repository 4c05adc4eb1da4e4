#include "platform/terminal_marks.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The marks of a result's bytes on their way to a terminal, whole and cut
// into pieces at every place, so that a control split between two writes is
// still seen.
TEST(ControlMarker, ShowsTheControlsThatCouldSteerATerminal) {
  const struct {
    const char* name;
    TerminalBytes bytes;
    std::string in, shown;
  } cases[] = {
      {"TitleSequence", TerminalBytes::Utf8, "a\x1b]0;pwned\x07z",
       "a\xe2\x90\x9b]0;pwned\xe2\x90\x87z"},
      {"ClearScreen", TerminalBytes::Utf8, "\x1b[2J", "\xe2\x90\x9b[2J"},
      {"NulAndDel", TerminalBytes::Utf8, std::string("x\0y\x7f", 4), "x\xe2\x90\x80y\xe2\x90\xa1"},
      {"LayoutBytesStay", TerminalBytes::Utf8, "a\tb\r\nc\nd\re", "a\tb\r\nc\nd\re"},
      {"C1ControlCsi", TerminalBytes::Utf8,
       "a\xc2\x9b"
       "2J",
       "aU+009B2J"},
      {"C1First", TerminalBytes::Utf8, "\xc2\x80", "U+0080"},
      {"C1Last", TerminalBytes::Utf8, "\xc2\x9f", "U+009F"},
      // U+00A0 and on are characters, whatever byte follows their lead.
      {"NoBreakSpace", TerminalBytes::Utf8, "\xc2\xa0\xc2\xa9", "\xc2\xa0\xc2\xa9"},
      {"LeadBeforeEscape", TerminalBytes::Utf8, "\xc2\x1b", "\xc2\xe2\x90\x9b"},
      {"LoneLeadAtTheEnd", TerminalBytes::Utf8, "ab\xc2", "ab\xc2"},
      {"Japanese", TerminalBytes::Utf8, "\xe6\xaf\x94\xe8\xbc\x83", "\xe6\xaf\x94\xe8\xbc\x83"},
      // CP932 has no C1 controls: 0x80-0x9F lead double-byte characters, and
      // C2 (half-width TSU) followed by one is two characters.
      {"Cp932Escape", TerminalBytes::Cp932, "\x1b[2J", "U+001B[2J"},
      {"Cp932Del", TerminalBytes::Cp932, "\x7f", "U+007F"},
      {"Cp932LeadBytes", TerminalBytes::Cp932, "\xc2\x9b\x41\x94\xe4", "\xc2\x9b\x41\x94\xe4"},
      {"Cp932LayoutBytesStay", TerminalBytes::Cp932, "a\tb\r\n", "a\tb\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t cut = 0; cut <= c.in.size(); ++cut) {
      ControlMarker marker(c.bytes);
      std::string out;
      marker.Append(out, std::string_view(c.in).substr(0, cut));
      marker.Append(out, std::string_view(c.in).substr(cut));
      marker.Finish(out);
      EXPECT_EQ(out, c.shown) << "cut at " << cut;
    }
  }
}

// A file's name in a message: every control, line ends and tabs too, as its
// mark and every byte that is not UTF-8 as \xHH, so that the name stays on
// its line and steers nothing.
TEST(VisibleText, ShowsANameAsOneHarmlessLine) {
  const struct {
    const char* name;
    std::string in, shown;
    bool lineBreaks = false;
  } cases[] = {
      {"Plain", "/home/u/\xe6\xaf\x94\xe8\xbc\x83.txt", "/home/u/\xe6\xaf\x94\xe8\xbc\x83.txt"},
      {"TitleSequence", "a\x1b]0;x\x07.txt", "a\xe2\x90\x9b]0;x\xe2\x90\x87.txt"},
      {"LineEndsAndTab", "a\nb\rc\td",
       "a\xe2\x90\x8a"
       "b\xe2\x90\x8d"
       "c\xe2\x90\x89"
       "d"},
      {"C1Control",
       "a\xc2\x9b"
       "b",
       "aU+009Bb"},
      {"Del", "a\x7f", "a\xe2\x90\xa1"},
      {"InvalidBytes", "caf\xe9.txt", "caf\\xE9.txt"},
      {"RawC1Byte",
       "a\x9b"
       "b",
       "a\\x9Bb"},
      // A message's own line break stays, for the terminal to end its line.
      {"MessageLineBreak", "one\rtwo\x1b", "one\rtwo\xe2\x90\x9b", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VisibleText(c.in, c.lineBreaks), c.shown);
  }
}

}  // namespace
