// The batch command under a limit of its address space: files larger than
// the limit are compared all the same, and a limit that leaves no room for
// the lines the matcher must look at is told as what it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "batch_run.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

constexpr const char kPrlimit[] = "/usr/bin/prlimit";
// Enough for the program, its libraries and its threads, and well below the
// size of the files compared below.
constexpr long long kLimit = 96ll << 20;

const char* WhyNoLimit() {
  if (kSanitized) return "a sanitizer's shadow memory does not fit an address-space limit";
  if (!std::filesystem::exists(kPrlimit)) return "no prlimit";
  return nullptr;
}

BatchRun RunLimited(const std::vector<std::string>& args, const TempDir& dir) {
  std::vector<std::string> all = {"--as=" + std::to_string(kLimit), "--", PAIRLET_BATCH};
  all.insert(all.end(), args.begin(), args.end());
  return RunBatch(all, dir, kPrlimit);
}

// A file of `lines` lines of about 100 bytes; every `every`th line differs
// from the one with another `every`.
std::string WriteLines(const TempDir& dir, const std::string& name, int lines, int every) {
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * 104);
  const std::string filler(88, 'x');
  for (int i = 0; i < lines; ++i) {
    text += std::to_string(i % 5000) + filler;
    if (i % every == 0) text += '!';
    text += "\r\n";
  }
  return dir.Write(name, text);
}

TEST(BatchMemory, ComparesFilesLargerThanItsMemory) {
  if (const char* why = WhyNoLimit()) GTEST_SKIP() << why;
  TempDir dir;
  // Two files of 60 MB each, together above the limit.
  const std::string a = WriteLines(dir, "a.txt", 600000, 997);
  const std::string b = WriteLines(dir, "b.txt", 600000, 991);
  ASSERT_GT(std::filesystem::file_size(PathOf(a)) * 2, static_cast<std::uintmax_t>(kLimit));
  const std::string settings = WritePlainSettings(dir);
  const BatchRun limited =
      RunLimited({"--settings", settings, "--output", dir.file("limited.txt"), a, b}, dir);
  EXPECT_EQ(limited.status, 1) << limited.err;
  const BatchRun free =
      RunBatch({"--settings", settings, "--output", dir.file("free.txt"), a, b}, dir);
  ASSERT_EQ(free.status, 1) << free.err;
  EXPECT_TRUE(ReadAll(dir.file("limited.txt")) == ReadAll(dir.file("free.txt")));
}

TEST(BatchMemory, NoRoomForTheLookAheadIsOutOfMemory) {
  if (const char* why = WhyNoLimit()) GTEST_SKIP() << why;
  TempDir dir;
  // Lines of 24 MB: the four the matcher compares first do not fit.
  const std::string line(24 << 20, 'y');
  const std::string a = dir.Write("a.txt", line + "a\r\n" + line + "b\r\n");
  const std::string b = dir.Write("b.txt", line + "c\r\n" + line + "d\r\n");
  const std::string out = dir.file("out.txt");
  const std::string settings = WritePlainSettings(dir);
  for (const std::string& target : {out, std::string("-")}) {
    SCOPED_TRACE(target);
    const BatchRun run = RunLimited({"--settings", settings, "--output", target, a, b}, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.find("out of memory") != std::string::npos ||
                run.err.find("メモリが足りない") != std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("存在しません"), std::string::npos) << run.err;
  }
  // No result, and no temporary file left in its place.
  EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"a.txt", "b.txt", "plain.ini"}));
}

}  // namespace
