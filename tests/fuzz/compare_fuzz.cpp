// Loads two fuzzed files, compares them and writes the result, under the
// settings the input chooses. Besides the sanitizers it checks two things
// that must hold whatever the bytes: a file compared with itself gives only
// same rows, one per line, and every row of the fixed layout is exactly as
// wide as the layout says.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "core/compare_files.h"
#include "core/load_file.h"
#include "fuzz_input.h"
#include "platform/message.h"
#include "report/result_text.h"
#include "report/write_result_file.h"
#include "support/temp_dir.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Loads bytes as the file name in dir; false when loading failed.
bool Load(const TempDir& dir, std::string_view name, std::string_view bytes,
          const Settings& settings, FileRec& rec) {
  SetFilePath(rec, dir.Write(name, bytes), std::string(name));
  return LoadFile(rec, settings);
}

void CheckSelfComparison(const FileRec& a, Settings settings) {
  settings.CHK_OPT = 1;
  const ResultList rows = CompareFiles(a, a, settings);
  Require(rows.size() == a.LineCount());
  for (const ResultRow& row : rows) Require(row.Mark == RowMark::Same && row.TextA == row.TextB);
}

void CheckFixedWidths(const ResultList& rows, const Settings& settings) {
  RowLayout layout = MakeRowLayout(settings);
  if (layout.tabLayout) return;
  layout.rowNumbers = false;
  std::string record;
  for (const ResultRow& row : rows) {
    record.clear();
    AppendRowRecord(record, 1, row, layout);
    Require(record.size() == 2 * layout.width + MarkTextOf(RowMark::Same).size() + 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempDir dir;
  static const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  static const bool silenced = [] {
    SetMessageAnswerer([](const Message&) { return MessageAnswer::Ok; });
    return true;
  }();
  (void)silenced;

  const ComparisonInput in = SplitComparisonInput(data, size);
  FileRec a, b;
  if (!Load(dir, "a.txt", in.fileA, in.settings, a) ||
      !Load(dir, "b.txt", in.fileB, in.settings, b))
    return 0;
  const ResultList rows = CompareFiles(a, b, in.settings);
  Require(WriteResultStream(devNull, a, b, rows, in.settings));
  CheckSelfComparison(a, in.settings);
  CheckFixedWidths(rows, in.settings);
  return 0;
}
