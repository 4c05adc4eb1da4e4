#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/byte_buffer.h"

namespace {

// Small blocks come from the heap, large ones are mappings of their own; both
// keep their bytes when they grow and when they shrink.
TEST(ByteBuffer, KeepsItsBytesWhenItGrowsAndShrinks) {
  for (const std::size_t start : {std::size_t{16}, std::size_t{3} << 20}) {
    ByteBuffer buffer(start);
    EXPECT_EQ(buffer.size(), 0u);
    const std::string text(start, 'x');
    buffer.resize(start);
    std::memcpy(buffer.data(), text.data(), start);
    buffer.resize(start * 2 + 5);  // past the capacity: a new block
    EXPECT_GE(buffer.capacity(), start * 2 + 5);
    EXPECT_EQ(buffer.view().substr(0, start), text) << start;
    buffer.resize(7);  // the pages past the end go back to the system
    EXPECT_EQ(buffer.view(), "xxxxxxx") << start;
    buffer.reserve(start * 8);
    EXPECT_EQ(buffer.view(), "xxxxxxx") << start;
  }
}

TEST(ByteBuffer, MovesItsBlockAndLeavesTheSourceEmpty) {
  ByteBuffer a(8);
  a.resize(3);
  std::memcpy(a.data(), "abc", 3);
  ByteBuffer b(std::move(a));
  EXPECT_EQ(b.view(), "abc");
  EXPECT_EQ(a.size(), 0u);
  EXPECT_EQ(a.capacity(), 0u);
  ByteBuffer c;
  c = std::move(b);
  EXPECT_EQ(c.view(), "abc");
  c.resize(5000);  // an empty-started buffer grows as well
  EXPECT_EQ(c.view().substr(0, 3), "abc");
}

}  // namespace
