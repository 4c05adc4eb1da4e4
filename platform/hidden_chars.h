// Characters that draw nothing yet change how the text around them looks:
// the direction marks, embeddings, overrides and isolates, and the
// zero-width characters. Inside a line they can make it read as something
// it is not (a comment that seems to close a string), so a display that
// shows a line for what it is shows them as marks of their own.
#pragma once

constexpr bool IsHiddenChar(char32_t c) {
  return c == 0x061C                      // Arabic letter mark
         || (c >= 0x200B && c <= 0x200F)  // zero-width space, non-joiner, joiner; LRM, RLM
         || (c >= 0x202A && c <= 0x202E)  // embeddings, pop, overrides
         || (c >= 0x2060 && c <= 0x2064)  // word joiner, invisible operators
         || (c >= 0x2066 && c <= 0x2069)  // isolates
         || c == 0xFEFF;                  // zero-width no-break space (byte-order mark)
}

// The line and paragraph separators: a display that lays out text by them
// would break the line there, so they too are shown as marks of their own.
constexpr bool IsLineSeparatorChar(char32_t c) { return c == 0x2028 || c == 0x2029; }
