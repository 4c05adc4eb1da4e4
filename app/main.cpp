// pairlet: the window program.
#include <QApplication>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_places_help.h"
#include "platform/display.h"
#include "platform/locale_language.h"
#include "platform/terminal.h"
#include "run/startup.h"
#include "ui/main/view_program.h"
#include "ui/main/window_program.h"

namespace {

// Returned for a bad command line and for --view without a display.
constexpr int kExitUsage = 2;

// Printed after every command-line error message, in English, by both parsers.
constexpr const char kUsage[] =
    "Usage: pairlet [-L NAME [-L NAME]] [FILE_A [FILE_B]]\n"
    "  or:  pairlet --view [OPTION]... FILE_A FILE_B\n";

constexpr const char kHelp[] =
    "Opens the Pairlet window, which compares two text files line by line and\n"
    "writes a side-by-side result file. FILE_A (the comparison file) and FILE_B\n"
    "(the target file) are put into the window's two path boxes and loaded, as if\n"
    "typed there. Put \"--\" before file names that begin with \"-\". Two\n"
    "folders open the folder comparison window on them instead.\n"
    "\n"
    "With --view, FILE_A and FILE_B are compared at once with the settings in\n"
    "force and shown in the viewer alone; no result file is written, and the\n"
    "program ends when the viewer is closed (status 0; 2 on trouble). This is\n"
    "how git difftool uses it:\n"
    "  git config --global difftool.pairlet.cmd \\\n"
    "    'pairlet --view -L \"$MERGED (before)\" -L \"$MERGED (after)\" \"$LOCAL\" \"$REMOTE\"'\n"
    "  git config --global diff.tool pairlet\n"
    "With two folders (git difftool --dir-diff), --view shows the folder\n"
    "comparison window alone, and ends when it is closed.\n"
    "\n"
    "Options:\n"
    "  --view     compare FILE_A and FILE_B and show only the viewer\n"
    "  -L, --label NAME\n"
    "             name the file NAME in the viewer and the result file, in\n"
    "             place of its name and path; the first for FILE_A, the second\n"
    "             for FILE_B\n"
    "  --settings FILE, --input-encoding ENCODING, --input-line-ends cr|any,\n"
    "  --matcher lookahead|best\n"
    "             with --view, as for pairlet-batch\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n";

// Only --help uses the Japanese texts, when JapaneseMessages says so; error messages always use
// kUsage.
constexpr const char kUsageJa[] =
    "使い方: pairlet [-L 名前 [-L 名前]] [ファイルA [ファイルB]]\n"
    "   または: pairlet --view [オプション]... ファイルA ファイルB\n";

constexpr const char kHelpJa[] =
    "Pairlet のウインドウを開きます。二つのテキストファイルを行ごとに比較し、\n"
    "左右に並べた結果ファイルを書き出します。ファイルA (比較ファイル) とファイルB\n"
    "(対象ファイル) は、入力したときと同じようにウインドウの二つのパス欄に入れて\n"
    "読み込みます。\"-\" で始まるファイル名の前には \"--\" を置いてください。\n"
    "二つのフォルダを指定すると、代わりにフォルダ比較のウインドウで比較します。\n"
    "\n"
    "--view を付けると、ファイルA とファイルB を今の設定ですぐに比較し、比較結果\n"
    "のウインドウだけを表示します。結果ファイルは書き出さず、そのウインドウを閉じ\n"
    "ると終了します (終了コード 0、問題が起きたときは 2)。git difftool では次のよう\n"
    "に使います:\n"
    "  git config --global difftool.pairlet.cmd \\\n"
    "    'pairlet --view -L \"$MERGED (before)\" -L \"$MERGED (after)\" \"$LOCAL\" \"$REMOTE\"'\n"
    "  git config --global diff.tool pairlet\n"
    "二つのフォルダ (git difftool --dir-diff) では、--view はフォルダ比較のウインドウ\n"
    "だけを表示し、それを閉じると終了します。\n"
    "\n"
    "オプション:\n"
    "  --view     ファイルA とファイルB を比較して比較結果のウインドウだけを表示します\n"
    "  -L, --label 名前\n"
    "             比較結果のウインドウと結果ファイルで、ファイル名とパスの代わりに\n"
    "             この名前を出します。一つ目がファイルA、二つ目がファイルB のもの\n"
    "             です\n"
    "  --settings ファイル, --input-encoding 文字コード, --input-line-ends cr|any,\n"
    "  --matcher lookahead|best\n"
    "             --view で、pairlet-batch と同じです\n"
    "  --help     この説明を表示して終了します\n"
    "  --version  バージョンを表示して終了します\n"
    "\n";

// --help and --version are answered before Qt starts, so that they work
// without a display. Returns the exit status when the program is done.
std::optional<int> AnswerInformationOptions(int argc, char** argv) {
  // Scanning stops at "--", so a file named --help after it is not taken as the option; the first
  // of --help, -h or --version that appears decides.
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      const bool japanese = JapaneseMessages();
      // The usage, help and places help all come in the one chosen language.
      WriteToStandardOutput(
          japanese ? std::string(kUsageJa) + kHelpJa + PlacesHelp(HelpOf::WindowProgram, true)
                   : std::string(kUsage) + kHelp + PlacesHelp(HelpOf::WindowProgram, false));
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      // PAIRLET_VERSION is joined to the literals at compile time, so it must be a string literal.
      WriteToStandardOutput("pairlet " PAIRLET_VERSION "\n");
      return 0;
    }
  }
  return std::nullopt;
}

// The files named on the command line, once Qt has taken its own options
// away; nothing, after the usage message on standard error, when there are
// more than two or an option is unknown.
struct CommandLine {
  QStringList files, labels;
};
std::optional<CommandLine> CommandLineFiles(const QStringList& arguments) {
  QStringList files, labels;
  bool optionsEnded = false;
  QString error;
  // arguments[0] is the program, so scanning starts at 1, and it stops at the first error.
  for (qsizetype i = 1; i < arguments.size() && error.isEmpty(); ++i) {
    const QString& arg = arguments[i];
    // After "--" every argument is a file, even "-L" or "--".
    if (!optionsEnded && arg == "--")
      optionsEnded = true;
    else if (!optionsEnded && arg.startsWith("--label="))
      labels << arg.mid(8);
    else if (!optionsEnded && (arg == "-L" || arg == "--label") && i + 1 < arguments.size())
      labels << arguments[++i];
    else if (!optionsEnded && (arg == "-L" || arg == "--label"))
      error = "option " + arg + " needs a value";
    else if (!optionsEnded && arg.startsWith('-') && arg != "-")
      error = "unknown option " + arg;
    else
      files << arg;
  }
  // The counts are checked only after the whole scan, and only when no other error came first.
  if (error.isEmpty() && files.size() > 2) error = "too many files";
  if (error.isEmpty() && labels.size() > 2) error = "--label is given at most twice";
  if (error.isEmpty()) return CommandLine{files, labels};
  WriteToStandardError("pairlet: " + error.toStdString() + "\n" + kUsage +
                       "Try 'pairlet --help' for more.\n");
  return std::nullopt;
}

// Whether the command line asks for the viewer alone.
bool AsksToView(int argc, char** argv) {
  // A --view after "--" is a file name, and the window program is started instead.
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    if (std::strcmp(argv[i], "--view") == 0) return true;
  return false;
}

// The command line of --view, read before Qt starts; nothing after the
// usage message on standard error.
std::optional<ViewRequest> ReadViewRequest(int argc, char** argv) {
  ViewRequest request;
  std::vector<std::string> files;
  std::string error;
  bool optionsEnded = false;
  for (int i = 1; i < argc && error.empty(); ++i) {
    const std::string arg = argv[i];
    // Takes "name=value" or the next argument; taking the next one advances i, so the loop does
    // not read the value again. With neither, e.g. "--settings" as the last argument, it sets
    // "option --settings needs a value".
    const auto value = [&](const std::string& name) -> std::optional<std::string> {
      if (arg.starts_with(name + "=")) return arg.substr(name.size() + 1);
      if (arg == name && i + 1 < argc) return std::string(argv[++i]);
      error = "option " + arg + " needs a value";
      return std::nullopt;
    };
    // optionsEnded is tested first, so after "--" even "--" and "--view" are files.
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--view") {
    } else if (arg == "-L" || arg == "--label" || arg.starts_with("--label=")) {
      if (const auto label = value(arg == "-L" ? "-L" : "--label")) {
        // A third label sets the error; the loop ends at its next check and the request is not
        // returned.
        if (request.labels.size() == 2) error = "--label is given at most twice";
        request.labels.push_back(*label);
      }
    } else if (arg == "--settings" || arg.starts_with("--settings=")) {
      // A later --settings replaces an earlier one; without a value it is left empty and the error
      // is set.
      request.settingsPath = value("--settings");
    } else if (arg == "--input-encoding" || arg.starts_with("--input-encoding=")) {
      if (const auto name = value("--input-encoding")) {
        // An empty result means the name is unknown, as the check below shows.
        request.inCode = InputEncodingNamed(*name);
        if (!request.inCode) error = "unknown encoding " + *name + " for --input-encoding";
      }
    } else if (arg == "--input-line-ends" || arg.starts_with("--input-line-ends=")) {
      if (const auto name = value("--input-line-ends")) {
        if (*name == "cr" || *name == "any")
          request.inEol = static_cast<std::int16_t>(*name == "any" ? 1 : 0);
        else
          error = "unknown line ends " + *name + " for --input-line-ends";
      }
    } else if (arg == "--matcher" || arg.starts_with("--matcher=")) {
      if (const auto name = value("--matcher")) {
        request.matcher = MatcherNamed(*name);
        if (!request.matcher) error = "unknown matcher " + *name + " for --matcher";
      }
    } else {
      error = "unknown option " + arg;
    }
  }
  // Exactly two paths; whether they are files or folders is not checked here.
  if (error.empty() && files.size() != 2) error = "--view needs two files or two folders";
  if (!error.empty()) {
    WriteToStandardError("pairlet: " + error + "\n" + kUsage + "Try 'pairlet --help' for more.\n");
    return std::nullopt;
  }
  // Only reached with no error, so files holds exactly two entries.
  request.pathA = files[0];
  request.pathB = files[1];
  return request;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered first, before any display check or Qt start-up.
  if (const std::optional<int> done = AnswerInformationOptions(argc, argv)) return *done;
  if (AsksToView(argc, argv)) {
    // The --view line is read from argv as given, before Qt has taken any options of its own from
    // it.
    const std::optional<ViewRequest> request = ReadViewRequest(argc, argv);
    if (!request) return kExitUsage;
    // Qt would abort in its platform plugin without a display.
    if (!DisplayAvailable()) {
      WriteToStandardError("pairlet: no display to show the comparison on (DISPLAY is not set)\n");
      return kExitUsage;
    }
    // Made only after the display check, so a missing display ends with a message and status 2.
    QApplication app(argc, argv);
    SetUpWindowProgram(app);
    return RunViewProgram(app, *request);
  }
  QApplication app(argc, argv);
  // QApplication::arguments() is read after Qt has removed its own options, so only this program's
  // options and files remain.
  const std::optional<CommandLine> line = CommandLineFiles(QApplication::arguments());
  if (!line) return kExitUsage;
  // Set up only after the command line is accepted, so a usage error exits before any window work.
  SetUpWindowProgram(app);
  // Start-up comes before any window; the window is built from what it
  // found, after the settings file's message, if any.
  ShowMainWindow(StartUp(), line->files, line->labels);
  // Runs the event loop; its return value is the process's exit status.
  return app.exec();
}
