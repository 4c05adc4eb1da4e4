// A chosen file's lines counted as they are read, holding none: as many as a
// load of the whole file holds, under each of the line rules; and the
// failures a load would tell.
#include "run/file_count.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/load_file.h"
#include "support/staged_input_files.h"
#include "support/temp_dir.h"

namespace {

// One case: the bytes written to the file and the two line rules it is both loaded and counted
// under. The name becomes the instance's test name through the lambda at the end of the
// instantiation, so it must stay a valid test name.
struct CountCase {
  const char* name;
  std::string bytes;
  std::int16_t inEol;  // IN_EOL: 1 ends lines at a lone LF too
  std::int16_t retCode;  // RET_CODE: 1 drops empty lines
};

class FileCountLines : public testing::TestWithParam<CountCase> {};

// No expected numbers are written in the cases. Each one comes from a whole load of the same file
// under the same settings, so a case fails only where counting and loading disagree on lines,
// encoding, the seven-bit flag or lone LFs kept inside lines.
TEST_P(FileCountLines, AsManyAsALoadHolds) {
  const CountCase& c = GetParam();
  TempDir dir;
  Settings settings = DefaultSettings(dir.path());
  settings.IN_EOL = c.inEol;
  settings.RET_CODE = c.retCode;
  FileRec loaded;
  loaded.FullPath = dir.Write("f.txt", c.bytes);
  ASSERT_TRUE(ReadInputFile(loaded, settings));

  // A fresh record holding only the path, so the count can use nothing the load left in loaded.
  // Its facts are taken before counting because the count is held to them.
  FileRec chosen;
  chosen.FullPath = loaded.FullPath;
  ASSERT_TRUE(TakeFileFacts(chosen));
  const FileCount count = CountFileLines(chosen, settings);
  EXPECT_EQ(count.status, LoadStatus::Loaded);
  EXPECT_EQ(count.lines, loaded.LineCount());
  EXPECT_EQ(count.encoding, loaded.Encoding);
  EXPECT_EQ(count.sevenBit, loaded.SevenBit);
  EXPECT_EQ(count.loneLfs, loaded.LoneLfsInLines);
}

// The length is given because the literal holds NUL bytes; built from the pointer alone, the
// string would end at the first of them. The 16 bytes are the 2 of the first literal and the 14 of
// the second.
const std::string kUtf16Le("\xFF\xFE" "a\0\r\0\n\0\r\0\n\0b\0\n\0", 16);

// The same bytes come under both values of IN_EOL and of RET_CODE, so each rule is checked against
// a load that applies it too.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileCountLines,
    testing::Values(CountCase{"empty", "", 0, 0},
                    CountCase{"crlf_without_last_end", "a\r\nb\r\nc", 0, 0},
                    CountCase{"lone_lfs_kept_in_lines", "a\nb\nc\r\n", 0, 0},
                    CountCase{"lone_lfs_ending_lines", "a\nb\nc\r\n", 1, 0},
                    CountCase{"empty_lines_kept", "a\r\n\r\n\r\nb\r\n", 0, 0},
                    CountCase{"empty_lines_dropped", "a\r\n\r\n\r\nb\r\n", 0, 1},
                    CountCase{"cp932", "\x93\xFA\x96\x7B\r\n\x8C\xEA\r\n", 0, 0},
                    CountCase{"utf16le", kUtf16Le, 1, 0},
                    CountCase{"utf16le_empty_dropped", kUtf16Le, 1, 1}),
    [](const testing::TestParamInfo<CountCase>& param) { return std::string(param.param.name); });

TEST(FileCount, AFileGoneSinceItsFactsWereTakenIsTheOpenError) {
  TempDir dir;
  const Settings settings = DefaultSettings(dir.path());
  FileRec rec;
  rec.FullPath = dir.Write("gone.txt", "a\r\n");
  ASSERT_TRUE(TakeFileFacts(rec));
  // Removed after its facts are taken, so the count fails at opening. stopped stays false since
  // nothing asked it to stop, and the message must be word for word the one a load gives for
  // Failed.
  std::remove(rec.FullPath.c_str());
  const FileCount count = CountFileLines(rec, settings);
  EXPECT_EQ(count.status, LoadStatus::Failed);
  EXPECT_FALSE(count.stopped);
  EXPECT_EQ(FileCountMessage(rec, count), LoadFailureMessage(rec, LoadStatus::Failed));
}

TEST(FileCount, AReadThatFailsGivesTheSystemsReason) {
  TempDir dir;
  const Settings settings = DefaultSettings(dir.path());
  FileRec rec;
  rec.FullPath = dir.Write("bad.txt", std::string(20000, 'x'));
  ASSERT_TRUE(TakeFileFacts(rec));
  // With these StreamInputs a read fails. The test checks only that the failure carries
  // ReadFaultCode() and that its message names the path under the read-error title.
  const FileCount count = CountFileLines(
      rec, settings, StreamInputs{StagedInputFiles({1024, rec.FullPath, 3, {}}), {}});
  EXPECT_EQ(count.status, LoadStatus::Failed);
  EXPECT_EQ(count.systemError, ReadFaultCode());
  const Message message = FileCountMessage(rec, count);
  EXPECT_EQ(message.title, "ファイル読み込みエラー");
  EXPECT_NE(message.text.find(rec.FullPath), std::string::npos);
}

TEST(FileCount, AFileThatGrewSinceItsFactsWereTakenIsChanged) {
  TempDir dir;
  const Settings settings = DefaultSettings(dir.path());
  FileRec rec;
  rec.FullPath = dir.Write("grew.txt", "a\r\n");
  ASSERT_TRUE(TakeFileFacts(rec));
  // Rewritten from 3 bytes to 9 after its facts were taken, so the size no longer matches them:
  // the count reports Changed, with the message a load gives for that status.
  dir.Write("grew.txt", "a\r\nb\r\nc\r\n");
  const FileCount count = CountFileLines(rec, settings);
  EXPECT_EQ(count.status, LoadStatus::Changed);
  EXPECT_EQ(FileCountMessage(rec, count), LoadFailureMessage(rec, LoadStatus::Changed));
}

TEST(FileCount, StopsBetweenTwoPieces) {
  TempDir dir;
  const Settings settings = DefaultSettings(dir.path());
  FileRec rec;
  rec.FullPath = dir.Write("long.txt", std::string(100000, 'x'));
  ASSERT_TRUE(TakeFileFacts(rec));
  // The stop check always answers true, so the count stops at its first chance. The 100000 bytes
  // leave more than one piece to stop between, and a stopped count must not claim Loaded.
  const FileCount count = CountFileLines(
      rec, settings, StreamInputs{StagedInputFiles({1024, {}, 0, {}}), [] { return true; }});
  EXPECT_TRUE(count.stopped);
  EXPECT_NE(count.status, LoadStatus::Loaded);
}

}  // namespace
