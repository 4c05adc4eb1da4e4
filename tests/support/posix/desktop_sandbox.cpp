#include "support/desktop_sandbox.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/system_fixtures.h"
#include "support/temp_dir.h"

namespace {

void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void WriteProgram(const std::string& path, const std::string& text) {
  WriteText(path, text);
  ::chmod(path.c_str(), 0755);
}

// The sandbox lives as long as the test process.
struct Sandbox {
  TempDir dir;
  DesktopSandbox paths;

  Sandbox() {
    const std::string root = dir.path();
    paths.root = root;
    paths.programs = root + "/bin";
    paths.editor = paths.programs + "/pairlet-test-editor";
    paths.terminalEditor = paths.programs + "/pairlet-test-terminal-editor";
    paths.knownTerminal = root + "/terminals/known";
    paths.systemTerminal = root + "/terminals/system";

    // The scripts name the one program they need by its full path, so that
    // they run with PATH set to the sandbox's folders alone.
    std::unique_ptr<gchar, decltype(&g_free)> found(g_find_program_in_path("mv"), &g_free);
    const std::string mv = found ? found.get() : "/bin/mv";

    // The marker is written under a name of its own process and renamed, so
    // a reader never sees half of it, even when two editors open one file.
    WriteProgram(paths.editor,
                 "#!/bin/sh\n"
                 "printf '%s\\n' \"$#\" \"$@\" > \"$1.opened.$$\"\n" +
                     mv + " \"$1.opened.$$\" \"$1.opened\"\n");
    // Run outside a terminal, a terminal program has nothing to show itself
    // in: the terminal editor then leaves no marker.
    WriteProgram(paths.terminalEditor,
                 "#!/bin/sh\n"
                 "[ -n \"$PAIRLET_TEST_TERMINAL\" ] || exit 1\n"
                 "printf '%s\\n' \"$#\" \"$@\" > \"$1.opened.$$\"\n" +
                     mv + " \"$1.opened.$$\" \"$1.opened\"\n");
    // A terminal notes its name beside the file it was given last, then runs
    // the command that follows -e in its window.
    for (const auto& [folder, name] : {std::pair{paths.knownTerminal, "xterm"},
                                       std::pair{paths.systemTerminal, "x-terminal-emulator"}})
      WriteProgram(folder + "/" + name,
                   std::string("#!/bin/sh\n"
                               "[ \"$1\" = -e ] || exit 64\n"
                               "shift\n"
                               "for last; do :; done\n"
                               "echo ") +
                       name + " > \"$last.terminal.$$\"\n" + mv +
                       " \"$last.terminal.$$\" \"$last.terminal\"\n"
                       "export PAIRLET_TEST_TERMINAL=" +
                       name + "\nexec \"$@\"\n");

    // A program named as Pairlet's window program, which must never be
    // picked; it does nothing.
    WriteProgram(paths.programs + "/pairlet", "#!/bin/sh\nexit 0\n");

    WriteText(root + "/data/mime/globs2",
              "50:text/plain:*.txt\n"
              "50:text/plain:*.ini\n"
              "50:text/html:*.html\n"
              "50:application/x-pairlet-ghost:*.ghost\n"
              "50:application/x-pairlet-none:*.none\n"
              "50:application/x-pairlet-only:*.pairletonly\n"
              "50:application/x-pairlet-claimed:*.claimed\n"
              "50:application/x-pairlet-terminal:*.termonly\n"
              "50:application/x-pairlet-terminal-first:*.termfirst\n");
    WriteText(root + "/data/applications/pairlet-test-editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Test Editor\n"
              "Exec=pairlet-test-editor %f\n"
              "MimeType=text/plain;text/html;application/x-pairlet-claimed;"
              "application/x-pairlet-terminal-first;\n");
    WriteText(root + "/data/applications/pairlet-test-editor-in-terminal.desktop",
              "[Desktop Entry]\nType=Application\nName=Test Editor in a terminal\n"
              "Exec=pairlet-test-editor --in-a-terminal %f\nTerminal=true\nNoDisplay=true\n");
    // The terminal editor's program under another name, as gvim may be vim's
    // program: one that shows a window of its own.
    std::filesystem::create_symlink(paths.terminalEditor,
                                    paths.programs + "/pairlet-test-window-editor");
    WriteText(root + "/data/applications/pairlet-test-window-editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Test Window Editor\n"
              "Exec=pairlet-test-window-editor %f\nNoDisplay=true\n");
    WriteText(root + "/data/applications/pairlet-test-terminal-editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Test Terminal Editor\n"
              "Exec=pairlet-test-terminal-editor %f\nTerminal=true\n"
              "MimeType=application/x-pairlet-terminal;application/x-pairlet-terminal-first;\n");
    WriteText(root + "/data/applications/org.example.Pairlet.desktop",
              "[Desktop Entry]\nType=Application\nName=Pairlet\nExec=pairlet %F\n"
              "MimeType=application/x-pairlet-claimed;\n");
    WriteText(root + "/data/applications/userapp-pairlet-T3ST.desktop",
              "[Desktop Entry]\nType=Application\nName=pairlet\nExec=" + root +
                  "/bin/pairlet %f\nNoDisplay=true\n"
                  "MimeType=application/x-pairlet-only;\n");
    WriteText(root + "/data/applications/pairlet-ghost.desktop",
              "[Desktop Entry]\nType=Application\nName=Ghost\n"
              "Exec=" +
                  root +
                  "/missing/pairlet-ghost %f\n"
                  "MimeType=application/x-pairlet-ghost;\n");
    // GIO finds the applications of a type through this cache, which
    // update-desktop-database makes on a real system. Pairlet comes first,
    // where it is listed, to show that it is passed over.
    WriteText(root + "/data/applications/mimeinfo.cache",
              "[MIME Cache]\n"
              "text/plain=pairlet-test-editor.desktop;\n"
              "text/html=pairlet-test-editor.desktop;\n"
              "application/x-pairlet-ghost=pairlet-ghost.desktop;\n"
              "application/x-pairlet-only=userapp-pairlet-T3ST.desktop;\n"
              "application/x-pairlet-claimed=org.example.Pairlet.desktop;"
              "pairlet-test-editor.desktop;\n"
              "application/x-pairlet-terminal=pairlet-test-terminal-editor.desktop;\n"
              "application/x-pairlet-terminal-first=pairlet-test-terminal-editor.desktop;"
              "pairlet-test-editor.desktop;\n");
    WriteText(root + "/config/mimeapps.list",
              "[Default Applications]\n"
              "text/plain=pairlet-test-editor.desktop\n"
              "text/html=pairlet-test-editor.desktop\n"
              "application/x-pairlet-ghost=pairlet-ghost.desktop\n"
              "application/x-pairlet-only=userapp-pairlet-T3ST.desktop\n"
              "application/x-pairlet-claimed=org.example.Pairlet.desktop\n"
              "application/x-pairlet-terminal=pairlet-test-terminal-editor.desktop\n"
              "application/x-pairlet-terminal-first=pairlet-test-terminal-editor.desktop\n");
    std::filesystem::create_directories(root + "/system");

    SetEnvironment("XDG_DATA_HOME", root + "/data");
    SetEnvironment("XDG_DATA_DIRS", root + "/system");
    SetEnvironment("XDG_CONFIG_HOME", root + "/config");
    SetEnvironment("XDG_CONFIG_DIRS", root + "/system");
    SetEnvironment("XDG_CURRENT_DESKTOP", std::nullopt);
    const char* path = std::getenv("PATH");
    SetEnvironment("PATH", paths.programs + ":" + (path ? path : "/usr/bin:/bin"));
    // GLib takes these folders once per process, at the first question: they
    // are asked for now, so that a test may point the XDG variables
    // elsewhere for the program's own folders and the desktop stays this one.
    g_get_user_config_dir();
    g_get_user_data_dir();
    g_get_system_config_dirs();
    g_get_system_data_dirs();
  }
};

}  // namespace

const DesktopSandbox& UseDesktopSandbox() {
  static const std::unique_ptr<Sandbox> sandbox = std::make_unique<Sandbox>();
  return sandbox->paths;
}
