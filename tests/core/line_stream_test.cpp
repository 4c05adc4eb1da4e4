// Lines read as the bytes come, in pieces of every size, against the lines
// of the same file loaded whole.
#include "core/line_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/line_window.h"
#include "core/load_file.h"
#include "load_file_checks.h"
#include "support/list_feed.h"
#include "support/temp_dir.h"

namespace {

using namespace std::string_literals;

std::vector<StreamedLine> LoadedLines(const FileRec& rec) {
  std::vector<StreamedLine> lines;
  for (std::size_t i = 1; i <= rec.LineCount(); ++i)
    lines.push_back({std::string(rec.Lines[i]), rec.Lines.hash(i), rec.Lines.LineNumber(i)});
  return lines;
}

// Texts that cut something at every place: a CR LF, characters of one to four
// bytes, ISO-2022-JP's escape sequences, invalid bytes, a character cut by
// the end of the file; blanks, tabs, empty lines and lone LFs for the rules.
struct Fixture {
  const char* name;
  std::string bytes;
  int inCode;  // IN_CODE: 0 detects
};

const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"cp932",
       "a\r\n\x82\xa0\x82\xa2 \x81\x40 b\r\n\r\n\tx\ty\rlone\nlf\r\n\xed\x40\xfa\x5c\x87\x90\r\x82",
       0},
      {"cp932 invalid bytes", "\x80\xa0\xfd\r\n\x82\r\n\x82\n\x82\x0d\x0a\xff", 1},
      {"utf8",
       "a\r\n\xe3\x81\x82\xe3\x80\x80 \xe3\x80\x80"
       "b\r\n\r\n\tx\ty\r\xf0\x9f\x98\x80\nz\r\n\xe3\x81",
       2},
      {"utf8 bom",
       "\xef\xbb\xbf"
       "a\r\n\xe3\x81\x82\r\n\xff\xfe\r\n",
       0},
      {"utf8 invalid",
       "\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xc0\xaf\r\n\xed\xb0\x80\r\n\xe3\x81\x82\xe3\x81\x82",
       2},
      {"euc-jp", "a\r\n\xa4\xa2\xa4\xa4 \xa1\xa1 b\r\n\r\n\x8e\xb1\x8f\xb0\xa1\tx\r\n\xa4", 3},
      {"iso-2022-jp", "a\r\n\x1b$B$\"$$\x1b(B b\r\n\r\n\x1b(I1\x1b(B\tx\rlone\nlf\r\n\x1b$B$", 4},
      {"utf-16le bom",
       "\xff\xfe"
       "a\0\r\0\n\0\x42\x30\x00\x30\r\0\r\0\n\0\t\0\n\0\x3d\xd8\x00\xde\x3d"s,
       0},
      {"utf-16be", "\0a\0\r\0\n\x30\x42\x30\x00\0\r\0\r\0\n\0\t\0\n\xd8\x3d\xde\x00\0"s, 6},
  };
  return fixtures;
}

// Settings that exercise each loading rule.
std::vector<Settings> RuleSettings() {
  std::vector<Settings> all;
  for (int rule = 0; rule < 4; ++rule) {
    for (int eol : {0, 1}) {
      Settings s = DefaultSettings("/nowhere");
      s.IN_EOL = static_cast<std::int16_t>(eol);
      s.RET_CODE = rule == 1;
      s.SPC_CHK = rule == 1 ? 1 : rule == 2 ? 2 : 0;
      s.TAB_CODE = rule == 2 ? 1 : rule == 3 ? 2 : 0;
      s.TAB_NUM = 3;
      s.TAB_CHAR = rule == 3 ? "\xe2\x86\x92\t" : "";
      all.push_back(s);
    }
  }
  return all;
}

TEST(LineBatcher, GivesTheLinesOfTheWholeFileInPiecesOfAnySize) {
  TempDir dir;
  const std::string other = dir.Write("other.txt", "\xe3\x81\x82\r\n");
  for (const Fixture& fixture : Fixtures()) {
    const std::string path = dir.Write("in.txt", fixture.bytes);
    for (Settings settings : RuleSettings()) {
      settings.IN_CODE = static_cast<std::int16_t>(fixture.inCode);
      FileRec whole;
      whole.FullPath = path;
      ASSERT_TRUE(ReadInputFile(whole, settings)) << fixture.name;
      // A CP932 file is also read into the working form, as beside a file of
      // another encoding.
      for (bool beside : {false, true}) {
        if (beside && whole.Encoding != TextEncoding::Cp932) continue;
        FileRec expected = whole;
        if (beside) {
          FileRec utf8File;
          utf8File.FullPath = other;
          Settings utf8Settings = settings;
          utf8Settings.IN_CODE = 2;
          ASSERT_TRUE(ReadInputFile(utf8File, utf8Settings));
          UseOneWorkingForm(expected, utf8File);
        }
        const bool workingForm = expected.Lines.utf8();
        for (std::size_t piece : {1u, 2u, 3u, 7u, 1u << 20}) {
          SCOPED_TRACE(testing::Message()
                       << fixture.name << ", IN_EOL " << settings.IN_EOL << ", RET_CODE "
                       << settings.RET_CODE << ", SPC_CHK " << settings.SPC_CHK << ", TAB_CODE "
                       << settings.TAB_CODE << (beside ? ", beside UTF-8" : "") << ", pieces of "
                       << piece);
          const Streamed streamed =
              StreamLines(fixture.bytes, whole.Encoding, workingForm, settings, piece);
          EXPECT_EQ(streamed.lines, LoadedLines(expected));
          EXPECT_EQ(streamed.loneLfs, whole.LoneLfsInLines);
          EXPECT_EQ(streamed.lastBatches, 1);
        }
      }
    }
  }
}

TEST(LineBatcher, HandsOnFullBatchesOfALongFile) {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  int batches = 0;
  std::uint64_t lines = 0;
  LineBatcher batcher(
      TextEncoding::Cp932, false, 0, DefaultSettings("/nowhere"),
      [&](std::unique_ptr<LineBatch> batch) {
        ++batches;
        lines += batch->size();
      },
      [] { return std::make_unique<LineBatch>(); });
  batcher.Feed(bytes);
  batcher.Finish();
  EXPECT_EQ(lines, 200000u);
  EXPECT_GT(batches, 2);
}

// DetectEncoding's decision, taken on the file fed in pieces, with how sure
// it is and whether the file is of 7-bit bytes.
TEST(EncodingDetector, DecidesAsOnTheWholeFile) {
  const std::string sjis = "\x82\xa0\x82\xa2\x82\xa4\x93\xfa\x96\x7b\x8c\xea";
  const std::string euc = "\xa4\xa2\xa4\xa4\xa4\xa6\xc6\xfc\xcb\xdc\xb8\xec";
  const std::string longAscii(200000, 'a');
  std::string bigSample;
  while (bigSample.size() < 70000) bigSample += sjis + "\r\n";
  const std::vector<std::string> texts = {
      "",
      "plain ascii\r\n",
      longAscii + "\r\n" + sjis,
      longAscii + "\x1b$B$\"\x1b(B" + longAscii,
      "ab\x1b$B$\"\x1b(B\x82",
      euc + "\r\n",
      "\xef\xbb\xbf"
      "abc",
      "a\0b\0c\0\r\0\n\0"s,
      "x\xe3\x81\x82y",
      bigSample,
      bigSample + euc,
      longAscii + bigSample,
      "\xb6\xc0\xb6\xc5\r\n",                    // a near tie
      "\xb2\xf1\xb5\xc4\xbc\xbc\r\n",            // both read it, EUC-JP clearly
      longAscii + "\xb6\xc0\xb6\xc5" + longAscii,  // a near tie after a long ASCII stretch
  };
  for (const std::string& text : texts) {
    for (std::size_t piece : {1u, 3u, 7u, 4096u, 1u << 20}) {
      if (piece < 7 && text.size() > 20000) continue;  // the long texts in larger pieces
      EncodingDetector detector;
      for (std::size_t pos = 0; pos < text.size(); pos += piece)
        if (detector.Feed(std::string_view(text).substr(pos, piece))) break;
      const Detection whole = DetectEncodingOf(text);
      const Detection pieces = detector.Finish();
      EXPECT_EQ(pieces.encoding, whole.encoding) << text.size() << " bytes in pieces of " << piece;
      EXPECT_EQ(pieces, whole) << text.size() << " bytes in pieces of " << piece;
    }
  }
}

// A window over batches of a few lines each: lines before a release are given
// back and never read again, and counting past the end gives the count.
TEST(LineWindow, ReadsOnlyAsFarAsAskedAndGivesBatchesBack) {
  ListFeed feed({{"a", "b"}, {"c"}, {}, {"d", "e", "f"}});
  LineWindow window(feed, false);
  EXPECT_EQ(window.CountUpTo(2), 2);
  EXPECT_EQ(feed.out(), 1);
  EXPECT_EQ(window.Text(2), "b");
  EXPECT_EQ(window.CountUpTo(4), 4);
  EXPECT_EQ(window.Find(2, 4, "d", HashLine("d")), 4);
  EXPECT_EQ(window.Find(2, 3, "d", HashLine("d")), 0);
  window.Release(3);
  EXPECT_EQ(feed.out(), 2);  // the first batch went back; the empty one at once
  EXPECT_EQ(window.Text(3), "c");
  EXPECT_EQ(window.CountUpTo(100), 6);
  EXPECT_EQ(window.Text(7), "");
  EXPECT_EQ(window.Number(7), 0u);
  EXPECT_EQ(window.Number(6), 6u);
  window.Release(100);
  EXPECT_EQ(feed.out(), 0);
  EXPECT_EQ(window.LastNumber(), 6u);
}

TEST(LineWindow, PassesOverLinesBeforeARelease) {
  ListFeed feed({{"a", "b"}, {"c", "d"}, {"e"}});
  LineWindow window(feed, false);
  window.Release(4);
  EXPECT_EQ(window.CountUpTo(4), 4);
  EXPECT_EQ(feed.out(), 1);  // only the batch that holds line 4 is kept
  EXPECT_EQ(window.Text(4), "d");
  EXPECT_EQ(window.CountUpTo(9), 5);
}

}  // namespace
