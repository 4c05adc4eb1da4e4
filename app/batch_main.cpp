// pairlet-batch: compares two files from the command line and writes the same
// result file as the window's run, for scripts and terminals.
//
// Exit status: 0 when every row is a same row, 1 when any row differs, 2 on
// trouble (the message goes to standard error and nothing else is written).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_facts.h"
#include "platform/message.h"
#include "platform/temp_file.h"
#include "run/globals.h"
#include "run/run_compare.h"
#include "run/run_window.h"
#include "run/startup.h"
#include "settings/settings_file.h"

namespace {

constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitTrouble = 2;

constexpr const char kUsage[] =
    "Usage: pairlet-batch [--settings FILE] [--output FILE|-] FILE_A FILE_B\n";

constexpr const char kHelp[] =
    "Compares FILE_A (the comparison file) with FILE_B (the target file) line by\n"
    "line and writes the side-by-side result file, exactly as the Pairlet window\n"
    "does, without asking before overwriting and without starting an editor.\n"
    "\n"
    "A file named \"-\" is the file of that name in the current folder; standard\n"
    "input is not read. Put \"--\" before file names that begin with \"-\".\n"
    "\n"
    "Options:\n"
    "  --settings FILE  read the settings from FILE instead of PAIRCFG.INI beside\n"
    "                   the program (the defaults when that file is missing too);\n"
    "                   no settings file is ever created or changed\n"
    "  --output FILE    write the result to FILE instead of the settings' OUT_PATH;\n"
    "                   \"-\" writes it to standard output\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Exit status: 0 when the files are the same, 1 when they differ, 2 on trouble\n"
    "(the reason goes to standard error).\n";

struct BatchOptions {
  std::optional<std::string> settingsPath;
  std::optional<std::string> outputPath;
  std::vector<std::string> files;
  bool help = false;
  bool version = false;
};

// Reads the command line; on a usage error returns nothing and sets error.
std::optional<BatchOptions> ParseArguments(int argc, char** argv, std::string& error) {
  BatchOptions options;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg.starts_with("--settings") || arg.starts_with("--output")) {
      const bool isSettings = arg.starts_with("--settings");
      const std::string_view name = isSettings ? "--settings" : "--output";
      std::string value;
      if (arg.size() > name.size() && arg[name.size()] == '=') {
        value = std::string(arg.substr(name.size() + 1));
      } else if (arg.size() == name.size() && i + 1 < argc) {
        value = argv[++i];
      } else {
        error = arg.size() == name.size() ? "option " + std::string(name) + " needs a value"
                                          : "unknown option " + std::string(arg);
        return std::nullopt;
      }
      (isSettings ? options.settingsPath : options.outputPath) = value;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  if (!options.help && !options.version && options.files.size() != 2) {
    error = options.files.size() < 2 ? "two files are needed" : "too many files";
    return std::nullopt;
  }
  return options;
}

// Messages go to standard error; a line break inside a text becomes a new line.
MessageAnswer AnswerOnStandardError(const Message& m) {
  std::fprintf(stderr, "%s\n", TerminalText(m.text).c_str());
  return m.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

// The settings in force: from the named file, else from the settings file
// beside the program, else the defaults. Nothing when the named file is missing.
std::optional<Settings> ReadBatchSettings(const std::optional<std::string>& settingsPath) {
  Settings settings = DefaultSettings(AppDir);
  if (settingsPath) {
    if (!ReadSettingsFile(*settingsPath, settings, AppDir)) {
      ShowMessage("設定ファイルが見つかりません。\r" + *settingsPath, MessageIcon::Exclamation,
                  MessageButtons::Ok, "ファイルオープンエラー");
      return std::nullopt;
    }
    return settings;
  }
  const std::string besideProgram = SettingsFilePath(AppDir);
  if (FileExists(besideProgram) && ReadSettingsFile(besideProgram, settings, AppDir))
    return settings;
  return DefaultSettings(AppDir);
}

// The run's view of the window: the two path boxes hold the file arguments,
// there are no displays to change, and the result may go to a descriptor.
class CommandLineWindow : public RunWindow {
 public:
  CommandLineWindow(const std::vector<std::string>& files, int resultDescriptor)
      : files_(files), resultDescriptor_(resultDescriptor) {}
  std::string PathText(int index) const override { return files_[static_cast<std::size_t>(index)]; }
  void BeginProgress() override {}
  void SetProgress(int) override {}
  void EndProgress() override {}
  void ShowSizeRatio() override {}
  void OpenFileInfo() override {}
  void CloseFileInfo() override {}
  void EndProgram() override {}
  int ResultDescriptor() const override { return resultDescriptor_; }

 private:
  const std::vector<std::string>& files_;
  int resultDescriptor_;
};

bool AllRowsSame(const ResultList& results) {
  return std::all_of(results.begin(), results.end(),
                     [](const ResultRow& row) { return row.Mark == RowMark::Same; });
}

int RunBatch(const BatchOptions& options) {
  AppDir = ExecutableDir();
  InstallMarkTexts();

  const std::optional<Settings> settings = ReadBatchSettings(options.settingsPath);
  if (!settings) return kExitTrouble;
  CompareSettings = *settings;
  // The command line never asks before overwriting and opens nothing: the
  // result is only written.
  CompareSettings.OVR_WRI = 0;
  CompareSettings.STYLE = 1;
  const bool toStandardOutput = options.outputPath && *options.outputPath == "-";
  if (options.outputPath && !toStandardOutput) CompareSettings.OUT_PATH = *options.outputPath;

  CommandLineWindow window(options.files, toStandardOutput ? STDOUT_FILENO : -1);
  if (RunCompare(window) != RunOutcome::Written) return kExitTrouble;
  return AllRowsSame(Results) ? kExitSame : kExitDifferent;
}

}  // namespace

int main(int argc, char** argv) {
  SetMessageAnswerer(AnswerOnStandardError);
  // Interrupted, the command leaves no temporary file and ends as on trouble.
  RemoveTemporaryFileOnSignals(kExitTrouble);

  std::string error;
  const std::optional<BatchOptions> options = ParseArguments(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "pairlet-batch: %s\n%sTry 'pairlet-batch --help' for more.\n",
                 error.c_str(), kUsage);
    return kExitTrouble;
  }
  if (options->help) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return kExitSame;
  }
  if (options->version) {
    std::puts("pairlet-batch " PAIRLET_VERSION);
    return kExitSame;
  }
  return RunBatch(*options);
}
