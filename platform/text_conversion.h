// The conversions between encodings that each system makes with its own
// converters (iconv here, the code page functions on Windows); detection,
// the byte-order marks and the UTF-8 working form are shared above them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

struct Decoded {
  std::string text;
  std::size_t invalidBytes = 0;
  bool cutAtEnd = false;  // the input ended inside a character
};

// Converts bytes in enc to UTF-8, keeping each invalid unit (one byte, two for
// UTF-16) as itself and carrying on after it in the same shift state; a
// character cut off by the end keeps its bytes. With stopAtInvalid the
// conversion ends at the first invalid unit instead, counting every byte left
// as invalid.
Decoded ConvertKeeping(std::string_view bytes, TextEncoding enc, bool stopAtInvalid = false);
