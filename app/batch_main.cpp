// pairlet-batch: compares two files from the command line and writes the same
// result file as the window's run, for scripts and terminals.
//
// Exit status: 0 when every row is a same row, 1 when any row differs, 2 on
// trouble (the message goes to standard error and nothing else is written).
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app_places.h"
#include "platform/file_facts.h"
#include "platform/file_io.h"
#include "platform/locale_language.h"
#include "platform/message.h"
#include "platform/program_folder.h"
#include "platform/temp_file.h"
#include "platform/terminal.h"
#include "run/globals.h"
#include "run/run_compare.h"
#include "run/run_window.h"
#include "run/startup.h"
#include "settings/settings_file.h"

namespace {

constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitTrouble = 2;

constexpr const char kUsage[] = "Usage: pairlet-batch [OPTION]... FILE_A FILE_B\n";

constexpr const char kHelp[] =
    "Compares FILE_A (the comparison file) with FILE_B (the target file) line by\n"
    "line and writes the side-by-side result file, exactly as the Pairlet window\n"
    "does, without asking before overwriting and without starting an editor.\n"
    "\n"
    "A file named \"-\" is the file of that name in the current folder; standard\n"
    "input is not read. Put \"--\" before file names that begin with \"-\".\n"
    "\n"
    "Options:\n"
    "  --settings FILE  read the settings from FILE instead of the settings file\n"
    "                   PAIRCFG.INI (the defaults when that file is missing too);\n"
    "                   no settings file is ever created or changed\n"
    "  --output FILE    write the result to FILE instead of the settings' OUT_PATH;\n"
    "                   \"-\" writes it to standard output\n"
    "  --input-encoding auto|cp932|utf-8|euc-jp|iso-2022-jp|utf-16\n"
    "                   read both files in this encoding (auto: detect each;\n"
    "                   utf-16 is little-endian unless a byte-order mark says not)\n"
    "  --output-encoding auto|cp932|utf-8\n"
    "                   write the result in this encoding (auto: CP932 when both\n"
    "                   files were CP932 or ASCII, otherwise UTF-8)\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "PAIRCFG.INI and the default result file Result.txt are beside the program,\n"
    "unless it is installed (in a folder bin beside share/pairlet, as in /usr/bin):\n"
    "then they are in $XDG_CONFIG_HOME/pairlet (~/.config/pairlet) and\n"
    "$XDG_DATA_HOME/pairlet (~/.local/share/pairlet).\n"
    "\n"
    "Exit status: 0 when the files are the same, 1 when they differ, 2 on trouble\n"
    "(which file, what went wrong and why go to standard error).\n";

// The values of --input-encoding (IN_CODE 0-5) and --output-encoding
// (OUT_CODE 0-2), in the order of their codes.
constexpr std::array<std::string_view, 6> kInputEncodings = {"auto",   "cp932",       "utf-8",
                                                             "euc-jp", "iso-2022-jp", "utf-16"};
constexpr std::array<std::string_view, 3> kOutputEncodings = {"auto", "cp932", "utf-8"};

template <std::size_t N>
std::optional<std::int16_t> EncodingCode(const std::array<std::string_view, N>& names,
                                         std::string_view value) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == value) return static_cast<std::int16_t>(i);
  return std::nullopt;
}

constexpr const char kUsageJa[] = "使い方: pairlet-batch [オプション]... ファイルA ファイルB\n";

constexpr const char kHelpJa[] =
    "ファイルA (比較ファイル) とファイルB (対象ファイル) を行ごとに比較し、Pairlet の\n"
    "ウインドウと同じ結果ファイルを書き出します。上書きの確認はせず、エディタも\n"
    "起動しません。\n"
    "\n"
    "\"-\" という名前のファイルは現在のフォルダのその名前のファイルで、標準入力は\n"
    "読みません。\"-\" で始まるファイル名の前には \"--\" を置いてください。\n"
    "\n"
    "オプション:\n"
    "  --settings ファイル  設定ファイル PAIRCFG.INI の代わりにこのファイルから設定を\n"
    "                       読みます (PAIRCFG.INI もなければ初期設定)。設定ファイルを\n"
    "                       作ったり変えたりすることはありません\n"
    "  --output ファイル    設定の OUT_PATH の代わりにこのファイルへ結果を書きます。\n"
    "                       \"-\" は標準出力へ書きます\n"
    "  --input-encoding auto|cp932|utf-8|euc-jp|iso-2022-jp|utf-16\n"
    "                       両方のファイルをこの文字コードで読みます (auto: ファイル\n"
    "                       ごとに判別。utf-16 はバイト順マークがなければリトル\n"
    "                       エンディアン)\n"
    "  --output-encoding auto|cp932|utf-8\n"
    "                       結果をこの文字コードで書きます (auto: 両方のファイルが\n"
    "                       CP932 か ASCII なら CP932、それ以外は UTF-8)\n"
    "  --help               この説明を表示して終了します\n"
    "  --version            バージョンを表示して終了します\n"
    "\n"
    "PAIRCFG.INI と既定の結果ファイル Result.txt はプログラムと同じフォルダにあります。\n"
    "ただしインストールされたプログラム (/usr/bin のように share/pairlet と並ぶ bin\n"
    "フォルダにあるもの) では $XDG_CONFIG_HOME/pairlet (~/.config/pairlet) と\n"
    "$XDG_DATA_HOME/pairlet (~/.local/share/pairlet) にあります。\n"
    "\n"
    "終了コード: 同じなら 0、違いがあれば 1、問題が起きたときは 2 (どのファイルで何が\n"
    "起き、その理由は何かを標準エラー出力に書きます)。\n";

struct BatchOptions {
  std::optional<std::string> settingsPath;
  std::optional<std::string> outputPath;
  std::optional<std::int16_t> inCode;
  std::optional<std::int16_t> outCode;
  std::vector<std::string> files;
  bool help = false;
  bool version = false;
};

// The option that takes a value and that arg names (as "--name" or
// "--name=value"), or the empty text.
std::string_view ValueOptionName(std::string_view arg) {
  for (std::string_view name : {"--settings", "--output", "--input-encoding", "--output-encoding"})
    if (arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '='))
      return name;
  return {};
}

// A text in the two languages of --help.
struct Text {
  std::string english, japanese;
  const std::string& In(bool inJapanese) const { return inJapanese ? japanese : english; }
};

Text UnknownOption(std::string_view arg) {
  return {"unknown option " + std::string(arg), "不明なオプション " + std::string(arg)};
}

// Reads the command line; on a usage error returns nothing and sets error.
std::optional<BatchOptions> ParseArguments(const std::vector<std::string>& args, Text& error) {
  BatchOptions options;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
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
    } else if (const std::string_view name = ValueOptionName(arg); !name.empty()) {
      std::string value;
      if (arg.size() > name.size() && arg[name.size()] == '=') {
        value = std::string(arg.substr(name.size() + 1));
      } else if (arg.size() == name.size() && i + 1 < args.size()) {
        value = args[++i];
      } else {
        error = arg.size() == name.size()
                    ? Text{"option " + std::string(name) + " needs a value",
                           "オプション " + std::string(name) + " には値が必要です"}
                    : UnknownOption(arg);
        return std::nullopt;
      }
      if (name == "--settings") {
        options.settingsPath = value;
      } else if (name == "--output") {
        options.outputPath = value;
      } else {
        const bool input = name == "--input-encoding";
        const auto code =
            input ? EncodingCode(kInputEncodings, value) : EncodingCode(kOutputEncodings, value);
        if (!code) {
          error = {"unknown encoding " + value + " for " + std::string(name),
                   std::string(name) + " の文字コード " + value + " は使えません"};
          return std::nullopt;
        }
        (input ? options.inCode : options.outCode) = code;
      }
    } else {
      error = UnknownOption(arg);
      return std::nullopt;
    }
  }
  if (!options.help && !options.version && options.files.size() != 2) {
    error = options.files.size() < 2
                ? Text{"two files are needed", "ファイルを二つ指定してください"}
                : Text{"too many files", "ファイルが多すぎます"};
    return std::nullopt;
  }
  return options;
}

// The part each file plays, for the message about a file that failed (in the
// order of FileFailure's wordings).
enum class FileRole { Comparison, Target, Settings, Result };

// Which file and what went wrong with it.
Text FileFailure(FileRole role, const std::string& path) {
  struct Wording {
    const char* english;  // followed by the quoted path
    const char* japaneseFile;
    const char* japaneseFailure;  // after the path
  };
  static constexpr Wording kWordings[] = {
      {"cannot read the comparison file", "比較ファイル", "を読み込めません"},
      {"cannot read the target file", "対象ファイル", "を読み込めません"},
      {"cannot read the settings file", "設定ファイル", "を読み込めません"},
      {"cannot write the result file", "結果ファイル", "に書き込めません"},
  };
  const Wording& w = kWordings[static_cast<std::size_t>(role)];
  return {std::string(w.english) + " '" + path + "'",
          std::string(w.japaneseFile) + "「" + path + "」" + w.japaneseFailure};
}

// Which file, what went wrong with it and the system's reason, as one line.
std::string FileErrorText(FileRole role, const FileError& error, bool inJapanese) {
  Text why;
  switch (error.kind) {
    case FileError::Kind::System:
      why = {SystemErrorText(error.code), SystemErrorText(error.code)};
      break;
    case FileError::Kind::NotAFile:
      why = {"not a regular file", "通常のファイルではありません"};
      break;
    case FileError::Kind::DanglingLink:
      why = {"symbolic link to a missing file (" + SystemErrorText(error.code) + ")",
             "リンク先のないシンボリックリンクです (" + SystemErrorText(error.code) + ")"};
      break;
  }
  return "pairlet-batch: " + FileFailure(role, error.path).In(inJapanese) + ": " +
         why.In(inJapanese) + "\n";
}

// Messages go to standard error; a line break inside a text becomes a new line.
MessageAnswer AnswerOnStandardError(const Message& m) {
  WriteToStandardError(TerminalText(m.text) + "\n");
  return m.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

// The settings in force: from the named file, else from the settings file,
// else the defaults. Nothing, once the reason is on standard error, when the
// named file cannot be read (a missing one included).
std::optional<Settings> ReadBatchSettings(const std::optional<std::string>& settingsPath,
                                          bool inJapanese) {
  Settings settings = DefaultSettings(Places.dataDir);
  if (settingsPath) {
    if (const auto error = CheckReadable(*settingsPath, ReadableKinds::RegularFilesAndPipes)) {
      WriteToStandardError(FileErrorText(FileRole::Settings, *error, inJapanese));
      return std::nullopt;
    }
    // What the check could not foresee (a read error) has no reason to give.
    if (!ReadSettingsFile(*settingsPath, settings, Places.dataDir)) {
      WriteToStandardError(
          "pairlet-batch: " + FileFailure(FileRole::Settings, *settingsPath).In(inJapanese) + "\n");
      return std::nullopt;
    }
    return settings;
  }
  const std::string settingsFile = SettingsFilePath(Places.settingsDir);
  // A settings file that is missing or cannot be read leaves the defaults.
  if (FileExists(settingsFile)) ReadSettingsFile(settingsFile, settings, Places.dataDir);
  return settings;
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

// Looks at the files before the run, so that trouble is told with the file,
// what went wrong and the system's reason (the run itself has only the
// window's messages). True when nothing stands in the way.
bool CheckFiles(const BatchOptions& options, bool toStandardOutput, bool inJapanese) {
  std::string problems;
  const auto note = [&](FileRole role, const std::optional<FileError>& error) {
    if (error) problems += FileErrorText(role, *error, inJapanese);
  };
  note(FileRole::Comparison, CheckReadable(options.files[0], ReadableKinds::RegularFilesAndPipes));
  note(FileRole::Target, CheckReadable(options.files[1], ReadableKinds::RegularFilesAndPipes));
  if (!toStandardOutput) note(FileRole::Result, CheckReplaceable(CompareSettings.OUT_PATH));
  WriteToStandardError(problems);
  return problems.empty();
}

int RunBatch(const BatchOptions& options) {
  AppDir = ExecutableDir();
  Places = FindAppPlaces(AppDir);
  InstallMarkTexts();
  const bool inJapanese = JapaneseMessages();

  const std::optional<Settings> settings = ReadBatchSettings(options.settingsPath, inJapanese);
  if (!settings) return kExitTrouble;
  CompareSettings = *settings;
  // The command line never asks before overwriting and opens nothing: the
  // result is only written.
  CompareSettings.OVR_WRI = 0;
  CompareSettings.STYLE = 1;
  const bool toStandardOutput = options.outputPath && *options.outputPath == "-";
  if (options.outputPath && !toStandardOutput) CompareSettings.OUT_PATH = *options.outputPath;
  if (options.inCode) CompareSettings.IN_CODE = *options.inCode;
  if (options.outCode) CompareSettings.OUT_CODE = *options.outCode;

  // An installed program's default result folder may not exist yet.
  if (!options.outputPath) MakeUserFolder(Places.dataDir);
  if (!CheckFiles(options, toStandardOutput, inJapanese)) return kExitTrouble;
  // What the checks could not foresee (a read error, a full disk) is told by
  // the run's own messages.
  CommandLineWindow window(options.files, toStandardOutput ? STDOUT_FILENO : -1);
  if (RunCompare(window) != RunOutcome::Written) return kExitTrouble;
  return AllRowsSame(Results) ? kExitSame : kExitDifferent;
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  SetMessageAnswerer(AnswerOnStandardError);
  // Interrupted, the command leaves no temporary file and ends as on trouble.
  RemoveTemporaryFileOnSignals(kExitTrouble);

  Text error;
  const std::optional<BatchOptions> options = ParseArguments(ProgramArguments(argc, argv), error);
  const bool inJapanese = JapaneseMessages();
  if (!options) {
    WriteToStandardError(
        "pairlet-batch: " + error.In(inJapanese) + "\n" +
        (inJapanese ? std::string(kUsageJa) + "詳しくは 'pairlet-batch --help' をご覧ください。\n"
                    : std::string(kUsage) + "Try 'pairlet-batch --help' for more.\n"));
    return kExitTrouble;
  }
  if (options->help) {
    WriteToStandardOutput(inJapanese ? std::string(kUsageJa) + kHelpJa
                                     : std::string(kUsage) + kHelp);
    return kExitSame;
  }
  if (options->version) {
    std::puts("pairlet-batch " PAIRLET_VERSION);
    return kExitSame;
  }
  return RunBatch(*options);
}
