#include "platform/byte_escape.h"

#include <gtest/gtest.h>

#include <string>

// Every byte value goes into an escape and comes back out of it; nothing else
// of the same length reads as one.
TEST(ByteEscape, EveryByteComesBack) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string text = "a";
    AppendByteEscape(text, static_cast<unsigned char>(byte));
    ASSERT_EQ(text.size(), 1 + kByteEscapeLength);
    EXPECT_EQ(EscapedByteAt(text, 1), static_cast<unsigned char>(byte));
    EXPECT_EQ(EscapedByteAt(text, 0), std::nullopt);
  }
}

TEST(ByteEscape, OnlyTheLowSurrogatesBelowDD00AreEscapes) {
  struct Case {
    std::string text;
    bool escape;
  };
  const Case cases[] = {
      {"\xED\xB0\x80", true},    // U+DC00
      {"\xED\xB3\xBF", true},    // U+DCFF
      {"\xED\xB4\x80", false},   // U+DD00
      {"\xED\xA0\x80", false},   // U+D800, a high surrogate
      {"\xED\x9F\xBF", false},   // U+D7FF, a real character
      {"\xED\xB0", false},       // cut
      {"\xED\xB0\xC0", false},   // not a continuation byte
  };
  for (const Case& c : cases)
    EXPECT_EQ(EscapedByteAt(c.text, 0).has_value(), c.escape) << testing::PrintToString(c.text);
}
