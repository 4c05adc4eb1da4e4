// pairlet: the window program.
#include <QApplication>
#include <QStringList>
#include <cstring>
#include <optional>
#include <string>

#include "platform/app_places_help.h"
#include "platform/locale_language.h"
#include "platform/terminal.h"
#include "run/startup.h"
#include "ui/main/window_program.h"

namespace {

constexpr int kExitUsage = 2;

constexpr const char kUsage[] = "Usage: pairlet [FILE_A [FILE_B]]\n";

constexpr const char kHelp[] =
    "Opens the Pairlet window, which compares two text files line by line and\n"
    "writes a side-by-side result file. FILE_A (the comparison file) and FILE_B\n"
    "(the target file) are put into the window's two path boxes and loaded, as if\n"
    "typed there. Put \"--\" before file names that begin with \"-\".\n"
    "\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n";

constexpr const char kUsageJa[] = "使い方: pairlet [ファイルA [ファイルB]]\n";

constexpr const char kHelpJa[] =
    "Pairlet のウインドウを開きます。二つのテキストファイルを行ごとに比較し、\n"
    "左右に並べた結果ファイルを書き出します。ファイルA (比較ファイル) とファイルB\n"
    "(対象ファイル) は、入力したときと同じようにウインドウの二つのパス欄に入れて\n"
    "読み込みます。\"-\" で始まるファイル名の前には \"--\" を置いてください。\n"
    "\n"
    "オプション:\n"
    "  --help     この説明を表示して終了します\n"
    "  --version  バージョンを表示して終了します\n"
    "\n";

// --help and --version are answered before Qt starts, so that they work
// without a display. Returns the exit status when the program is done.
std::optional<int> AnswerInformationOptions(int argc, char** argv) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      const bool japanese = JapaneseMessages();
      WriteToStandardOutput(
          japanese ? std::string(kUsageJa) + kHelpJa + PlacesHelp(HelpOf::WindowProgram, true)
                   : std::string(kUsage) + kHelp + PlacesHelp(HelpOf::WindowProgram, false));
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      WriteToStandardOutput("pairlet " PAIRLET_VERSION "\n");
      return 0;
    }
  }
  return std::nullopt;
}

// The files named on the command line, once Qt has taken its own options
// away; nothing, after the usage message on standard error, when there are
// more than two or an option is unknown.
std::optional<QStringList> CommandLineFiles(const QStringList& arguments) {
  QStringList files;
  bool optionsEnded = false;
  QString error;
  for (qsizetype i = 1; i < arguments.size() && error.isEmpty(); ++i) {
    const QString& arg = arguments[i];
    if (!optionsEnded && arg == "--")
      optionsEnded = true;
    else if (!optionsEnded && arg.startsWith('-') && arg != "-")
      error = "unknown option " + arg;
    else
      files << arg;
  }
  if (error.isEmpty() && files.size() > 2) error = "too many files";
  if (error.isEmpty()) return files;
  WriteToStandardError("pairlet: " + error.toStdString() + "\n" + kUsage +
                       "Try 'pairlet --help' for more.\n");
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> done = AnswerInformationOptions(argc, argv)) return *done;
  QApplication app(argc, argv);
  const std::optional<QStringList> files = CommandLineFiles(QApplication::arguments());
  if (!files) return kExitUsage;
  SetUpWindowProgram(app);
  // Start-up comes before any window; the window is built from what it
  // found, after the settings file's message, if any.
  ShowMainWindow(StartUp(), *files);
  return app.exec();
}
