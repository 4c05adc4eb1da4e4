// Programs that run in a terminal (a desktop entry with Terminal=true, as
// vim's): the result file reaches them in a terminal window, or the caller
// hears that nothing could show it. PATH holds the sandbox's folders alone,
// so that no terminal of the machine's takes part.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/association.h"
#include "shell/editor_services.h"
#include "support/desktop_sandbox.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

enum class Terminal {
  Known,   // one GIO looks for by name
  System,  // only Debian's x-terminal-emulator
  None,
};

const char* NameOf(Terminal terminal) {
  switch (terminal) {
    case Terminal::Known:
      return "xterm";
    case Terminal::System:
      return "x-terminal-emulator";
    case Terminal::None:
      break;
  }
  return "no terminal";
}

std::string PathWith(const DesktopSandbox& sandbox, Terminal terminal) {
  switch (terminal) {
    case Terminal::Known:
      return sandbox.programs + ":" + sandbox.knownTerminal;
    case Terminal::System:
      return sandbox.programs + ":" + sandbox.systemTerminal;
    case Terminal::None:
      break;
  }
  return sandbox.programs;
}

// What the stand-in terminal noted for file: its name, or "" when the file
// was shown without one.
std::string TerminalUsed(const std::string& file) {
  const std::string noted = ReadAll(TerminalMarker(file));
  return noted.empty() ? std::string() : noted.substr(0, noted.find('\n'));
}

class EditorTerminalTest : public testing::Test {
 protected:
  const DesktopSandbox& sandbox = UseDesktopSandbox();
  TempDir dir;
};

TEST_F(EditorTerminalTest, OpenWithAssociationStartsATerminalApplicationInATerminal) {
  const struct {
    const char* name;
    Terminal terminal;
    std::int16_t status;
    const char* shownIn;  // "" when the file reaches a program without a terminal
  } cases[] = {
      {"result.termonly", Terminal::Known, 0, "xterm"},
      {"result.termonly", Terminal::System, 0, "x-terminal-emulator"},
      // Nothing can show it: the association lacks the terminal it needs.
      {"result.termonly", Terminal::None, 6, nullptr},
      {"result.termfirst", Terminal::Known, 0, "xterm"},
      {"result.termfirst", Terminal::System, 0, "x-terminal-emulator"},
      // The terminal application is passed over for the next one.
      {"result.termfirst", Terminal::None, 0, ""},
      // An application with a window of its own never gets a terminal.
      {"result.txt", Terminal::Known, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with " + NameOf(c.terminal));
    const ScopedEnvironment path("PATH", PathWith(sandbox, c.terminal));
    const TempDir folder;
    const std::string file = folder.Write(c.name, "x");
    EXPECT_EQ(OpenWithAssociation(file), c.status);
    if (!c.shownIn) continue;
    EXPECT_EQ(WaitForFile(OpenedMarker(file)), "1\n" + file + "\n");
    EXPECT_EQ(TerminalUsed(file), c.shownIn);
  }
}

// The terminal editor's file is also a program of another name that shows a
// window of its own (as gvim beside vim): that entry does not count for it.
TEST_F(EditorTerminalTest, StartEditorStartsATerminalProgramInATerminal) {
  // The same program by a path through a link, as /bin/vim is /usr/bin/vim.
  const std::string linked = dir.file("pairlet-test-terminal-editor");
  ASSERT_TRUE(MakeSymlink(sandbox.terminalEditor, linked));
  const struct {
    std::string program;
    Terminal terminal;
    bool started;
    const char* shownIn;
  } cases[] = {
      {sandbox.terminalEditor, Terminal::Known, true, "xterm"},
      {sandbox.terminalEditor, Terminal::System, true, "x-terminal-emulator"},
      {sandbox.terminalEditor, Terminal::None, false, nullptr},
      {linked, Terminal::Known, true, "xterm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program + " with " + NameOf(c.terminal));
    const ScopedEnvironment path("PATH", PathWith(sandbox, c.terminal));
    const TempDir folder;
    // Blanks and a percent sign: the path stays one argument, as it is.
    const std::string out = folder.Write("result 100% $(done).txt", "x");
    EXPECT_EQ(StartEditor(c.program, out), c.started);
    if (!c.shownIn) continue;
    EXPECT_EQ(WaitForFile(OpenedMarker(out)), "1\n" + out + "\n");
    EXPECT_EQ(TerminalUsed(out), c.shownIn);
  }
}

// The editor has an entry that runs it in a terminal too, but one of its own
// says that it shows a window: it starts as it is.
TEST_F(EditorTerminalTest, StartEditorStartsAProgramWithAWindowOfItsOwnDirectly) {
  const ScopedEnvironment path("PATH", PathWith(sandbox, Terminal::Known));
  const std::string out = dir.Write("result.txt", "x");
  EXPECT_TRUE(StartEditor(sandbox.editor, out));
  EXPECT_EQ(WaitForFile(OpenedMarker(out)), "1\n" + out + "\n");
  EXPECT_EQ(TerminalUsed(out), "");
}

// The lookup gives the desktop's choice as it is, terminal or not: starting
// it is where the terminal comes in.
TEST_F(EditorTerminalTest, FindEditorForFileGivesATerminalProgram) {
  const ScopedEnvironment path("PATH", PathWith(sandbox, Terminal::None));
  EXPECT_EQ(FindEditorForFile(dir.Write("result.termonly", "x")), sandbox.terminalEditor);
  EXPECT_EQ(FindEditorForFile(dir.Write("result.termfirst", "x")), sandbox.terminalEditor);
}

}  // namespace
