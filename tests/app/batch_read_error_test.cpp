// The batch command run in the test's own process with readers that fail a
// read in the middle of a file: the file and the system's reason reach
// standard error, the exit status says trouble, and no result file (nor a
// temporary one) is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/batch_main.h"
#include "platform/locale_language.h"
#include "platform/system_reason.h"
#include "support/staged_input_files.h"
#include "support/temp_dir.h"

namespace {

TEST(BatchReadError, AReadFailingInTheMiddleOfAFileIsToldWithItsReason) {
  std::string lines;
  for (int i = 0; i < 3000; ++i) lines += "line " + std::to_string(i) + "\r\n";
  const bool japanese = JapaneseMessages();
  const std::string reason =
      SystemReason(ReadFaultCode(), japanese ? ReasonLanguage::Japanese : ReasonLanguage::English);
  for (int failing = 0; failing < 2; ++failing) {
    SCOPED_TRACE(failing);
    TempDir dir;
    const std::string files[2] = {dir.Write("a.txt", lines), dir.Write("b.txt", lines)};
    const std::string settings =
        dir.Write("plain.ini", "[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\n");
    const std::vector<std::string> before = Listing(dir.path());
    StagedReads staged;
    staged.pieceSize = 1024;
    staged.failPath = files[failing];
    staged.failAt = 3;

    testing::internal::CaptureStderr();
    const int status = BatchMain({"pairlet-batch", "--settings", settings, "--output",
                                  dir.file("result.txt"), files[0], files[1]},
                                 {StagedInputFiles(staged), {}});
    const std::string told = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 2);
    if (japanese) {
      EXPECT_NE(told.find(files[failing]), std::string::npos) << told;
      EXPECT_NE(told.find(reason), std::string::npos) << told;
    } else {
      EXPECT_EQ(told, "pairlet-batch: cannot read the " +
                          std::string(failing == 0 ? "comparison" : "target") + " file '" +
                          files[failing] + "': " + reason + "; no result file was written\n");
    }
    EXPECT_EQ(Listing(dir.path()), before);
  }
}

}  // namespace
