// A run over files as they are read against the run over the files loaded
// whole: the same header, the same rows in the same records, the same totals.
#include "run/stream_compare.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/best_match.h"
#include "core/compare_files.h"
#include "core/load_file.h"
#include "platform/file_io.h"
#include "report/report_choice.h"
#include "report/result_text.h"
#include "report/feed_rows.h"
#include "report/write_result_file.h"
#include "run/same_bytes.h"
#include "settings/setting_choices.h"
#include "support/staged_input_files.h"
#include "support/temp_dir.h"

namespace {

// Everything a report can learn from a run: the header and the records of
// the result file as its writer lays them out, each row's line numbers, and
// the totals.
class RecordingSink final : public RowSink {
 public:
  // Collects all a run tells the sink, so that two runs can be compared as one string. In order it
  // holds the header, a tag for the encoding of the lines, each row's record followed by its line
  // numbers, a mark for each gap, and the totals.
  std::string text;
  // Set only in End, so a run that stops or fails part-way leaves it false.
  bool ended = false;

  // Row lays out its records with the layout kept here, so Begin must come first. The tag line
  // means that two runs handing over lines in different encodings differ even when their headers
  // match.
  void Begin(const ReportStart& start) override {
    WriteReportHeader(text, start.A, start.B, start.settings);
    layout_ = MakeRowLayout(start.settings, start.A, start.B);
    text += start.utf8Lines ? "[utf8]\n" : "[cp932]\n";
  }
  // The record uses the number the run gives the row. The added "NumberA/NumberB" line compares
  // the line numbers whatever the record itself shows.
  void Row(std::uint64_t number, const ResultRow& row) override {
    AppendRowRecord(text, number, row, layout_);
    text += std::to_string(row.NumberA) + "/" + std::to_string(row.NumberB) + "\n";
  }
  // Only where a gap falls is recorded, not what it holds.
  void Gap(const RowGap&) override { text += "[gap]\n"; }
  void End(const ReportTotals& totals) override {
    ended = true;
    for (std::uint64_t n : totals.rowsByMark) text += std::to_string(n) + " ";
    text += "lines " + std::to_string(totals.linesA) + " " + std::to_string(totals.linesB) + "\n";
  }

 private:
  // Built in Begin from the settings and both files, then used by every Row.
  RowLayout layout_;
};

// Both files loaded whole, each in the encoding it takes beside the other,
// in one form, as the window's run loads them.
std::pair<FileRec, FileRec> LoadPair(const std::string& pathA, const std::string& pathB,
                                     const Settings& settings) {
  // The files live in the returned pair, and a and b are references into it, so the loads fill
  // what is returned.
  std::pair<FileRec, FileRec> files;
  FileRec& a = files.first;
  FileRec& b = files.second;
  a.FullPath = pathA;
  b.FullPath = pathB;
  // Each file's first detection is kept, because the second pass over either file needs both of
  // them.
  Detection foundA, foundB;
  // The && stops at the first failure, so a file whose facts cannot be taken is never read.
  EXPECT_TRUE(TakeFileFacts(a) && ReadTakenFile(a, settings, &foundA) == LoadStatus::Loaded);
  EXPECT_TRUE(TakeFileFacts(b) && ReadTakenFile(b, settings, &foundB) == LoadStatus::Loaded);
  // The second pass reads each file again in the light of the other's detection. Both first reads
  // must therefore finish before either of these calls.
  EXPECT_EQ(ReadBeside(a, foundA, foundB, settings), LoadStatus::Loaded);
  EXPECT_EQ(ReadBeside(b, foundB, foundA, settings), LoadStatus::Loaded);
  UseOneWorkingForm(a, b);
  return files;
}

// The compared result of one run: the sink's text and the count of lone line feeds that each
// file's lines held.
struct Outcome {
  std::string text;
  std::uint64_t loneLfsA = 0, loneLfsB = 0;
};

// The expected side: both files are loaded whole, all rows are computed, and then FeedRows hands
// them to the same kind of sink.
Outcome InMemory(const std::string& pathA, const std::string& pathB, const Settings& settings) {
  const auto [a, b] = LoadPair(pathA, pathB, settings);
  RecordingSink sink;
  // The settings pick the matcher, just as they do for the streaming run, so both sides align
  // lines the same way.
  const bool best = MatcherOf(settings) == MatcherChoice::Best;
  FeedRows(sink, a, b, best ? CompareFilesBest(a, b, settings) : CompareFiles(a, b, settings),
           settings);
  return {sink.text, a.LoneLfsInLines, b.LoneLfsInLines};
}

// a and b start with only their paths. CompareStreams fills them, which is why the lone line feed
// counts are read after the run.
Outcome Streamed(const std::string& pathA, const std::string& pathB, const Settings& settings) {
  FileRec a, b;
  a.FullPath = pathA;
  b.FullPath = pathB;
  RecordingSink sink;
  const StreamOutcome outcome = CompareStreams(a, b, settings, sink);
  EXPECT_FALSE(outcome.failure);
  // Without End the text would lack the totals and could never equal the in-memory text, so this
  // names the cause directly.
  EXPECT_TRUE(sink.ended);
  return {sink.text, a.LoneLfsInLines, b.LoneLfsInLines};
}

// Lines drawn from a few texts, so that lines repeat and the look-ahead finds
// them; with edits (lines dropped, inserted, changed) for the second file.
std::vector<std::string> MakeLines(std::uint32_t seed, int count,
                                   const std::vector<std::string>& words) {
  std::vector<std::string> lines;
  std::uint32_t x = seed;
  // One step of a linear congruential generator. The uint32_t arithmetic wraps modulo 2^32, and
  // the comma hands back bits 8 to 23, a value from 0 to 65535. The same seed always gives the
  // same lines.
  const auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8) & 0xFFFF; };
  for (int i = 0; i < count; ++i) {
    std::string line = words[next() % words.size()];
    // About one line in three gets a number from 0 to 39 added, so a repeated word does not always
    // give the same line.
    if (next() % 3 == 0) line += " " + std::to_string(next() % 40);
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Edited(std::vector<std::string> lines, std::uint32_t seed) {
  std::uint32_t x = seed;
  const auto next = [&x] { return x = x * 1664525u + 1013904223u, (x >> 8) & 0xFFFF; };
  // lines.size() is read again on each pass, so the erasures and insertions below change how far
  // the loop runs.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Each line takes one draw. Codes 0, 1 and 2, about one draw in ten each, drop a line, insert
    // one or change one; the other seven leave the line alone.
    switch (next() % 10) {
      case 0:
        // The line after the dropped one slides into place i, and ++i then passes over it without
        // a draw.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      case 1:
        // The original line moves to i + 1 and gets its own draw on the next pass.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), "new " + std::to_string(i));
        break;
      case 2:
        lines[i] += "!";
        break;
      default:
        break;
    }
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// UTF-8 text (of characters below U+10000) as UTF-16LE with its mark.
std::string Utf16Le(const std::string& utf8) {
  std::string out = "\xff\xfe";
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c;
    // Utf8SequenceAt hands back in n the number of bytes the character took, and the character
    // itself in c. Each character is written low byte first after the FF FE mark.
    const std::size_t n = Utf8SequenceAt(utf8, i, c);
    i += n;
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

struct Pair {
  std::string name, a, b;
};

std::vector<Pair> Pairs() {
  const std::vector<std::string> sjisWords = {"\x82\xa0\x82\xa2",
                                              "\x93\xfa\x96\x7b\x8c\xea \x82\xcc\x8d\x73",
                                              "abc",
                                              "",
                                              "\t\x81\x40x  y",
                                              "\xed\x40 \xfa\x5c",
                                              "\x80\xff",
                                              "}"};
  const std::vector<std::string> utf8Words = {"\xe3\x81\x82\xe3\x81\x84",
                                              "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",
                                              "abc",
                                              "",
                                              "\t\xe3\x80\x80x  y",
                                              "\xe3\x80\x9c \xe2\x80\x94",
                                              "}",
                                              "\xef\xbd\x9e"};
  // The fixed seeds make every run of the test see the same files. The second file is the first
  // with edits, so most lines still match.
  const auto a = MakeLines(7, 400, sjisWords);
  const auto b = Edited(a, 11);
  const auto ascii = MakeLines(5, 300, {"abc", "int x;", "", "}", "return 0;"});
  const auto a8 = MakeLines(9, 400, utf8Words);
  const auto b8 = Edited(a8, 13);
  // Lines of 150000 bytes. Some differ from others only in a trailing "y", and the second file
  // repeats some of them.
  const std::string longLine(150000, 'x');
  std::vector<std::string> longA = {"head", longLine, longLine + "y", "mid", longLine, "tail"};
  std::vector<std::string> longB = {"head",   longLine + "y", "mid", "new",
                                    longLine, longLine,       "tail"};
  // Between them the pairs cover: mixed encodings, a missing last line end, lone CR or LF endings,
  // an empty file, a file of empty lines, and a file twice as long as the other.
  return {
      {"cp932", Join(a, "\r\n"), Join(b, "\r\n")},
      {"cp932 without end", Join(a, "\r\n") + "last", Join(b, "\r") + "\x82"},
      {"utf8", Join(a8, "\r\n"), "\xef\xbb\xbf" + Join(b8, "\r\n")},
      {"cp932 and utf8", Join(a, "\r\n"), Join(b8, "\r\n")},
      {"utf16 and utf8", Utf16Le(Join(a8, "\r\n")), Join(b8, "\n")},
      {"lf files", Join(a, "\n"), Join(b, "\n")},
      {"long lines", Join(longA, "\r\n"), Join(longB, "\r\n")},
      {"empty and lines", "", Join(b, "\r\n")},
      {"lines and empty lines", Join(a, "\r\n"), "\r\n\r\n\r\n"},
      {"a longer", Join(a, "\r\n") + Join(a, "\r\n"), Join(b, "\r\n")},
      // Half-width katakana that read as EUC-JP kanji nearly as well: read
      // as the CP932 file beside them is.
      {"near tie and cp932", "x\r\n\xb6\xc0\xb6\xc5\r\n" + Join(ascii, "\r\n"),
       "\xb6\xc0\xb6\xc5\r\n" + Join(b, "\r\n")},
  };
}

// By the table in the settings choices test, FILE_WIN 1 heads the result with the file facts and
// opens no window. The compared header therefore holds them too.
Settings Plain() {
  Settings s = DefaultSettings("/nowhere");
  s.FILE_WIN = 1;
  return s;
}

// A fixed range from line `start` to line `end` (0: the last).
Settings Range(double start, double end) {
  // CHK_OPT 0 turns off the whole-files switch, so the range in CHK_LIN and CHK_LIN_E is used.
  Settings s = Plain();
  s.CHK_OPT = 0;
  s.CHK_LIN = start;
  s.CHK_LIN_E = end;
  return s;
}

std::vector<Settings> Cases() {
  // Cases 0 to 5 compare whole files: 0 with plain settings, 1 and 2 at two CHK_BUF values, 3 to 5
  // with the other settings below.
  std::vector<Settings> cases(6, Plain());
  cases[1].CHK_BUF = 1;
  cases[2].CHK_BUF = 99;
  cases[2].COL_OPT = cases[2].LINE_NUM = 1;
  // Empty lines dropped, tabs as blanks (TAB_CODE 1) and blanks removed (SPC_CHK 2), as the
  // choices test reads these codes.
  cases[3].RET_CODE = cases[3].TAB_CODE = 1;
  cases[3].SPC_CHK = 2;
  // A lone LF ends a line, and the result is written in UTF-8 (OUT_CODE 2).
  cases[4].IN_EOL = 1;
  cases[4].OUT_CODE = 2;
  // Tabs shown as the text in TAB_CHAR, with runs of blanks collapsed (SPC_CHK 1).
  cases[5].TAB_CODE = 2;
  cases[5].TAB_CHAR = "\xe2\x86\x92";
  cases[5].SPC_CHK = 1;
  // Fixed ranges: inside both files, running past the last line, from a
  // fraction, from 0, starting past the end, backwards.
  for (const auto& [start, end] : std::vector<std::pair<double, double>>{
           {20, 120}, {300, 5000}, {2.5, 0}, {0, 40}, {100000, 0}, {50, 10}})
    cases.push_back(Range(start, end));
  // Cases 6 to 11 are the ranges in the order listed, so case 8 is the range from 2.5 to the end
  // and case 9 is the range from 0 to 40.
  cases[8].CHK_BUF = 3;
  cases[9].RET_CODE = 1;
  // The best alignment, over whole files and ranges.
  for (const std::size_t i : {0u, 3u, 4u, 6u, 7u, 9u, 10u}) {
    Settings best = cases[i];
    SetMatcher(best, MatcherChoice::Best);
    cases.push_back(best);
  }
  return cases;
}

TEST(CompareStreams, GivesTheRowsOfTheRunInMemory) {
  TempDir dir;
  for (const Pair& pair : Pairs()) {
    const std::string a = dir.Write("a.txt", pair.a);
    const std::string b = dir.Write("b.txt", pair.b);
    int n = 0;
    for (const Settings& settings : Cases()) {
      SCOPED_TRACE(pair.name + ", settings case " + std::to_string(n++));
      const Outcome expected = InMemory(a, b, settings);
      const Outcome streamed = Streamed(a, b, settings);
      EXPECT_EQ(streamed.text, expected.text);
      EXPECT_EQ(streamed.loneLfsA, expected.loneLfsA);
      EXPECT_EQ(streamed.loneLfsB, expected.loneLfsB);
      // And with the files the other way round.
      EXPECT_EQ(Streamed(b, a, settings).text, InMemory(b, a, settings).text);
    }
  }
}

// The bytes of every report, through the writers themselves: the run in
// memory writes them from its rows, the streaming run as the rows come.
TEST(CompareStreams, WritesEveryReportAsTheRunInMemoryDoes) {
  TempDir dir;
  const std::vector<Pair> pairs = Pairs();
  // Five choices: each is a format together with an optional number.
  const std::vector<ReportChoice> choices = {{ReportFormat::Text, std::nullopt},
                                             {ReportFormat::Text, 2u},
                                             {ReportFormat::Html, 1u},
                                             {ReportFormat::Json, std::nullopt},
                                             {ReportFormat::Json, 0u}};
  // The pairs at index 0, 3 and 6: CP932 on both sides, CP932 against UTF-8, and the long lines.
  for (const Pair& pair : {pairs[0], pairs[3], pairs[6]}) {
    const std::string a = dir.Write("a.txt", pair.a);
    const std::string b = dir.Write("b.txt", pair.b);
    for (const ReportChoice& choice : choices) {
      // Case 0 compares whole files. Case 7 is the range from 300 to 5000, which runs past the
      // last line. Both use the look-ahead matcher, which is why CompareFiles below gives the
      // expected rows.
      for (Settings settings : {Cases()[0], Cases()[7]}) {
        SCOPED_TRACE(pair.name + ", form " + std::to_string(static_cast<int>(choice.format)));
        const auto loaded = LoadPair(a, b, settings);
        const FileRec& inA = loaded.first;
        const FileRec& inB = loaded.second;
        const ResultList rows = CompareFiles(inA, inB, settings);
        ASSERT_TRUE(ReplaceFile(
            dir.file("memory.out"),
            [&](int fd) {
              return WriteResultStream(fd, inA, inB, rows, settings, choice, SameBytes(inA, inB));
            },
            SyncPolicy::NoSync));

        FileRec streamA, streamB;
        streamA.FullPath = a;
        streamB.FullPath = b;
        ASSERT_TRUE(ReplaceFile(
            dir.file("stream.out"),
            [&](int fd) {
              BufferedOutput out(fd);
              ChosenReport report(choice, out);
              // ok is taken before Flush, so the output is flushed even after a failed run.
              // Success needs both the run and the flush.
              const bool ok = !CompareStreams(streamA, streamB, settings, report.Sink()).failure;
              return out.Flush() && ok;
            },
            SyncPolicy::NoSync));
        const std::string expected = ReadAll(dir.file("memory.out"));
        // Stops two empty outputs from passing as equal.
        EXPECT_FALSE(expected.empty());
        // EXPECT_TRUE, unlike EXPECT_EQ, does not print both whole reports when they differ.
        EXPECT_TRUE(ReadAll(dir.file("stream.out")) == expected);
      }
    }
  }
}

// A read that fails in the middle of either file ends the run with that
// file and the system's reason; a stop asked for between two reads ends it
// within a read or two of each file. Neither reaches the sink's End.
TEST(CompareStreams, AFailedReadOrAStopEndsTheRunInTheMiddleOfAFile) {
  TempDir dir;
  std::string lines;
  // The lines take 8, 9, 10 or 11 bytes by the width of the number, 53890 bytes in all. At 1024
  // bytes a piece, each file needs about 53 reads, so the failing read falls well inside the file.
  for (int i = 0; i < 5000; ++i) lines += "line " + std::to_string(i) + "\r\n";
  const std::string paths[2] = {dir.Write("a.txt", lines), dir.Write("b.txt", lines)};
  for (int failing = 0; failing < 2; ++failing) {
    FileRec a, b;
    a.FullPath = paths[0];
    b.FullPath = paths[1];
    RecordingSink sink;
    StagedReads staged;
    staged.pieceSize = 1024;
    staged.failPath = paths[failing];
    staged.failAt = 5;
    const StreamOutcome outcome =
        CompareStreams(a, b, DefaultSettings("/nowhere"), sink, {StagedInputFiles(staged), {}});
    EXPECT_EQ(outcome.failure, StreamFailure::ReadFailed);
    EXPECT_EQ(outcome.failedFile, failing);
    EXPECT_FALSE(outcome.fileChanged);
    // The error code the run hands back is the one the failed staged read gave.
    EXPECT_EQ(outcome.systemError, ReadFaultCode());
    EXPECT_FALSE(sink.ended);
  }

  std::atomic<bool> stop{false};
  std::atomic<int> readsAfter{0};
  FileRec a, b;
  a.FullPath = paths[0];
  b.FullPath = paths[1];
  RecordingSink sink;
  StagedReads staged;
  staged.pieceSize = 1024;
  // Called before each read with its path and number. Once stop is set, every read that starts
  // after it is counted; the read that set it is not.
  staged.beforeRead = [&](const std::string&, int read) {
    if (stop) ++readsAfter;
    if (read == 4) stop = true;
  };
  const StreamOutcome outcome = CompareStreams(a, b, DefaultSettings("/nowhere"), sink,
                                               {StagedInputFiles(staged), [&] { return stop.load(); }});
  EXPECT_EQ(outcome.failure, StreamFailure::Stopped);
  // The run checks for a stop between reads, so at most one more read of each file may begin.
  EXPECT_LE(readsAfter.load(), 2);
  EXPECT_FALSE(sink.ended);
}

TEST(CompareStreams, TellsWhichFileCouldNotBeRead) {
  TempDir dir;
  const std::string good = dir.Write("good.txt", "a\r\n");
  for (int missing = 0; missing < 2; ++missing) {
    FileRec a, b;
    // Either file in turn is missing, so failedFile must name that side, 0 or 1.
    a.FullPath = missing == 0 ? dir.file("none.txt") : good;
    b.FullPath = missing == 1 ? dir.file("none.txt") : good;
    RecordingSink sink;
    const StreamOutcome outcome = CompareStreams(a, b, DefaultSettings("/nowhere"), sink);
    EXPECT_EQ(outcome.failure, StreamFailure::ReadFailed);
    EXPECT_EQ(outcome.failedFile, missing);
    EXPECT_FALSE(sink.ended);
  }
}

}  // namespace
