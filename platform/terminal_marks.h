// Text from files on its way to a terminal: the control characters in it
// could move the cursor, clear the screen, set the window's title or write
// the clipboard, so they are shown as marks, as the HTML report shows them.
#pragma once

#include <string>
#include <string_view>

// How bytes on their way to a terminal are read.
enum class TerminalBytes {
  Cp932,  // CP932: no C1 controls (0x80-0x9F are lead bytes there)
  Utf8,   // UTF-8: U+0080-U+009F are the C1 controls
};

// Shows the controls of a result's bytes as marks, the pieces of the result
// one after another: each C0 control but the tab, LF and CR (the layout's
// own, which also stand in lines without harm), DEL and, in UTF-8, each C1
// control. A mark is the control's picture (U+2400 onwards, U+2421 for DEL)
// in UTF-8 and U+ with its code ("U+001B") for a C1 control and in CP932,
// which has no pictures. Every other byte passes as it is, invalid ones too.
class ControlMarker {
 public:
  explicit ControlMarker(TerminalBytes bytes) : utf8_(bytes == TerminalBytes::Utf8) {}

  // Appends piece to out with its controls as marks. A C1 control's first
  // byte at the end of a piece waits for the next piece.
  void Append(std::string& out, std::string_view piece);
  // Appends what the last piece left waiting.
  void Finish(std::string& out);

 private:
  bool utf8_;
  bool pendingLead_ = false;  // a 0xC2 ended the previous piece
};

// A UTF-8 text of the program that names a file, for a message: every
// control (tab, LF and CR too) as its mark and each byte that is not valid
// UTF-8 as \xHH, so that the name shows as one line and steers nothing. With
// lineBreaks, a CR stays: a message's own line break.
std::string VisibleText(std::string_view utf8, bool lineBreaks = false);
