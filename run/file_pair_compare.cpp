#include "run/file_pair_compare.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "core/load_file.h"
#include "platform/byte_buffer.h"
#include "platform/listed_file.h"
#include "platform/text_encoding.h"
#include "report/report_sink.h"
#include "run/stream_compare.h"

namespace {

// How much of each file is read at a time when comparing bytes, and how much
// of its start tells whether it is binary.
constexpr std::size_t kPiece = std::size_t{256} << 10;
constexpr std::size_t kHead = std::size_t{64} << 10;
// What a streamed text comparison holds at most, as far as the budget goes:
// the look-ahead's lines and a few batches of each file.
constexpr std::size_t kTextShare = std::size_t{8} << 20;
// How far apart two last-write times may be in quick mode (FAT keeps them
// to 2 seconds).
constexpr std::time_t kQuickSlack = 2;

void SetError(FolderEntry& entry, int side, int code, bool changed = false) {
  entry.status = EntryStatus::Error;
  entry.error = EntryError{side, code, changed};
}

// The file that failed, from the reader that failed.
void SetReadError(FolderEntry& entry, int side, const ListedFile& file, ReadStatus status) {
  const int code = status == ReadStatus::Missing && file.error() == 0 ? ENOENT : file.error();
  SetError(entry, side, code, status == ReadStatus::Changed || file.changed());
}

// Fills piece with up to its size from file: how many bytes, nothing on a failure.
std::optional<std::size_t> Fill(ListedFile& file, char* into, std::size_t n) {
  std::size_t filled = 0;
  while (filled < n) {
    const std::optional<std::size_t> got = file.Read(into + filled, n - filled);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    filled += *got;
  }
  return filled;
}

// How reading the two files side by side ended.
enum class BytesOutcome { Same, Different, Failed, Stopped };

// Reads both files from their starts: the same bytes to the end of both, or
// the first piece that differs. The first kHead bytes of each are kept in
// heads (as much as was read).
BytesOutcome CompareBytes(ListedFile (&files)[2], std::string (&heads)[2], std::size_t piece,
                          const std::function<bool()>& stop, FolderEntry& entry) {
  ByteBuffer pieces[2] = {ByteBuffer(piece), ByteBuffer(piece)};
  for (bool first = true;; first = false) {
    if (stop && stop()) return BytesOutcome::Stopped;
    std::size_t got[2];
    for (int side = 0; side < 2; ++side) {
      const std::optional<std::size_t> n = Fill(files[side], pieces[side].data(), piece);
      if (!n) {
        SetReadError(entry, side, files[side], ReadStatus::Failed);
        return BytesOutcome::Failed;
      }
      got[side] = *n;
      if (first) heads[side].assign(pieces[side].data(), std::min(*n, kHead));
    }
    if (got[0] != got[1] || std::memcmp(pieces[0].data(), pieces[1].data(), got[0]) != 0)
      return BytesOutcome::Different;
    if (got[0] < piece) return BytesOutcome::Same;
  }
}

// Rows are only counted: the run's totals hold the counts.
class CountOnly final : public RowSink {
 public:
  void Begin(const ReportStart&) override {}
  void Row(std::uint64_t, const ResultRow&) override {}
  void Gap(const RowGap&) override {}
  void End(const ReportTotals&) override {}
};

}  // namespace

bool ComparePair(const PairPaths& paths, const Settings& settings, bool quick,
                 MemoryBudget& budget, const std::function<bool()>& stop, FolderEntry& entry) {
  if (quick) {
    const bool sameSize = entry.a.size == entry.b.size;
    const std::time_t a = entry.a.modified.value_or(0), b = entry.b.modified.value_or(0);
    const bool closeTimes = (a > b ? a - b : b - a) <= kQuickSlack;
    entry.status = sameSize && closeTimes ? EntryStatus::Same : EntryStatus::Different;
    return false;
  }
  std::string heads[2];
  {
    ListedFile files[2];
    const std::string* const path[2] = {&paths.a, &paths.b};
    const FileState* const listed[2] = {&paths.listedA, &paths.listedB};
    for (int side = 0; side < 2; ++side) {
      const ReadStatus opened = files[side].Open(*path[side], *listed[side]);
      if (opened != ReadStatus::Read) {
        SetReadError(entry, side, files[side], opened);
        return false;
      }
    }
    // The listing's sizes were taken a moment before: the open files' are
    // the ones that count.
    entry.a.size = files[0].state().size;
    entry.b.size = files[1].state().size;
    entry.a.modified = files[0].state().writeTime;
    entry.b.modified = files[1].state().writeTime;
    if (entry.a.size == entry.b.size) {
      // A small file is read whole, in one piece just larger than it.
      const std::size_t piece =
          static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, *entry.a.size + 1));
      BudgetShare share(budget, 2 * piece);
      switch (CompareBytes(files, heads, piece, stop, entry)) {
        case BytesOutcome::Same:
          entry.status = EntryStatus::Same;
          return false;
        case BytesOutcome::Failed:
          return false;
        case BytesOutcome::Stopped:
          return true;
        case BytesOutcome::Different:
          break;
      }
    } else {
      for (int side = 0; side < 2; ++side) {
        heads[side].resize(kHead);
        const std::optional<std::size_t> n = Fill(files[side], heads[side].data(), kHead);
        if (!n) {
          SetReadError(entry, side, files[side], ReadStatus::Failed);
          return false;
        }
        heads[side].resize(*n);
      }
    }
  }
  if (HoldsBinary(heads[0]) || HoldsBinary(heads[1])) {
    entry.binary = true;
    entry.status = EntryStatus::Different;
    return false;
  }

  BudgetShare share(budget, kTextShare);
  FileRec a, b;
  SetTypedFilePath(a, paths.a);
  SetTypedFilePath(b, paths.b);
  CountOnly counts;
  StreamInputs inputs;
  inputs.stop = stop;
  const StreamOutcome outcome = CompareStreams(a, b, settings, counts, inputs);
  if (outcome.failure == StreamFailure::Stopped) return true;
  if (outcome.failure == StreamFailure::OutOfMemory) {
    SetError(entry, 0, ENOMEM);
    return false;
  }
  if (outcome.failure == StreamFailure::ReadFailed) {
    SetError(entry, outcome.failedFile, outcome.systemError, outcome.fileChanged);
    return false;
  }
  entry.a.encoding = a.Encoding;
  entry.b.encoding = b.Encoding;
  entry.a.sevenBit = a.SevenBit;
  entry.b.sevenBit = b.SevenBit;
  entry.rows = static_cast<const RowCounts&>(outcome.totals);
  entry.status = outcome.totals.FilesSame() ? EntryStatus::SameText : EntryStatus::Different;
  return false;
}
