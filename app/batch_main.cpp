// pairlet-batch: compares two files from the command line and writes the same
// result file as the window's run, for scripts and terminals.
//
// Exit status: 0 when every row is a same row, 1 when any row differs, 2 on
// trouble (the message goes to standard error and nothing else is written).
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/load_file.h"
#include "platform/app_places.h"
#include "platform/app_places_help.h"
#include "platform/file_facts.h"
#include "platform/file_io.h"
#include "platform/locale_language.h"
#include "platform/message.h"
#include "platform/program_folder.h"
#include "platform/temp_file.h"
#include "platform/terminal.h"
#include "platform/text_encoding.h"
#include "report/report_choice.h"
#include "report/summary_line.h"
#include "report/write_result_file.h"
#include "run/globals.h"
#include "run/startup.h"
#include "run/stream_compare.h"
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
    "  --input-encoding ENCODING\n"
    "                   read both files in this encoding: auto (detect each),\n"
    "                   cp932 (or sjis, shift_jis, ms932, windows-31j), utf-8\n"
    "                   (utf8), euc-jp (eucjp), iso-2022-jp (jis), utf-16 or\n"
    "                   utf-16le (little-endian unless a byte-order mark says\n"
    "                   not), utf-16be; in any letter case, with or without\n"
    "                   \"-\" and \"_\"\n"
    "  --output-encoding auto|cp932|utf-8\n"
    "                   write the result in this encoding (auto: CP932 when both\n"
    "                   files were CP932 or ASCII, otherwise UTF-8), spelt as\n"
    "                   for --input-encoding\n"
    "  --input-line-ends cr|any\n"
    "                   where the lines of both files end: cr, only at CR or\n"
    "                   CR LF (an LF alone stays inside its line); any, at an LF\n"
    "                   alone too\n"
    "  --output-line-ends crlf|lf\n"
    "                   the result's line ends: crlf, CR LF after each record\n"
    "                   and a lone CR between the lines of the header's and the\n"
    "                   footer's records; lf, an LF alone after every line\n"
    "  --format text|html|json\n"
    "                   the result's form: text, the side-by-side layout of the\n"
    "                   settings (the default); html, one page to read in a\n"
    "                   browser, print or send; json, for programs; HTML and\n"
    "                   JSON are always UTF-8 with LF line ends\n"
    "  --context N      leave out the same rows that are more than N rows away\n"
    "                   from a change; a row in their place says how many and\n"
    "                   which lines\n"
    "  --summary        after the result, write one line with the rows of each\n"
    "                   kind and whether the files are the same to standard\n"
    "                   output (to standard error when the result goes there)\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "The encoding and line-end options override the settings IN_CODE, OUT_CODE,\n"
    "IN_EOL and OUT_EOL (the result's encoding and line ends shape the text form\n"
    "only). A result written to standard output that is a terminal comes in\n"
    "the terminal's encoding (the locale's codeset, when it is UTF-8 or CP932)\n"
    "unless OUT_CODE or --output-encoding names one, and with LF line ends\n"
    "unless --output-line-ends asks for CR LF; a file or a pipe gets it as the\n"
    "settings say.\n"
    "\n"
    "A file read with lines that end only at CR or CR LF, but that holds LFs\n"
    "alone (a file with LF line ends), is named on standard error with the way\n"
    "to end its lines at LF; the result is written all the same.\n"
    "\n";

constexpr const char kHelpAfterPlaces[] =
    "Both files are compared as they are read, and each row is written as soon\n"
    "as it is decided, so files of any size compare in a few megabytes of\n"
    "memory: enough for CHK_BUF + 3 of the longest lines and some batches of\n"
    "lines. When even that cannot be had, the command says it is out of memory\n"
    "and ends with status 2; no result file is written then, while a result on\n"
    "standard output stops where the memory ran out.\n"
    "\n"
    "Exit status: 0 when the files are the same, 1 when they differ, 2 on trouble\n"
    "(which file, what went wrong and why go to standard error).\n";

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
    "  --input-encoding 文字コード\n"
    "                       両方のファイルをこの文字コードで読みます: auto (ファイル\n"
    "                       ごとに判別)、cp932 (sjis, shift_jis, ms932, windows-31j\n"
    "                       も同じ)、utf-8 (utf8)、euc-jp (eucjp)、iso-2022-jp\n"
    "                       (jis)、utf-16 か utf-16le (バイト順マークがなければ\n"
    "                       リトルエンディアン)、utf-16be。大文字と小文字は区別\n"
    "                       せず、\"-\" と \"_\" はあってもなくてもかまいません\n"
    "  --output-encoding auto|cp932|utf-8\n"
    "                       結果をこの文字コードで書きます (auto: 両方のファイルが\n"
    "                       CP932 か ASCII なら CP932、それ以外は UTF-8)。書き方は\n"
    "                       --input-encoding と同じです\n"
    "  --input-line-ends cr|any\n"
    "                       両方のファイルの行の終わり: cr は CR か CR LF だけで\n"
    "                       (単独の LF は行の中に残ります)、any は単独の LF でも\n"
    "                       行が終わります\n"
    "  --output-line-ends crlf|lf\n"
    "                       結果の改行: crlf は各レコードの後に CR LF、ヘッダと\n"
    "                       フッタのレコードの中の行の間に単独の CR。lf はどの行\n"
    "                       の後も単独の LF です\n"
    "  --format text|html|json\n"
    "                       結果の形式: text は設定どおりの左右に並べた形 (既定)、\n"
    "                       html はブラウザで読んだり印刷したり送ったりできる\n"
    "                       一つのページ、json はプログラム向けです。HTML と JSON\n"
    "                       はいつも UTF-8、LF の改行です\n"
    "  --context N          変更から N 行より離れた同じ行を省きます。省いたところ\n"
    "                       には、何行でどの行かを示す行が入ります\n"
    "  --summary            結果を書いた後、種類ごとの行数と同じかどうかを一行で\n"
    "                       標準出力に書きます (結果を標準出力に書くときは標準\n"
    "                       エラー出力に書きます)\n"
    "  --help               この説明を表示して終了します\n"
    "  --version            バージョンを表示して終了します\n"
    "\n"
    "文字コードと改行のオプションは設定の IN_CODE、OUT_CODE、IN_EOL、OUT_EOL に優先\n"
    "します (結果の文字コードと改行は text の形式にだけ関わります)。\n"
    "結果を標準出力に書き、それが端末のときは、OUT_CODE か --output-encoding で\n"
    "文字コードを決めていなければ端末の文字コード (ロケールの文字コードが UTF-8 か\n"
    "CP932 のとき) で、--output-line-ends で CR LF を選んでいなければ LF の改行で\n"
    "書きます。ファイルやパイプには設定どおりに書きます。\n"
    "\n"
    "CR か CR LF だけで行が終わるように読んだファイルに単独の LF があると (LF 改行\n"
    "のファイル)、そのファイルと、LF でも行を終わらせる方法を標準エラー出力に書き\n"
    "ます。結果はそのまま書き出します。\n"
    "\n";

constexpr const char kHelpJaAfterPlaces[] =
    "二つのファイルは読みながら比較し、行の比較結果は決まるたびに書き出すので、\n"
    "どんなに大きなファイルでも数メガバイトのメモリで比較できます (CHK_BUF + 3 行分\n"
    "の最も長い行と、読んだ行のいくつかのまとまりの分)。それだけのメモリもないとき\n"
    "はメモリが足りないことを書いて終了コード 2 で終わります。結果ファイルはそのとき\n"
    "書き出しません。標準出力への結果はメモリが足りなくなったところで途切れます。\n"
    "\n"
    "終了コード: 同じなら 0、違いがあれば 1、問題が起きたときは 2 (どのファイルで何が\n"
    "起き、その理由は何かを標準エラー出力に書きます)。\n";

struct BatchOptions {
  std::optional<std::string> settingsPath;
  std::optional<std::string> outputPath;
  std::optional<std::int16_t> inCode;
  std::optional<std::int16_t> outCode;
  std::optional<std::int16_t> inEol;
  std::optional<std::int16_t> outEol;
  ReportChoice report;
  bool summary = false;
  std::vector<std::string> files;
  bool help = false;
  bool version = false;
};

// The option that takes a value and that arg names (as "--name" or
// "--name=value"), or the empty text.
std::string_view ValueOptionName(std::string_view arg) {
  for (std::string_view name : {"--settings", "--output", "--input-encoding", "--output-encoding",
                                "--input-line-ends", "--output-line-ends", "--format", "--context"})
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
    } else if (arg == "--summary") {
      options.summary = true;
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
      } else if (name == "--input-encoding" || name == "--output-encoding") {
        const bool input = name == "--input-encoding";
        const auto code = input ? InCodeFromName(value) : OutCodeFromName(value);
        if (!code) {
          error = {"unknown encoding " + value + " for " + std::string(name),
                   std::string(name) + " の文字コード " + value + " は使えません"};
          return std::nullopt;
        }
        (input ? options.inCode : options.outCode) = code;
      } else if (name == "--format") {
        const auto code = WordCode<3>({"text", "html", "json"}, value);
        if (!code) {
          error = {"unknown format " + value + " for --format (text, html or json)",
                   "--format の形式 " + value + " は使えません (text、html、json のどれか)"};
          return std::nullopt;
        }
        options.report.format = static_cast<ReportFormat>(*code);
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
  if (!options.help && !options.version && options.files.size() != 2) {
    error = options.files.size() < 2
                ? Text{"two files are needed", "ファイルを二つ指定してください"}
                : Text{"too many files", "ファイルが多すぎます"};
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

// Which file and what went wrong with it.
Text FileFailure(FileRole role, const std::string& path) {
  const RoleWording& w = WordingOf(role);
  return {"cannot " + std::string(w.englishAction) + " the " + w.english + " '" + path + "'",
          std::string(w.japanese) + "「" + path + "」" + w.japaneseFailure};
}

// One line that tells of a file whose lone LFs stayed inside its lines, and
// how to end its lines at them; nothing when it held none.
std::string LoneLfNotice(FileRole role, const std::string& path, const FileRec& file,
                         bool inJapanese) {
  const std::uint64_t n = file.LoneLfsInLines;
  if (n == 0) return {};
  const RoleWording& w = WordingOf(role);
  const std::string count = std::to_string(n);
  const Text text{
      "the " + std::string(w.english) + " '" + path + "' holds " + count +
          (n == 1 ? " LF without a CR; it stays" : " LFs without a CR; they stay") +
          " inside its lines, which end only at CR or CR LF (--input-line-ends any, or IN_EOL=1 "
          "in the settings, ends lines at " +
          (n == 1 ? "it" : "them") + " too)",
      std::string(w.japanese) + "「" + path + "」の CR のない LF " + count +
          " 個は行の中に残りました (行は CR か CR LF だけで終わります)。--input-line-ends any "
          "(設定では IN_EOL=1) でそこでも行が終わります"};
  return "pairlet-batch: " + text.In(inJapanese) + "\n";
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

// Compares the files as they are read and writes the result as its rows come;
// returns the exit status. Trouble is told on standard error.
int StreamResult(const BatchOptions& options, bool toStandardOutput, bool inJapanese) {
  SetTypedFilePath(FileA, options.files[0]);
  SetTypedFilePath(FileB, options.files[1]);
  StreamOutcome outcome;
  bool written = false;
  const auto write = [&](int fd) {
    BufferedOutput out(fd);
    ChosenReport report(options.report, out);
    outcome = CompareStreams(FileA, FileB, CompareSettings, report.Sink());
    written = !outcome.failure && out.Flush();
    return written;
  };
  if (toStandardOutput)
    write(STDOUT_FILENO);
  else
    ReplaceResultFile(CompareSettings, write);
  if (outcome.failure == StreamFailure::OutOfMemory) {
    WriteToStandardError(OutOfMemoryText(toStandardOutput, inJapanese));
    return kExitTrouble;
  }
  if (outcome.failure == StreamFailure::ReadFailed) {
    // What the checks could not foresee (a read error) is told as the
    // window's run tells it.
    ShowOpenError();
    ShowMessage(outcome.failedFile == 0 ? "比較ファイルに指定したファイルが存在しません。"
                                        : "対象ファイルに指定したファイルが存在しません。",
                MessageIcon::Information, MessageButtons::Ok, "ファイルオープンエラー");
    return kExitTrouble;
  }
  if (!written) {
    // A descriptor is named as on the command line, where "-" is standard output.
    ShowResultWriteError(toStandardOutput ? "-" : CompareSettings.OUT_PATH);
    return kExitTrouble;
  }
  WriteToStandardError(LoneLfNotice(FileRole::Comparison, options.files[0], FileA, inJapanese) +
                       LoneLfNotice(FileRole::Target, options.files[1], FileB, inJapanese));
  if (options.summary) {
    // Beside a result on standard output, the summary goes where it cannot
    // mix with it.
    const std::string line = SummaryLine(outcome.totals, inJapanese ? SummaryLanguage::Japanese
                                                                    : SummaryLanguage::English) +
                             "\n";
    (toStandardOutput ? WriteToStandardError : WriteToStandardOutput)(line);
  }
  return outcome.totals.FilesSame() ? kExitSame : kExitDifferent;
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

// A result shown on a terminal is written as the terminal shows it: in its
// encoding, where neither the options nor the settings name one (OUT_CODE
// neither 1 nor 2) and the terminal's is one a result can be written in
// (another, such as the C locale's ASCII or EUC-JP, leaves the result as a
// file would get it), and with LF line ends where neither asks for others.
void SuitTheTerminal(Settings& settings, const BatchOptions& options) {
  if (!options.outCode && settings.OUT_CODE != 1 && settings.OUT_CODE != 2) {
    const std::optional<std::int16_t> code = OutCodeFromName(TerminalCodeset());
    if (code == 1 || code == 2) settings.OUT_CODE = *code;
  }
  if (!options.outEol) settings.OUT_EOL = 1;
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
  if (options.inEol) CompareSettings.IN_EOL = *options.inEol;
  if (options.outEol) CompareSettings.OUT_EOL = *options.outEol;
  if (toStandardOutput && StandardOutputIsTerminal()) SuitTheTerminal(CompareSettings, options);

  // An installed program's default result folder may not exist yet.
  if (!options.outputPath) MakeUserFolder(Places.dataDir);
  if (!CheckFiles(options, toStandardOutput, inJapanese)) return kExitTrouble;
  return StreamResult(options, toStandardOutput, inJapanese);
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  SetMessageAnswerer(AnswerOnStandardError);
  // Interrupted, the command leaves no temporary file and ends as on trouble.
  RemoveTemporaryFileOnSignals(kExitTrouble);
  // A named pipe is read as its writer sends it, however late the writer opens it.
  AwaitPipeWriters(true);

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
    WriteToStandardOutput(inJapanese
                              ? std::string(kUsageJa) + kHelpJa +
                                    PlacesHelp(HelpOf::BatchCommand, true) + kHelpJaAfterPlaces
                              : std::string(kUsage) + kHelp +
                                    PlacesHelp(HelpOf::BatchCommand, false) + kHelpAfterPlaces);
    return kExitSame;
  }
  if (options->version) {
    std::puts("pairlet-batch " PAIRLET_VERSION);
    return kExitSame;
  }
  try {
    return RunBatch(*options);
  } catch (const std::bad_alloc&) {
    // Anywhere else in the run; a temporary result file has been removed as
    // the exception passed.
    WriteToStandardError(
        OutOfMemoryText(options->outputPath && *options->outputPath == "-", inJapanese));
    return kExitTrouble;
  }
}
