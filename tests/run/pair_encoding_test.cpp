// The encoding of a file beside the other file of its pair: a near tie
// between CP932 and EUC-JP goes the other file's way when that file's
// encoding is certain, in the window's run (files loaded whole) and in the
// streamed run alike, whichever file comes first.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/compare_files.h"
#include "run/run_compare.h"
#include "run/stream_compare.h"
#include "support/fake_run_host.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace {

struct PairCase {
  const char* name;
  std::string file, other;                // the bytes of the two files
  TextEncoding fileEncoding, otherEncoding;  // what each is read in, beside the other
  bool firstLinesSame;                    // their first lines compare the same
};

// ｶﾀｶﾅ (B6 C0 B6 C5) reads as EUC-JP kanji 3 points ahead of the katakana:
// a near tie. EUC-JP's 会議室, 山本 and 新宿駅前 are read as CP932 without an
// invalid byte too, but clearly worse.
const std::string kKatakana = "\xb6\xc0\xb6\xc5\r\n";
const std::string kCp932Katakana = kKatakana + "\x82\xa0\r\n";  // あ: no EUC-JP byte
const std::string kEucFile = "\xa5\xd5\xa5\xa1\xa5\xa4\xa5\xeb\r\n";  // ファイル: no CP932 text

const PairCase kCases[] = {
    {"katakana beside CP932", kKatakana, kCp932Katakana, TextEncoding::Cp932, TextEncoding::Cp932,
     true},
    {"EUC-JP 会議室 beside CP932 会議室", "\xb2\xf1\xb5\xc4\xbc\xbc\r\n",
     "\x89\xef\x8b\x63\x8e\xba\r\n", TextEncoding::EucJp, TextEncoding::Cp932, true},
    {"EUC-JP 山本 beside CP932 山本", "\xbb\xb3\xcb\xdc\r\n", "\x8e\x52\x96\x7b\r\n",
     TextEncoding::EucJp, TextEncoding::Cp932, true},
    {"EUC-JP 新宿駅前 beside CP932 新宿駅前", "\xbf\xb7\xbd\xc9\xb1\xd8\xc1\xb0\r\n",
     "\x90\x56\x8f\x68\x89\x77\x91\x4f\r\n", TextEncoding::EucJp, TextEncoding::Cp932, true},
    // ﾌｧｲﾙ as CP932 leads its EUC-JP reading by nothing: EUC-JP beside EUC-JP.
    {"a near tie read as CP932 beside EUC-JP", "\xcc\xa7\xb2\xd9\r\n", kEucFile,
     TextEncoding::EucJp, TextEncoding::EucJp, false},
    {"katakana beside EUC-JP", kKatakana, kEucFile, TextEncoding::EucJp, TextEncoding::EucJp,
     false},
    // Nothing certain beside it: detection's choice stands.
    {"katakana beside ASCII", kKatakana, "abc\r\n", TextEncoding::EucJp, TextEncoding::Cp932, false},
    {"katakana beside UTF-8", kKatakana, "\xe3\x81\x82\r\n", TextEncoding::EucJp,
     TextEncoding::Utf8, false},
    {"katakana beside katakana", kKatakana, kKatakana, TextEncoding::EucJp, TextEncoding::EucJp,
     true},
    // ﾃﾞｰﾀ reads clearly better as CP932, but EUC-JP reads it too: not certain.
    {"katakana beside clear CP932", kKatakana, "\xc3\xde\xb0\xc0\r\n", TextEncoding::EucJp,
     TextEncoding::Cp932, false},
};

struct Read {
  TextEncoding a, b;
  RowMark firstRow;
};

Read Whole(const std::string& pathA, const std::string& pathB, const TempDir& dir,
           FileRec* loadedA = nullptr) {
  const RunRequest request{pathA, pathB, {}, {}, DefaultSettings(dir.path())};
  FakeRunHost host;
  ScriptedMessages messages;
  RunResult result;
  EXPECT_TRUE(PrepareFiles(request, result, host));
  EXPECT_TRUE(messages.shown().empty());
  const ResultList rows = CompareFiles(result.FileA, result.FileB, request.CompareSettings);
  if (loadedA) *loadedA = result.FileA;
  return {result.FileA.Encoding, result.FileB.Encoding,
          rows.empty() ? RowMark::Unused : rows.mark(0)};
}

class FirstRowSink final : public RowSink {
 public:
  RowMark first = RowMark::Unused;
  void Begin(const ReportStart&) override {}
  void Row(std::uint64_t number, const ResultRow& row) override {
    if (number == 1) first = row.Mark;
  }
  void Gap(const RowGap&) override {}
  void End(const ReportTotals&) override {}
};

Read Streamed(const std::string& pathA, const std::string& pathB) {
  FileRec a, b;
  a.FullPath = pathA;
  b.FullPath = pathB;
  FirstRowSink sink;
  EXPECT_FALSE(CompareStreams(a, b, DefaultSettings("/nowhere"), sink).failure);
  return {a.Encoding, b.Encoding, sink.first};
}

TEST(PairEncoding, ANearTieGoesTheWayOfACertainOtherFile) {
  TempDir dir;
  for (const PairCase& c : kCases) {
    const std::string file = dir.Write("file.txt", c.file);
    const std::string other = dir.Write("other.txt", c.other);
    for (bool fileFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (fileFirst ? "" : ", the other file first"));
      const std::string& pathA = fileFirst ? file : other;
      const std::string& pathB = fileFirst ? other : file;
      const TextEncoding expectedA = fileFirst ? c.fileEncoding : c.otherEncoding;
      const TextEncoding expectedB = fileFirst ? c.otherEncoding : c.fileEncoding;
      for (const Read& read : {Whole(pathA, pathB, dir), Streamed(pathA, pathB)}) {
        EXPECT_EQ(read.a, expectedA);
        EXPECT_EQ(read.b, expectedB);
        if (c.firstLinesSame) {
          EXPECT_EQ(read.firstRow, RowMark::Same);
        }
      }
    }
  }
}

// A file that is read again in the other's encoding is held to the facts it
// was first read under, and keeps them.
TEST(PairEncoding, AFileReadAgainKeepsItsFacts) {
  TempDir dir;
  const std::string katakana = dir.Write("katakana.txt", kKatakana);
  const std::string cp932 = dir.Write("cp932.txt", kCp932Katakana);
  FileRec FileA;
  Whole(katakana, cp932, dir, &FileA);
  EXPECT_EQ(FileA.Encoding, TextEncoding::Cp932);
  EXPECT_EQ(FileA.SizeText, std::to_string(kKatakana.size()));
  ASSERT_EQ(FileA.LineCount(), 1u);
  EXPECT_EQ(FileA.Lines[1], "\xb6\xc0\xb6\xc5");
  EXPECT_FALSE(FileA.Lines.utf8());
}

}  // namespace
