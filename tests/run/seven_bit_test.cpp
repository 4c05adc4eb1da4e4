// A file of 7-bit bytes is known for one when it is loaded whole and, in the
// streamed run, by the time the report's header is written; a file whose
// 7-bit bytes make other characters (ISO-2022-JP, UTF-16) is not one.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/load_file.h"
#include "run/stream_compare.h"
#include "support/temp_dir.h"

namespace {

// ASCII longer than what the streamed reader keeps of detection's reads, so
// that it reads the file again from its start.
const std::string kLongAscii = [] {
  std::string text;
  while (text.size() < (std::size_t{3} << 20)) text += "int x = 1;\r\n";
  return text;
}();

struct SevenBitCase {
  const char* name;
  std::string bytes;
  std::int16_t inCode;  // 0: detected
  bool sevenBit;
};

const SevenBitCase kCases[] = {
    {"ASCII", "int x;\r\n", 0, true},
    {"empty", "", 0, true},
    {"long ASCII", kLongAscii, 0, true},
    {"one Japanese character after long ASCII", kLongAscii + "\x82\xa0", 0, false},
    {"CP932", "abc\x82\xa0\r\n", 0, false},
    {"UTF-8 mark before ASCII", "\xef\xbb\xbf" "abc", 0, false},
    {"ISO-2022-JP", "\x1b$B$3$s\x1b(B\r\n", 0, false},
    {"UTF-16LE ASCII without a mark", std::string("a\0b\0\r\0\n\0", 8), 0, false},
    {"ASCII read as UTF-8", "int x;\r\n", 2, true},
    {"long ASCII read as EUC-JP", kLongAscii, 3, true},
    {"a byte above 0x7F after long ASCII read as CP932", kLongAscii + "\xa0", 1, false},
    {"ASCII read as ISO-2022-JP", "int x;\r\n", 4, false},
    {"ASCII read as UTF-16BE", "int x;\r\n", 6, false},
};

class HeaderSink final : public RowSink {
 public:
  std::optional<bool> sevenBitA;
  void Begin(const ReportStart& start) override { sevenBitA = start.A.SevenBit; }
  void Row(std::uint64_t, const ResultRow&) override {}
  void Gap(const RowGap&) override {}
  void End(const ReportTotals&) override {}
};

TEST(SevenBit, IsKnownWhenTheFileIsReadAndBeforeTheStreamedHeader) {
  TempDir dir;
  const std::string other = dir.Write("other.txt", "\x82\xa0\r\n");
  for (const SevenBitCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Settings settings = DefaultSettings("/nowhere");
    settings.IN_CODE = c.inCode;
    const std::string path = dir.Write("file.txt", c.bytes);

    FileRec whole;
    whole.FullPath = path;
    ASSERT_TRUE(ReadInputFile(whole, settings));
    EXPECT_EQ(whole.SevenBit, c.sevenBit) << "loaded whole";

    FileRec a, b;
    a.FullPath = path;
    b.FullPath = other;
    HeaderSink sink;
    ASSERT_FALSE(CompareStreams(a, b, settings, sink).failure);
    EXPECT_EQ(sink.sevenBitA, c.sevenBit) << "streamed";
    EXPECT_EQ(a.Encoding, whole.Encoding);
  }
}

}  // namespace
