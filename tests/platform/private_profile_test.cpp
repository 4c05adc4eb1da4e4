/*
 * Checks reading and writing of sectioned key=value profile files whose bytes are CP932, while the
 * program's strings are UTF-8. Every test works in a fresh TempDir. Read tests write raw file
 * bytes, then compare what GetPrivateProfileString or FindPrivateProfileString returns. Write
 * tests call WritePrivateProfileString or WritePrivateProfileStrings, then compare the file's
 * exact bytes through ReadAll, so line ends, key spelling and line order are all checked. Later
 * tests cover how the file is replaced on disk, writes through a symbolic link, refused names, and
 * paths where no file can be written.
 */
#include "platform/private_profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

// The default passed by every parameterized read. No case's file holds this text as a value, so
// getting it back shows the key was not found. That differs from the empty string
// EmptyValueIsNotMissing expects for "K=".
const std::string kMissing = "<missing>";

struct ReadCase {
  const char* name;
  std::string file;  // CP932 bytes
  std::string section;
  std::string key;
  std::string expected;  // UTF-8; kMissing when the default comes back
  // Buffer size for the read; cases that leave it at 0 expect the whole value. In CutToBufferSize
  // a size of 4 keeps 3 bytes, "abc" of "abcdef", so one byte of the size holds no text.
  // CutNeverSplitsDoubleByte and DefaultIsCutToo show that the cut keeps whole characters and that
  // it applies to the default as well.
  std::size_t maxBytes = 0;
};

// Each instance writes its case's bytes to t.ini in its own TempDir, so no two cases share a file.
class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsValueAsTheProfileRulesSay) {
  const ReadCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Write("t.ini", c.file);
  EXPECT_EQ(GetPrivateProfileString(c.section, c.key, kMissing, path, c.maxBytes), c.expected);
}

// The name lambda gives each instance its case's name. Beyond the plain rules, the cases pin down
// the lookup order. Only the first section of a name is searched: FirstDuplicateSectionWins finds
// no K, because K sits in the later [s]. Keys above the first header belong to no section. Quotes
// go only as one matching pair around the trimmed value, and a NUL byte ends the value after that
// pair is removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"Plain", "[S]\r\nK=v\r\n", "S", "K", "v"},
        ReadCase{"NamesIgnoreLetterCase", "[Path]\r\nFile_Kill=1\r\n", "PATH", "FILE_KILL", "1"},
        ReadCase{"BlanksAroundNamesAndInsideBrackets", "  [ S \t]  \r\n\t K \t= v\r\n", "S", "K",
                 "v"},
        ReadCase{"TextAfterClosingBracketIgnored", "[S] ; note\r\nK=v\r\n", "S", "K", "v"},
        ReadCase{"CrOnlyLines", "[A]\rK=a\r[S]\rK=v\r", "S", "K", "v"},
        ReadCase{"LfOnlyLines", "[A]\nK=a\n[S]\nK=v\n", "S", "K", "v"},
        ReadCase{"MixedLineEnds", "[A]\r\nK=a\r[S]\nX=1\r\nK=v", "S", "K", "v"},
        ReadCase{"CommentLinesAreSkipped", "[S]\r\n;K=c\r\n  ;K=d\r\nK=v\r\n", "S", "K", "v"},
        ReadCase{"CommentOnlyIsMissing", "[S]\r\n;K=c\r\n", "S", "K", kMissing},
        ReadCase{"FirstDuplicateKeyWins", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "1"},
        ReadCase{"FirstDuplicateSectionWins", "[S]\r\nA=1\r\n[T]\r\n[s]\r\nK=2\r\n", "S", "K",
                 kMissing},
        ReadCase{"KeyBeforeAnySectionUnreachable", "K=0\r\n[S]\r\nA=1\r\n", "S", "K", kMissing},
        ReadCase{"KeyOfAnotherSectionNotFound", "[S]\r\nA=1\r\n[T]\r\nK=2\r\n", "S", "K", kMissing},
        ReadCase{"LineWithoutEqualsIsNoKey", "[S]\r\nK\r\n", "S", "K", kMissing},
        ReadCase{"EmptyValueIsNotMissing", "[S]\r\nK=\r\n", "S", "K", ""},
        ReadCase{"ValueKeepsLaterEquals", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
        ReadCase{"BlanksAndTabsAtBothEndsGo", "[S]\r\nK= \t a b \t \r\n", "S", "K", "a b"},
        ReadCase{"DoubleQuotesGoAfterTrimming", "[S]\r\nK= \"  a  \" \r\n", "S", "K", "  a  "},
        ReadCase{"SingleQuotes", "[S]\r\nK='x'\r\n", "S", "K", "x"},
        ReadCase{"OnlyOnePairOfQuotes", "[S]\r\nK=\"\"x\"\"\r\n", "S", "K", "\"x\""},
        ReadCase{"UnmatchedQuotesStay", "[S]\r\nK=\"x'\r\n", "S", "K", "\"x'"},
        ReadCase{"LoneQuoteStays", "[S]\r\nK=\"\r\n", "S", "K", "\""},
        ReadCase{"InnerQuotesStay", "[S]\r\nK=a \"b\"\r\n", "S", "K", "a \"b\""},
        ReadCase{"ValueEndsAtNul", std::string("[S]\r\nK=ab\0cd\r\n", 14), "S", "K", "ab"},
        ReadCase{"QuotesGoBeforeTheCutAtNul", std::string("[S]\r\nK=\"a\0b\"\r\n", 14), "S", "K",
                 "a"},
        ReadCase{"ValueIsConvertedFromCp932", "[S]\r\nK=\x94\xe4\x8a\x72\r\n", "S", "K", "比較"},
        ReadCase{"JapaneseNamesMatch", "[\x94\xe4\x8a\x72]\r\n\x83\x41=1\r\n", "比較", "ア", "1"},
        // "ヂ" is 0x83 0x61: its trail byte is "a" but it is not "ア" (0x83 0x41).
        ReadCase{"TrailBytesAreNotLetters", "[S]\r\n\x83\x61=1\r\n", "S", "ア", kMissing},
        ReadCase{"CutToBufferSize", "[S]\r\nK=abcdef\r\n", "S", "K", "abc", 4},
        ReadCase{"CutNeverSplitsDoubleByte", "[S]\r\nK=a\x82\xa0\x82\xa2\r\n", "S", "K", "aあ", 5},
        ReadCase{"DefaultIsCutToo", "[S]\r\n", "S", "K", "<mi", 4},
        ReadCase{"MissingSection", "[T]\r\nK=1\r\n", "S", "K", kMissing},
        ReadCase{"EmptyFile", "", "S", "K", kMissing}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A path that names nothing and a path that names a folder both give the default.
// FindPrivateProfileString reports the same absence as std::nullopt rather than as a default.
TEST(ProfileRead, MissingFileOrFolderGivesDefault) {
  TempDir dir;
  EXPECT_EQ(GetPrivateProfileString("S", "K", "d", dir.file("none.ini")), "d");
  EXPECT_EQ(GetPrivateProfileString("S", "K", "d", dir.path()), "d");
  EXPECT_EQ(FindPrivateProfileString("S", "K", dir.file("none.ini")), std::nullopt);
}

struct WriteCase {
  const char* name;
  // std::nullopt means no file exists before the write, unlike "", which is an existing empty
  // file. The NewFile and EmptyFile cases expect the same bytes from both.
  std::optional<std::string> file;  // CP932 bytes before; nothing: no file
  std::string section;
  std::string key;
  std::string value;  // UTF-8
  std::string expected;
};

class ProfileWriteRules : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteRules, LeavesExactFile) {
  const WriteCase& c = GetParam();
  TempDir dir;
  // Only the path is made here, so a case without file bytes starts with no file at all.
  const std::string path = dir.file("t.ini");
  if (c.file) dir.Write("t.ini", *c.file);
  ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path));
  EXPECT_EQ(ReadAll(path), c.expected);
}

// The cases fix where a write lands. A new section goes at the end with no blank line before it,
// and an unended last line first gets CR LF. A new key goes right after the last key line of the
// first matching section, before any blank or comment lines that follow. If the section has no key
// line, it goes right after the header. An existing key's line becomes Name=value, keeping the
// file's spelling of the name but dropping the old blanks and quotes. New lines end in CR LF,
// other lines keep their own ends, and a character CP932 lacks becomes "?".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteRules,
    ::testing::Values(
        WriteCase{"NewFile", std::nullopt, "S", "K", "v", "[S]\r\nK=v\r\n"},
        WriteCase{"EmptyFile", "", "S", "K", "v", "[S]\r\nK=v\r\n"},
        WriteCase{"NewSectionAtEndWithoutBlankLine", "[A]\r\nX=1\r\n", "S", "K", "v",
                  "[A]\r\nX=1\r\n[S]\r\nK=v\r\n"},
        WriteCase{"LastLineWithoutEndGetsOne", "[A]\r\nX=1", "S", "K", "v",
                  "[A]\r\nX=1\r\n[S]\r\nK=v\r\n"},
        WriteCase{"NewKeyAfterLastKeyLine", "[S]\r\nA=1\r\n;note\r\nB=2\r\n\r\n;end\r\n[T]\r\n",
                  "S", "K", "v", "[S]\r\nA=1\r\n;note\r\nB=2\r\nK=v\r\n\r\n;end\r\n[T]\r\n"},
        WriteCase{"NewKeyInEmptySection", "[S]\r\n\r\n[T]\r\nA=1\r\n", "S", "K", "v",
                  "[S]\r\nK=v\r\n\r\n[T]\r\nA=1\r\n"},
        WriteCase{"NewKeyAfterUnendedLastLine", "[S]\r\nA=1", "S", "K", "v",
                  "[S]\r\nA=1\r\nK=v\r\n"},
        WriteCase{"ExistingKeyRewrittenInPlaceKeepingSpelling",
                  "; top\r\n[Option]\r\n  Chk_Opt = \"5\" \r\nOTHER=x\r\n", "OPTION", "CHK_OPT",
                  "1", "; top\r\n[Option]\r\nChk_Opt=1\r\nOTHER=x\r\n"},
        WriteCase{"OtherLinesKeepTheirEnds", "[S]\rA=1\nK=0\r\nB=2\r", "S", "K", "9",
                  "[S]\rA=1\nK=9\r\nB=2\r"},
        WriteCase{"OnlyFirstDuplicateKeyRewritten", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "3",
                  "[S]\r\nK=3\r\nK=2\r\n"},
        WriteCase{"FirstDuplicateSectionGetsNewKey", "[S]\r\nA=1\r\n[T]\r\n[S]\r\nB=2\r\n", "S",
                  "K", "v", "[S]\r\nA=1\r\nK=v\r\n[T]\r\n[S]\r\nB=2\r\n"},
        WriteCase{"KeyBeforeAnySectionUntouched", "K=0\r\n[S]\r\n", "S", "K", "1",
                  "K=0\r\n[S]\r\nK=1\r\n"},
        WriteCase{"CommentedKeyUntouched", "[S]\r\n;K=0\r\n", "S", "K", "1",
                  "[S]\r\nK=1\r\n;K=0\r\n"},
        WriteCase{"ValueWrittenExactly", "[S]\r\nK=0\r\n", "S", "K", "  \"a\" ; b\t",
                  "[S]\r\nK=  \"a\" ; b\t\r\n"},
        WriteCase{"EmptyValue", std::nullopt, "S", "K", "", "[S]\r\nK=\r\n"},
        // A line break would start lines of their own: the value keeps its first line.
        WriteCase{"ValueStopsAtLineBreak", std::nullopt, "S", "K", "a\r\n[X]\nY=1",
                  "[S]\r\nK=a\r\n"},
        WriteCase{"StoredAsCp932", std::nullopt, "比較", "ア", "ファ😀",
                  "[\x94\xe4\x8a\x72]\r\n\x83\x41=\x83\x74\x83\x40?\r\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The 1000-byte value and the Japanese one must come back unchanged. The second write names the
// section "s", and both reads use other letter case. So this also checks that names differing only
// in case reach the same section and key.
TEST(ProfileWrite, WrittenValueReadsBack) {
  TempDir dir;
  const std::string path = dir.file("t.ini");
  const std::string longValue(1000, 'x');
  ASSERT_TRUE(WritePrivateProfileString("S", "Long", longValue, path));
  ASSERT_TRUE(WritePrivateProfileString("s", "jp", "比較ファイル", path));
  EXPECT_EQ(GetPrivateProfileString("S", "LONG", "", path), longValue);
  EXPECT_EQ(GetPrivateProfileString("S", "JP", "", path), "比較ファイル");
}

TEST(ProfileWrite, ManyWritesGiveSameFileAsOneAtATime) {
  // The start mixes CR, LF and CR LF ends, has a comment before any section and leaves its last
  // line unended, so the batch has to reproduce each rule of a single write.
  const std::string start = ";c\r\n[B]\rK=0\r\n[A]\nX=1";
  const std::vector<ProfileWrite> writes = {
      {"A", "Y", "2"}, {"C", "Z", "3"}, {"b", "k", "4"}, {"A", "X", "5"}, {"C", "W", ""}};
  TempDir dir;
  const std::string batch = dir.Write("batch.ini", start);
  const std::string single = dir.Write("single.ini", start);
  ASSERT_TRUE(WritePrivateProfileStrings(writes, batch));
  for (const auto& w : writes)
    ASSERT_TRUE(WritePrivateProfileString(w.section, w.key, w.value, single));
  EXPECT_EQ(ReadAll(batch), ReadAll(single));
  // Worked through: "b"/"k" rewrites [B]'s K and keeps its spelling. In [A], Y=2 goes below X, and
  // X's unended line gets CR LF; X is then rewritten to 5. [C] is made once at the end, and W goes
  // after Z.
  EXPECT_EQ(ReadAll(batch), ";c\r\n[B]\rK=4\r\n[A]\nX=5\r\nY=2\r\n[C]\r\nZ=3\r\nW=\r\n");
}

TEST(ProfileWrite, NamesThatCannotBeStoredAreRefused) {
  TempDir dir;
  const std::string path = dir.Write("t.ini", "[S]\r\nK=0\r\n");
  for (const auto& [section, key] :
       std::vector<std::pair<std::string, std::string>>{{"", "K"},
                                                        {"S", ""},
                                                        {"  ", "K"},
                                                        {"S", "a=b"},
                                                        {"a]b", "K"},
                                                        {"S", "K\r\nX"},
                                                        {"S", ";K"}}) {
    // Each pair is a name the file's syntax cannot hold as given: an empty or blank section, an
    // empty key, '=' in a key, ']' in a section, a line break, or a key that would start a comment
    // line.
    EXPECT_FALSE(WritePrivateProfileString(section, key, "1", path)) << section << "/" << key;
  }
  // None of the refused writes changed the file.
  EXPECT_EQ(ReadAll(path), "[S]\r\nK=0\r\n");
  // The other writes of a batch are still made.
  EXPECT_FALSE(WritePrivateProfileStrings({{"S", "a=b", "1"}, {"S", "K", "2"}}, path));
  // The batch returns false because of its refused write, yet its valid write still changed K to
  // 2.
  EXPECT_EQ(ReadAll(path), "[S]\r\nK=2\r\n");
}

// The write replaces the file as a whole. Where the system has permission bits, the mode set here
// must survive. Afterwards the folder must hold only t.ini, so no temporary or backup file is left
// beside it.
TEST(ProfileWrite, ReplacesFileLeavingNothingElseBehind) {
  TempDir dir;
  const std::string path = dir.Write("t.ini", "[S]\r\nK=0\r\n");
  SetMode(path, 0640);
  ASSERT_TRUE(WritePrivateProfileString("S", "K", "1", path));
  if (HasPermissionBits()) {
    EXPECT_EQ(ModeOf(path), 0640u);
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"t.ini"});
}

// Paths are UTF-8 on every system: a folder name outside ASCII must not keep
// a file from being made or rewritten (on Windows, where the system's narrow
// functions would read the name in code page 932).
TEST(ProfileWrite, WritesInAFolderWithAJapaneseName) {
  TempDir dir;
  const std::string folder = dir.file("設定 フォルダ");
  ASSERT_TRUE(std::filesystem::create_directory(PathOf(folder)));
  const std::string path = folder + "/t.ini";
  ASSERT_TRUE(WritePrivateProfileString("S", "K", "0", path));  // made
  ASSERT_TRUE(WritePrivateProfileString("S", "K", "1", path));  // rewritten
  EXPECT_EQ(ReadAll(path), "[S]\r\nK=1\r\n");
  EXPECT_EQ(GetPrivateProfileString("S", "K", "", path), "1");
}

TEST(ProfileWrite, WritesThroughSymbolicLink) {
  TempDir dir;
  const std::string real = dir.Write("real.ini", "[S]\r\nK=0\r\n");
  const std::string link = dir.file("link.ini");
  if (const char* why = WhyNoSymlinks()) GTEST_SKIP() << why;
  ASSERT_TRUE(MakeSymlink(real, link));
  ASSERT_TRUE(WritePrivateProfileString("S", "K", "1", link));
  // The link must still be a link after the write, and the new value must be in the file it points
  // to. This shows the write went through the link instead of putting a plain file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadAll(real), "[S]\r\nK=1\r\n");
}

// Each path here has no place for a file: it lies under a regular file, under folders that do not
// exist, is empty, or is taken by a folder. Every write must fail, and the regular file keeps its
// one byte.
TEST(ProfileWrite, FailsWhereNoFileCanBe) {
  TempDir dir;
  const std::string plain = dir.Write("plain", "x");
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", plain + "/t.ini"));
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", dir.file("no/such/t.ini")));
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", ""));
  // A folder in the file's place stays a folder.
  std::filesystem::create_directory(dir.file("t.ini"));
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", dir.file("t.ini")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("t.ini")));
  EXPECT_EQ(ReadAll(plain), "x");
}

// Write permission is removed from the file itself. The write must fail and the old content must
// remain; the mode is restored before the check.
TEST(ProfileWrite, ReadOnlyFileKeepsOldFile) {
  if (const char* why = WhyNoReadOnlyFiles()) GTEST_SKIP() << why;
  TempDir dir;
  const std::string path = dir.Write("t.ini", "[S]\r\nK=0\r\n");
  SetMode(path, 0444);
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", path));
  SetMode(path, 0644);
  EXPECT_EQ(ReadAll(path), "[S]\r\nK=0\r\n");
}

// Here the file stays writable and only its folder is made read-only. The write must still fail
// and leave the old content in place.
TEST(ProfileWrite, ReadOnlyFolderKeepsOldFile) {
  if (const char* why = WhyNoPermissionBits()) GTEST_SKIP() << why;
  TempDir dir;
  const std::string path = dir.Write("t.ini", "[S]\r\nK=0\r\n");
  SetMode(dir.path(), 0555);
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", path));
  SetMode(dir.path(), 0755);
  EXPECT_EQ(ReadAll(path), "[S]\r\nK=0\r\n");
}

}  // namespace
