// The batch command and its standard streams: standard input as one of the
// files, and standard output or standard error that cannot be written.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

#include "batch_run.h"
#include "stream_run.h"
#include "support/system_fixtures.h"

namespace {

// "-" reads standard input, whether a pipe brings it or a file is
// redirected into it, and the reports name it "-"; what is neither a file
// nor a pipe is refused with a word on it.
TEST(BatchStandardInput, ReadsTheFileNamedDash) {
  TempDir dir;
  const std::string bytes = "same\r\nold\r\n";
  const std::string a = dir.Write("a.txt", bytes), b = dir.Write("b.txt", "same\r\nnew\r\n");
  const std::string settings = WritePlainSettings(dir);
  const std::string out = dir.file("out"), err = dir.file("err");
  const std::string refusal = "standard input is neither a file nor a pipe";
  const struct {
    const char* name;
    std::vector<std::string> files;
    StreamSetup streams;
    int status;
    std::string result;  // the start of the result, or the message
  } cases[] = {
      {"PipeAsA",
       {"-", b},
       {kFedPipe, out, err, bytes},
       1,
       "   1|same\t\t|            |\t\tsame\r\n"},
      {"PipeAsB",
       {b, "-"},
       {kFedPipe, out, err, bytes},
       1,
       "   1|same\t\t|            |\t\tsame\r\n"},
      {"RedirectedFile", {"-", a}, {a, out, err}, 0, "   1|same\t\t|            |\t\tsame\r\n"},
      {"EmptyPipe", {"-", a}, {kFedPipe, out, err, ""}, 1, "   1|\t\t|   Add -->  |\t\tsame\r\n"},
      {"NullDevice",
       {"-", a},
       {"/dev/null", out, err},
       2,
       "pairlet-batch: cannot read the comparison file '-': " + refusal + "\n"},
      {"Terminal",
       {a, "-"},
       {kTerminal, out, err},
       2,
       "pairlet-batch: cannot read the target file '-': " + refusal + "\n"},
  };
  const ScopedEnvironment english("LC_ALL", "C");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--settings", settings, "--output", "-"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const std::optional<StreamRun> run = RunWithStreams(args, c.streams);
    if (!run) GTEST_SKIP() << "no pseudo-terminal here";
    EXPECT_EQ(run->status, c.status) << ReadAll(err);
    if (c.status == 2) {
      EXPECT_EQ(ReadAll(err), c.result);
      EXPECT_EQ(ReadAll(out), "");
    } else {
      EXPECT_EQ(ReadAll(err), "");
      EXPECT_TRUE(ReadAll(out).starts_with(c.result)) << ReadAll(out);
    }
  }

  // The reports name standard input as the command line does.
  const std::optional<StreamRun> json =
      RunWithStreams({"--format", "json", "--output", "-", a, "-"}, {kFedPipe, out, err, bytes});
  ASSERT_TRUE(json);
  EXPECT_EQ(json->status, 0) << ReadAll(err);
  EXPECT_NE(ReadAll(out).find("\"path\": \"-\", \"name\": \"-\""), std::string::npos)
      << ReadAll(out);
}

// Every write to a standard stream is checked: one that fails (a full disk,
// here /dev/full) is told where it still can be, with the system's reason in
// the language of the messages, and the status is 2.
TEST(BatchStandardStreams, AWriteThatFailsIsTrouble) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "x\r\n"), b = dir.Write("b.txt", "y\r\n");
  const std::string lf = dir.Write("lf.txt", "x\ny\n");
  // A result of some megabytes, which fails long before its end.
  std::string lines;
  for (int i = 0; i < 100000; ++i) lines += "line " + std::to_string(i) + "\r\n";
  const std::string big = dir.Write("big.txt", lines);
  const std::string settings = WritePlainSettings(dir);
  const std::string out = dir.file("out"), err = dir.file("err"), full = "/dev/full";
  if (!std::filesystem::exists(full)) GTEST_SKIP() << "no /dev/full here";
  const struct {
    const char* name;
    const char* locale;
    std::vector<std::string> args;
    std::string outPath, errPath;
    std::string err;  // what standard error says, when it can say anything
  } cases[] = {
      {"SummaryToStandardOutput",
       "C",
       {"--summary", "--output", dir.file("r"), a, b},
       full,
       err,
       "pairlet-batch: cannot write the summary to standard output: No space left on device\n"},
      {"SummaryInJapanese",
       "ja_JP.UTF-8",
       {"--summary", "--output", dir.file("r"), a, b},
       full,
       err,
       "pairlet-batch: 要約を標準出力に書き込めません: デバイスに空き領域がありません\n"},
      {"LongResultToStandardOutput",
       "C",
       {"--output", "-", big, big},
       full,
       err,
       "pairlet-batch: cannot write the result to standard output: No space left on device\n"},
      {"ResultToStandardOutput",
       "C",
       {"--output", "-", a, b},
       full,
       err,
       "pairlet-batch: cannot write the result to standard output: No space left on device\n"},
      {"SummaryToStandardError", "C", {"--summary", "--output", "-", a, b}, out, full, ""},
      {"NoticeToStandardError", "C", {"--output", "-", lf, lf}, out, full, ""},
      {"Help",
       "C",
       {"--help"},
       full,
       err,
       "pairlet-batch: cannot write to standard output: No space left on device\n"},
      {"Version",
       "C",
       {"--version"},
       full,
       err,
       "pairlet-batch: cannot write to standard output: No space left on device\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvironment locale("LC_ALL", c.locale);
    std::vector<std::string> args = {"--settings", settings};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::filesystem::remove(err);
    const std::optional<StreamRun> run = RunWithStreams(args, {"/dev/null", c.outPath, c.errPath});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, 2);
    if (c.errPath == err) {
      EXPECT_EQ(ReadAll(err), c.err);
    }
  }
}

}  // namespace
