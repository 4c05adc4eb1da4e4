// Compares two files and writes one report of the comparison, for the tests
// that look at a whole report from outside (the browser test, the JSON
// read-back test) and for bench/report_bench.sh:
//
//   report_writer [--settings FILE] [--format text|html|json|summary]
//                 [--context N] [--times] --output FILE FILE_A FILE_B
//
// --times prints the seconds spent loading and comparing, and writing (wall
// and processor time), to standard error. Exit status: 0 same, 1 different, 2 trouble.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/compare_files.h"
#include "core/load_file.h"
#include "platform/file_io.h"
#include "report/changes_only.h"
#include "report/feed_rows.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/summary_line.h"
#include "report/write_result_file.h"
#include "settings/settings_file.h"

namespace {

// Without settings the defaults are used, and without context every row goes to the writer. Parse
// leaves exactly two files.
struct Options {
  std::optional<std::string> settings;
  std::string format = "text";
  std::optional<std::uint32_t> context;
  bool times = false;
  std::string output;
  std::vector<std::string> files;
};

// Returns 2, the trouble exit status, so callers can write return Fail(...).
int Fail(const std::string& why) {
  std::fprintf(stderr, "report_writer: %s\n", why.c_str());
  return 2;
}

// An option that takes a value matches only when a value follows it. A trailing "--output"
// therefore falls through to the final branch and fails. Any argument that does not begin with
// "--" counts as a file.
std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--settings" && hasValue) {
      o.settings = argv[++i];
    } else if (arg == "--format" && hasValue) {
      o.format = argv[++i];
    } else if (arg == "--context" && hasValue) {
      o.context = static_cast<std::uint32_t>(std::stoul(argv[++i]));
    } else if (arg == "--output" && hasValue) {
      o.output = argv[++i];
    } else if (arg == "--times") {
      o.times = true;
    } else if (!arg.starts_with("--")) {
      o.files.emplace_back(arg);
    } else {
      return std::nullopt;
    }
  }
  const bool knownFormat =
      o.format == "text" || o.format == "html" || o.format == "json" || o.format == "summary";
  // Fails on an unknown format, on a file count other than two, or when no output is given.
  if (!knownFormat || o.files.size() != 2 || o.output.empty()) return std::nullopt;
  return o;
}

// Text never reaches here, because main writes it itself. Any other format that is neither html
// nor json gets the English summary writer, and Parse admits only "summary".
std::unique_ptr<RowSink> MakeWriter(std::string_view format, BufferedOutput& out) {
  if (format == "html") return std::make_unique<HtmlReport>(out);
  if (format == "json") return std::make_unique<JsonReport>(out);
  return std::make_unique<SummaryReport>(out, SummaryLanguage::English);
}

// The steady clock measures wall time that does not jump when the system clock is set.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// std::clock counts processor time from the program's start, so the write's share is taken as a
// difference from comparedCpu.
double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) return Fail("usage: see the comment at the top of report_writer.cpp");
  // Started before the settings are read, so "load and compare" also covers reading the settings
  // and inputs.
  const auto started = std::chrono::steady_clock::now();

  Settings settings = DefaultSettings(".");
  if (options->settings && !ReadSettingsFile(*options->settings, settings, "."))
    return Fail("cannot read " + *options->settings);
  FileRec a, b;
  SetFilePath(a, options->files[0], std::filesystem::path(options->files[0]).filename().string());
  SetFilePath(b, options->files[1], std::filesystem::path(options->files[1]).filename().string());
  if (!ReadInputFile(a, settings) || !ReadInputFile(b, settings))
    return Fail("cannot read the files");
  UseOneWorkingForm(a, b);
  const ResultList rows = CompareFiles(a, b, settings);
  const double compared = SecondsSince(started);
  // This reading is also the baseline subtracted after writing.
  const double comparedCpu = ProcessorSeconds();

  bool same = true;
  const auto writing = std::chrono::steady_clock::now();
  // The callback's result becomes written, and false from ReplaceFile exits with status 2.
  const bool written = ReplaceFile(
      options->output,
      [&](int fd) {
        if (options->format == "text") {
          // The text writer reports no verdict, so the files count as the same only if every row
          // is Same; no rows at all also counts as the same.
          same = std::all_of(rows.begin(), rows.end(),
                             [](const ResultRow& row) { return row.Mark == RowMark::Same; });
          return WriteResultStream(fd, a, b, rows, settings);
        }
        BufferedOutput out(fd);
        const std::unique_ptr<RowSink> writer = MakeWriter(options->format, out);
        std::optional<ChangesOnly> changes;
        // With --context, ChangesOnly stands between the rows and the writer; without it, rows go
        // straight to the writer.
        if (options->context) changes.emplace(*writer, *options->context);
        same = FeedRows(changes ? static_cast<RowSink&>(*changes) : *writer, a, b, rows, settings)
                   .FilesSame();
        // The flush decides the callback's result, so bytes still buffered that fail to write make
        // the run fail.
        return out.Flush();
      },
      SyncPolicy::NoSync);
  if (!written) return Fail("cannot write " + options->output);
  if (options->times)
    std::fprintf(stderr, "load and compare %.3f s (cpu %.3f s), write %.3f s (cpu %.3f s)\n",
                 compared, comparedCpu, SecondsSince(writing), ProcessorSeconds() - comparedCpu);
  // Exits 0 when the files are the same and 1 when they differ.
  return same ? 0 : 1;
}
