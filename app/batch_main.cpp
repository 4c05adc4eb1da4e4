// pairlet-batch: compares two files from the command line and writes the same
// result file as the window's run, for scripts and terminals.
//
// Exit status: 0 when every row is a same row, 1 when any row differs, 2 on
// trouble (the message goes to standard error and nothing else is written).
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch_main.h"
#include "batch_folders.h"
#include "batch_help.h"
#include "batch_sink.h"
#include "git_external.h"
#include "core/load_file.h"
#include "core/path_pattern.h"
#include "platform/app_places.h"
#include "platform/file_error_reason.h"
#include "platform/file_facts.h"
#include "platform/file_io.h"
#include "platform/locale_language.h"
#include "platform/message.h"
#include "platform/program_folder.h"
#include "platform/system_reason.h"
#include "platform/temp_file.h"
#include "platform/terminal.h"
#include "platform/terminal_marks.h"
#include "platform/text_encoding.h"
#include "report/report_choice.h"
#include "report/summary_line.h"
#include "report/write_result_file.h"
#include "run/matcher_notice.h"
#include "run/startup.h"
#include "run/stream_compare.h"
#include "settings/setting_choices.h"
#include "settings/settings_file.h"

namespace {

constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitTrouble = 2;

struct BatchOptions {
  std::optional<std::string> settingsPath;
  std::optional<std::string> outputPath;
  std::optional<InputEncodingChoice> inCode;
  std::optional<ResultEncodingChoice> outCode;
  std::optional<std::int16_t> inEol;
  std::optional<std::int16_t> outEol;
  std::optional<MatcherChoice> matcher;
  ReportChoice report;
  bool summary = false;
  std::vector<std::string> files;
  std::vector<std::string> labels;  // the names shown for A, then B
  // Run as git's external diff: the pair git named, its changed rows on
  // standard output in the locale's form, status 0 whether they differ.
  std::optional<GitExternalPair> gitExternal;
  bool help = false;
  bool version = false;
  // For two folders: the filters, and how files and links are judged.
  std::vector<std::string> include, exclude;
  bool quick = false;
  bool followLinks = false;
  std::optional<std::string> pairReports;
};

// The option that takes a value and that arg names (as "--name" or
// "--name=value"), or the empty text.
std::string_view ValueOptionName(std::string_view arg) {
  if (arg == "-L") return "--label";
  for (std::string_view name : {"--settings", "--output", "--input-encoding", "--output-encoding",
                                "--input-line-ends", "--output-line-ends", "--format", "--context",
                                "--label", "--include", "--exclude", "--pair-reports",
                                "--matcher"})
    if (arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '='))
      return name;
  return {};
}

// A text in the two languages of --help.
struct Text {
  std::string english, japanese;
  const std::string& In(bool inJapanese) const { return inJapanese ? japanese : english; }
};

// The place in names of the word an option's value is, whatever its letter
// case: the IN_EOL or OUT_EOL value a line-end option names, or a format.
template <std::size_t N>
std::optional<std::int16_t> WordCode(const std::array<std::string_view, N>& names,
                                     std::string_view value) {
  const auto sameText = [value](std::string_view name) {
    return std::equal(value.begin(), value.end(), name.begin(), name.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) == y;
    });
  };
  for (std::size_t i = 0; i < names.size(); ++i)
    if (sameText(names[i])) return static_cast<std::int16_t>(i);
  return std::nullopt;
}

// A number of rows written in decimal digits alone.
std::optional<std::uint32_t> RowCount(std::string_view digits) {
  std::uint32_t rows = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, ec] = std::from_chars(digits.data(), end, rows);
  if (digits.empty() || digits.front() == '-' || ec != std::errc() || stop != end)
    return std::nullopt;
  return rows;
}

Text UnknownOption(std::string_view arg) {
  return {"unknown option " + std::string(arg), "不明なオプション " + std::string(arg)};
}

// Reads the command line; on a usage error returns nothing and sets error.
// Without filesNeeded, only options are read (those before --git-external).
std::optional<BatchOptions> ParseArguments(const std::vector<std::string>& args, Text& error,
                                           bool filesNeeded = true) {
  BatchOptions options;
  // git appends its own arguments to the command it is given, which may
  // hold options of ours before them (a --settings of the repository's).
  if (const auto git = std::find(args.begin(), args.end(), "--git-external"); git != args.end()) {
    std::optional<BatchOptions> parsed = ParseArguments({args.begin(), git}, error, false);
    if (!parsed) return std::nullopt;
    options = std::move(*parsed);
    if (!options.files.empty() || !options.labels.empty() || options.outputPath) {
      error = {"--git-external takes its files, labels and output from git",
               "--git-external ではファイル、ラベル、出力先は git から受け取ります"};
      return std::nullopt;
    }
    options.gitExternal = ReadGitExternalArguments({git + 1, args.end()});
    if (!options.gitExternal) {
      error = {"--git-external takes the 7 or 9 arguments that git gives an external diff program "
               "(or the path alone, for an unmerged one)",
               "--git-external には git が外部の diff プログラムに渡す 7 つか 9 つの引数 "
               "(マージされていないパスにはパスだけ) を指定してください"};
      return std::nullopt;
    }
    // A file of the work tree is named relative to it: "-" is that file.
    const auto fileNamed = [](const std::string& path) { return path == "-" ? "./-" : path; };
    if (!options.gitExternal->unmerged)
      options.files = {fileNamed(options.gitExternal->oldFile),
                       fileNamed(options.gitExternal->newFile)};
    options.labels = {options.gitExternal->oldPath, options.gitExternal->newPath};
    options.outputPath = "-";
    options.report.format = ReportFormat::Text;
    options.report.context = 0;
    return options;
  }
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
    } else if (arg == "--summary") {
      options.summary = true;
    } else if (arg == "--quick") {
      options.quick = true;
    } else if (arg == "--follow-links") {
      options.followLinks = true;
    } else if (const std::string_view name = ValueOptionName(arg); !name.empty()) {
      // "-L" is "--label" in diff's short form.
      const bool whole = arg.size() == name.size() || arg == "-L";
      std::string value;
      if (!whole && arg[name.size()] == '=') {
        value = std::string(arg.substr(name.size() + 1));
      } else if (whole && i + 1 < args.size()) {
        value = args[++i];
      } else {
        const std::string given(arg == "-L" ? arg : name);
        error = whole ? Text{"option " + given + " needs a value",
                             "オプション " + given + " には値が必要です"}
                    : UnknownOption(arg);
        return std::nullopt;
      }
      if (name == "--label") {
        if (options.labels.size() == 2) {
          error = {"--label is given at most twice (file A's, then file B's)",
                   "--label は二つまでです (比較ファイル、対象ファイルの順)"};
          return std::nullopt;
        }
        options.labels.push_back(value);
      } else if (name == "--include" || name == "--exclude") {
        for (std::string& pattern : SplitPatterns(value))
          (name == "--include" ? options.include : options.exclude).push_back(std::move(pattern));
      } else if (name == "--pair-reports") {
        options.pairReports = value;
      } else if (name == "--settings") {
        options.settingsPath = value;
      } else if (name == "--output") {
        options.outputPath = value;
      } else if (name == "--input-encoding" || name == "--output-encoding") {
        const bool input = name == "--input-encoding";
        const bool known = input ? (options.inCode = InputEncodingNamed(value)).has_value()
                                 : (options.outCode = ResultEncodingNamed(value)).has_value();
        if (!known) {
          error = {"unknown encoding " + value + " for " + std::string(name),
                   std::string(name) + " の文字コード " + value + " は使えません"};
          return std::nullopt;
        }
      } else if (name == "--format") {
        const auto code = WordCode<3>({"text", "html", "json"}, value);
        if (!code) {
          error = {"unknown format " + value + " for --format (text, html or json)",
                   "--format の形式 " + value + " は使えません (text、html、json のどれか)"};
          return std::nullopt;
        }
        options.report.format = static_cast<ReportFormat>(*code);
      } else if (name == "--matcher") {
        options.matcher = MatcherNamed(value);
        if (!options.matcher) {
          error = {"unknown matcher " + value + " for --matcher (lookahead or best)",
                   "--matcher の方法 " + value + " は使えません (lookahead か best)"};
          return std::nullopt;
        }
      } else if (name == "--context") {
        const std::optional<std::uint32_t> rows = RowCount(value);
        if (!rows) {
          error = {"--context needs a number of rows (0 or more), not " + value,
                   "--context には行数 (0 以上の整数) を指定してください: " + value};
          return std::nullopt;
        }
        options.report.context = rows;
      } else {
        const bool input = name == "--input-line-ends";
        const auto code =
            input ? WordCode<2>({"cr", "any"}, value) : WordCode<2>({"crlf", "lf"}, value);
        if (!code) {
          error = {"unknown line ends " + value + " for " + std::string(name),
                   std::string(name) + " の改行 " + value + " は使えません"};
          return std::nullopt;
        }
        (input ? options.inEol : options.outEol) = code;
      }
    } else {
      error = UnknownOption(arg);
      return std::nullopt;
    }
  }
  if (filesNeeded && !options.help && !options.version && options.files.size() != 2) {
    error = options.files.size() < 2
                ? Text{"two files are needed", "ファイルを二つ指定してください"}
                : Text{"too many files", "ファイルが多すぎます"};
    return std::nullopt;
  }
  if (options.files.size() == 2 && options.files[0] == "-" && options.files[1] == "-") {
    error = {"standard input (-) can be only one of the two files",
             "標準入力 (-) は二つのファイルの一方にしか使えません"};
    return std::nullopt;
  }
  return options;
}

// The part each file plays, for the messages about it (in the order of
// kRoleWordings).
enum class FileRole { Comparison, Target, Settings, Result };

// How the messages name a file of each role, and what fails with it.
struct RoleWording {
  const char* english;          // "comparison file"
  const char* englishAction;    // what cannot be done with it: "read"
  const char* japanese;         // "比較ファイル"
  const char* japaneseFailure;  // after the path
};
constexpr RoleWording kRoleWordings[] = {
    {"comparison file", "read", "比較ファイル", "を読み込めません"},
    {"target file", "read", "対象ファイル", "を読み込めません"},
    {"settings file", "read", "設定ファイル", "を読み込めません"},
    {"result file", "write", "結果ファイル", "に書き込めません"},
};
const RoleWording& WordingOf(FileRole role) {
  return kRoleWordings[static_cast<std::size_t>(role)];
}

// Which file and what went wrong with it. The path shows its control
// characters as marks: a name can hold anything but "/" and NUL.
Text FileFailure(FileRole role, const std::string& path) {
  const RoleWording& w = WordingOf(role);
  const std::string shown = VisibleText(path);
  return {"cannot " + std::string(w.englishAction) + " the " + w.english + " '" + shown + "'",
          std::string(w.japanese) + "「" + shown + "」" + w.japaneseFailure};
}

ReasonLanguage ReasonIn(bool inJapanese) {
  return inJapanese ? ReasonLanguage::Japanese : ReasonLanguage::English;
}

// One line that tells of a file whose lone LFs stayed inside its lines, and
// how to end its lines at them; nothing when it held none.
std::string LoneLfNotice(FileRole role, const std::string& path, const FileRec& file,
                         bool inJapanese) {
  const std::uint64_t n = file.LoneLfsInLines;
  if (n == 0) return {};
  const RoleWording& w = WordingOf(role);
  const std::string count = std::to_string(n);
  const std::string shown = VisibleText(path);
  const Text text{
      "the " + std::string(w.english) + " '" + shown + "' holds " + count +
          (n == 1 ? " LF without a CR; it stays" : " LFs without a CR; they stay") +
          " inside its lines, which end only at CR or CR LF (--input-line-ends any, or IN_EOL=1 "
          "in the settings, ends lines at " +
          (n == 1 ? "it" : "them") + " too)",
      std::string(w.japanese) + "「" + shown + "」の CR のない LF " + count +
          " 個は行の中に残りました (行は CR か CR LF だけで終わります)。--input-line-ends any "
          "(設定では IN_EOL=1) でそこでも行が終わります"};
  return "pairlet-batch: " + text.In(inJapanese) + "\n";
}

// Which file, what went wrong with it and the system's reason (in the
// language of the message), as one line. For standard input, error.path is
// "-", as the command line names it.
std::string FileErrorText(FileRole role, const FileError& error, bool inJapanese,
                          bool standardInput = false) {
  const Text why = standardInput && error.kind == FileError::Kind::NotAFile
                       ? Text{"standard input is neither a file nor a pipe",
                              "標準入力がファイルでもパイプでもありません"}
                       : Text{FileErrorReason(error, ReasonLanguage::English),
                              FileErrorReason(error, ReasonLanguage::Japanese)};
  return "pairlet-batch: " + FileFailure(role, error.path).In(inJapanese) + ": " +
         why.In(inJapanese) + "\n";
}

// What could not be written to a standard stream.
enum class Unwritten { Output, Result, Summary };

// One line for a standard stream that would not take what was written to
// it, with the system's reason when there is one.
std::string StreamFailureText(Unwritten what, bool standardError, int code, bool inJapanese) {
  const char* stream = standardError ? "standard error" : "standard output";
  const char* streamJa = standardError ? "標準エラー出力" : "標準出力";
  Text text;
  switch (what) {
    case Unwritten::Output:
      text = {std::string("cannot write to ") + stream, std::string(streamJa) + "に書き込めません"};
      break;
    case Unwritten::Result:
      text = {std::string("cannot write the result to ") + stream,
              std::string("結果を") + streamJa + "に書き込めません"};
      break;
    case Unwritten::Summary:
      text = {std::string("cannot write the summary to ") + stream,
              std::string("要約を") + streamJa + "に書き込めません"};
      break;
  }
  std::string line = "pairlet-batch: " + text.In(inJapanese);
  if (code != 0) line += ": " + SystemReason(code, ReasonIn(inJapanese));
  return line + "\n";
}

// Where a result that no --output placed went, for a person at a terminal,
// and how to see it there instead.
std::string ResultPlaceNotice(const std::string& path, bool inJapanese) {
  const std::string shown = VisibleText(path);
  const Text text{"wrote the result to '" + shown + "'; --output - shows it on the screen instead",
                  "結果を " + shown + " に書き出しました。--output - を付けると画面に表示します"};
  return "pairlet-batch: " + text.In(inJapanese) + "\n";
}

// Messages go to standard error, with the control characters of the file
// names in them as marks; a line break inside a text becomes a new line.
MessageAnswer AnswerOnStandardError(const Message& m) {
  WriteToStandardError(TerminalText(VisibleText(m.text, true)) + "\n");
  return m.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

// The settings in force: from the named file, else from the settings file,
// else the defaults. Nothing, once the reason is on standard error, when the
// named file cannot be read (a missing one included).
std::optional<Settings> ReadBatchSettings(const std::optional<std::string>& settingsPath,
                                          const AppPlaces& places, bool inJapanese) {
  Settings settings = DefaultSettings(places.dataDir);
  if (settingsPath) {
    if (const auto error = CheckReadable(*settingsPath, ReadableKinds::RegularFilesAndPipes)) {
      WriteToStandardError(FileErrorText(FileRole::Settings, *error, inJapanese));
      return std::nullopt;
    }
    // What the check could not foresee (a read error) has no reason to give.
    if (!ReadSettingsFile(*settingsPath, settings, places.dataDir)) {
      WriteToStandardError(
          "pairlet-batch: " + FileFailure(FileRole::Settings, *settingsPath).In(inJapanese) + "\n");
      return std::nullopt;
    }
    return settings;
  }
  const std::string settingsFile = SettingsFilePath(places.settingsDir);
  // A settings file that is missing or cannot be read leaves the defaults.
  if (FileExists(settingsFile)) ReadSettingsFile(settingsFile, settings, places.dataDir);
  return settings;
}

// Out of memory: which run, and that nothing was written in place of the
// result (or, on standard output, that what came out is not all of it).
std::string OutOfMemoryText(bool toStandardOutput, bool inJapanese) {
  const Text text{std::string("out of memory: the comparison could not have the memory it needs") +
                      (toStandardOutput ? "; the result on standard output is incomplete"
                                        : "; no result file was written"),
                  std::string("メモリが足りないため比較できませんでした") +
                      (toStandardOutput ? "。標準出力の結果は途中までです"
                                        : "。結果ファイルは書き出していません")};
  return "pairlet-batch: " + text.In(inJapanese) + "\n";
}

// A file that failed in the middle of the run: it changed while it was read,
// or the system refused a read (with its reason). Nothing when the run knows
// no more than that the file could not be read.
std::string ReadFailureText(const BatchOptions& options, const StreamOutcome& outcome,
                            bool toStandardOutput, bool inJapanese) {
  if (!outcome.fileChanged && outcome.systemError == 0) return {};
  const FileRole role = outcome.failedFile == 0 ? FileRole::Comparison : FileRole::Target;
  const std::string& path = options.files[outcome.failedFile == 0 ? 0 : 1];
  const Text why = outcome.fileChanged
                       ? Text{"it changed while it was read", "読んでいる間にファイルが変更されました"}
                       : Text{SystemReason(outcome.systemError, ReasonLanguage::English),
                              SystemReason(outcome.systemError, ReasonLanguage::Japanese)};
  const Text after = toStandardOutput
                         ? Text{"; the result on standard output is incomplete",
                                "。標準出力の結果は途中までです"}
                         : Text{"; no result file was written", "。結果ファイルは書き出していません"};
  return "pairlet-batch: " + FileFailure(role, path).In(inJapanese) + ": " + why.In(inJapanese) +
         after.In(inJapanese) + "\n";
}

// The paths the run reads the two files at: the command line's, but for
// "-", standard input's.
using RunPaths = std::array<std::string, 2>;

bool FromStandardInput(const BatchOptions& options, std::size_t file) {
  return options.files[file] == "-";
}

// Compares the files as they are read and writes the result as its rows come;
// returns the exit status. Trouble is told on standard error.
int StreamResult(const BatchOptions& options, const RunPaths& paths, const Settings& settings,
                 bool toStandardOutput, bool inJapanese, const StreamInputs& inputs) {
  FileRec FileA, FileB;
  SetTypedFilePath(FileA, paths[0]);
  SetTypedFilePath(FileB, paths[1]);
  if (options.labels.size() > 0) FileA.Label = options.labels[0];
  if (options.labels.size() > 1) FileB.Label = options.labels[1];
  // A terminal gets the result through a guard that keeps the files'
  // control characters from steering it.
  // git's pager passes what it is given on to the terminal, so git's
  // output is guarded as a terminal's is.
  std::optional<TerminalGuard> guard;
  if (toStandardOutput && (StandardOutputIsTerminal() || options.gitExternal)) guard.emplace();
  StreamOutcome outcome;
  bool written = false;
  int outputError = 0;  // why standard output did not take the result
  const auto write = [&](int fd) {
    BufferedOutput out(fd);
    ChosenReport report(options.report, out);
    BatchSink sink(report.Sink(), {FromStandardInput(options, 0), FromStandardInput(options, 1)},
                   options.report.format, guard ? &*guard : nullptr);
    outcome = CompareStreams(FileA, FileB, settings, sink, inputs);
    written = !outcome.failure && out.Flush();
    // The reason the failed write left, which may have come during the run:
    // little on this thread sets errno after it.
    if (!outcome.failure && !written) outputError = errno;
    return written;
  };
  if (guard) {
    if (guard->descriptor() >= 0) write(guard->descriptor());
    if (const int error = guard->Finish(); error != 0 && written) {
      written = false;
      outputError = error;
    }
  } else if (toStandardOutput) {
    write(STDOUT_FILENO);
  } else {
    ReplaceResultFile(settings, write);
  }
  if (outcome.failure == StreamFailure::OutOfMemory) {
    WriteToStandardError(OutOfMemoryText(toStandardOutput, inJapanese));
    return kExitTrouble;
  }
  if (outcome.failure == StreamFailure::ReadFailed) {
    if (const std::string text = ReadFailureText(options, outcome, toStandardOutput, inJapanese);
        !text.empty()) {
      WriteToStandardError(text);
      return kExitTrouble;
    }
    // A failure without a reason of the system's is told as the window's
    // run tells it.
    ShowOpenError();
    ShowMessage(outcome.failedFile == 0 ? "比較ファイルに指定したファイルが存在しません。"
                                        : "対象ファイルに指定したファイルが存在しません。",
                MessageIcon::Information, MessageButtons::Ok, "ファイルオープンエラー");
    return kExitTrouble;
  }
  if (!written) {
    if (toStandardOutput)
      WriteToStandardError(StreamFailureText(Unwritten::Result, false, outputError, inJapanese));
    else
      ShowResultWriteError(settings.OUT_PATH);
    return kExitTrouble;
  }
  // Every word on a standard stream is checked: one that could not be
  // written makes the status 2, as trouble does.
  bool told = WriteToStandardError(
                  (outcome.lookedAheadInstead
                       ? "pairlet-batch: " + LookAheadInsteadNotice(inJapanese) + "\n"
                       : std::string()) +
                  LoneLfNotice(FileRole::Comparison, options.files[0], FileA, inJapanese) +
                  LoneLfNotice(FileRole::Target, options.files[1], FileB, inJapanese)) == 0;
  if (!options.outputPath && StandardErrorIsTerminal())
    told =
        WriteToStandardError(ResultPlaceNotice(settings.OUT_PATH, inJapanese)) == 0 && told;
  if (options.summary) {
    // Beside a result on standard output, the summary goes where it cannot
    // mix with it.
    const std::string line = SummaryLine(outcome.totals, inJapanese ? SummaryLanguage::Japanese
                                                                    : SummaryLanguage::English) +
                             "\n";
    const int error = (toStandardOutput ? WriteToStandardError : WriteToStandardOutput)(line);
    if (error != 0) {
      WriteToStandardError(
          StreamFailureText(Unwritten::Summary, toStandardOutput, error, inJapanese));
      return kExitTrouble;
    }
  }
  if (!told) return kExitTrouble;
  return outcome.totals.FilesSame() ? kExitSame : kExitDifferent;
}

// Looks at the files before the run, so that trouble is told with the file,
// what went wrong and the system's reason (the run itself has only the
// window's messages). True when nothing stands in the way.
bool CheckFiles(const BatchOptions& options, const RunPaths& paths, const Settings& settings,
                bool toStandardOutput, bool inJapanese) {
  std::string problems;
  for (std::size_t file = 0; file < 2; ++file) {
    const FileRole role = file == 0 ? FileRole::Comparison : FileRole::Target;
    const bool standardInput = FromStandardInput(options, file);
    std::optional<FileError> error =
        standardInput && paths[file].empty()
            ? FileError{{}, FileError::Kind::NotAFile, 0}
            : CheckReadable(paths[file], ReadableKinds::RegularFilesAndPipes);
    if (!error) continue;
    error->path = options.files[file];
    problems += FileErrorText(role, *error, inJapanese, standardInput);
  }
  if (!toStandardOutput) {
    if (const auto error = CheckReplaceable(settings.OUT_PATH))
      problems += FileErrorText(FileRole::Result, *error, inJapanese);
  }
  WriteToStandardError(problems);
  return problems.empty();
}

// A result shown on a terminal is written as the terminal shows it: in its
// encoding, where neither the options nor the settings name one (OUT_CODE
// neither 1 nor 2) and the terminal's is one a result can be written in
// (another, such as the C locale's ASCII or EUC-JP, leaves the result as a
// file would get it), and with LF line ends where neither asks for others.
void SuitTheTerminal(Settings& settings, const BatchOptions& options) {
  if (!options.outCode && ResultEncodingOf(settings) == ResultEncodingChoice::Automatic) {
    const std::optional<ResultEncodingChoice> code = ResultEncodingNamed(TerminalCodeset());
    if (code && *code != ResultEncodingChoice::Automatic) SetResultEncoding(settings, *code);
  }
  if (!options.outEol) settings.OUT_EOL = 1;
}

// A folder on the command line (standard input never is one).
bool IsFolderOperand(const std::string& path) { return path != "-" && DirectoryExists(path); }

// A folder beside a file stands for the file of that name in it, as diff
// takes it.
void FindFileInFolder(BatchOptions& options) {
  if (options.files.size() != 2 || options.gitExternal) return;
  const bool folders[2] = {IsFolderOperand(options.files[0]), IsFolderOperand(options.files[1])};
  if (folders[0] == folders[1]) return;
  const std::size_t folder = folders[0] ? 0 : 1;
  options.files[folder] = FileInFolder(options.files[folder], options.files[1 - folder]);
}

int RunBatch(const BatchOptions& options, const StreamInputs& inputs) {
  const AppPlaces places = FindAppPlaces(ExecutableDir());
  const bool inJapanese = JapaneseMessages();
  if (options.gitExternal && options.gitExternal->unmerged)
    return WriteToStandardOutput(UnmergedLine(*options.gitExternal->unmerged)) == 0 ? kExitSame
                                                                                   : kExitTrouble;

  const std::optional<Settings> settings =
      ReadBatchSettings(options.settingsPath, places, inJapanese);
  if (!settings) return kExitTrouble;
  Settings CompareSettings = *settings;
  // The command line never asks before overwriting and opens nothing: the
  // result is only written.
  SetSwitch(CompareSettings, Switch::AsksBeforeOverwrite, false);
  SetSwitch(CompareSettings, Switch::OpensResult, false);
  const bool toStandardOutput = options.outputPath && *options.outputPath == "-";
  if (options.outputPath && !toStandardOutput) CompareSettings.OUT_PATH = *options.outputPath;
  if (options.inCode) SetInputEncoding(CompareSettings, *options.inCode);
  if (options.outCode) SetResultEncoding(CompareSettings, *options.outCode);
  if (options.inEol) CompareSettings.IN_EOL = *options.inEol;
  // What git holds mostly ends its lines with LF alone.
  if (options.gitExternal && !options.inEol) CompareSettings.IN_EOL = 1;
  if (options.outEol) CompareSettings.OUT_EOL = *options.outEol;
  if (options.matcher) SetMatcher(CompareSettings, *options.matcher);
  if (toStandardOutput && (StandardOutputIsTerminal() || options.gitExternal))
    SuitTheTerminal(CompareSettings, options);

  if (!options.gitExternal && IsFolderOperand(options.files[0]) &&
      IsFolderOperand(options.files[1])) {
    FolderBatchOptions folders;
    folders.folderA = options.files[0];
    folders.folderB = options.files[1];
    folders.settings = CompareSettings;
    // A report on a terminal suits it as a result there does.
    if ((!options.outputPath || toStandardOutput) && StandardOutputIsTerminal())
      SuitTheTerminal(folders.settings, options);
    folders.format = options.report.format;
    folders.outputPath = options.outputPath;
    folders.summary = options.summary;
    folders.include = options.include;
    folders.exclude = options.exclude;
    folders.quick = options.quick;
    folders.followLinks = options.followLinks;
    folders.pairReports = options.pairReports;
    folders.inJapanese = inJapanese;
    return RunFolderBatch(folders);
  }
  // An installed program's default result folder may not exist yet.
  if (!options.outputPath) MakeUserFolder(places.dataDir);
  std::optional<StandardInputFile> standardInput;
  RunPaths paths = {options.files[0], options.files[1]};
  for (std::size_t file = 0; file < 2; ++file)
    if (FromStandardInput(options, file)) paths[file] = standardInput.emplace().path();
  if (!CheckFiles(options, paths, CompareSettings, toStandardOutput, inJapanese))
    return kExitTrouble;
  if (!options.gitExternal)
    return StreamResult(options, paths, CompareSettings, toStandardOutput, inJapanese, inputs);
  // git stops at the first program that ends with a status other than 0.
  if (LooksBinary(paths[0]) || LooksBinary(paths[1]))
    return WriteToStandardOutput(BinaryFilesLine(*options.gitExternal)) == 0 ? kExitSame
                                                                              : kExitTrouble;
  const int status =
      StreamResult(options, paths, CompareSettings, toStandardOutput, inJapanese, inputs);
  return status == kExitDifferent ? kExitSame : status;
}

}  // namespace

void SetUpBatchProcess() {
  UseBinaryStandardStreams();
  SetMessageAnswerer(AnswerOnStandardError);
  // Interrupted, the command leaves no temporary file and ends as on trouble.
  RemoveTemporaryFileOnSignals(kExitTrouble);
  // A named pipe is read as its writer sends it, however late the writer opens it.
  AwaitPipeWriters(true);
}

int BatchMain(const std::vector<std::string>& arguments, const StreamInputs& inputs) {
  Text error;
  const std::optional<BatchOptions> options = ParseArguments(arguments, error);
  const bool inJapanese = JapaneseMessages();
  if (!options) {
    WriteToStandardError("pairlet-batch: " + error.In(inJapanese) + "\n" +
                         BatchUsageError(inJapanese));
    return kExitTrouble;
  }
  if (options->help || options->version) {
    const int failed = WriteToStandardOutput(options->help ? BatchHelp(inJapanese)
                                                           : "pairlet-batch " PAIRLET_VERSION "\n");
    if (failed == 0) return kExitSame;
    WriteToStandardError(StreamFailureText(Unwritten::Output, false, failed, inJapanese));
    return kExitTrouble;
  }
  try {
    BatchOptions resolved = *options;
    FindFileInFolder(resolved);
    return RunBatch(resolved, inputs);
  } catch (const std::bad_alloc&) {
    // Anywhere else in the run; a temporary result file has been removed as
    // the exception passed.
    WriteToStandardError(
        OutOfMemoryText(options->outputPath && *options->outputPath == "-", inJapanese));
    return kExitTrouble;
  }
}
