// Pairlet passed over where the desktop names it: the desktop's next choice
// for the type takes its place. (Windows names one program per type, so
// there it is only passed over: see editor_services_test.cpp.)
#include <gtest/gtest.h>

#include "platform/association.h"
#include "shell/editor_services.h"
#include "support/desktop_sandbox.h"
#include "support/temp_dir.h"

namespace {

TEST(Association, PairletAsTheDefaultGivesWayToTheRecommendedEditor) {
  const DesktopSandbox& sandbox = UseDesktopSandbox();
  TempDir dir;
  const std::string claimed = dir.Write("result.claimed", "x");

  EXPECT_EQ(FindEditorForFile(claimed), sandbox.editor);
  EXPECT_EQ(OpenWithAssociation(claimed), 0);
  EXPECT_EQ(WaitForFile(OpenedMarker(claimed)), "1\n" + claimed + "\n");
}

}  // namespace
