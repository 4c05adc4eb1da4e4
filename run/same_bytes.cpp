#include "run/same_bytes.h"

#include <cstring>
#include <string>

#include "platform/byte_buffer.h"
#include "platform/file_facts.h"
#include "platform/sequential_file.h"

namespace {

// The size of each read.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Fills into with the next n bytes of file, or as many as are left: how
// many; nothing when a read fails or the file changed.
std::optional<std::size_t> ReadUpTo(SequentialFile& file, char* into, std::size_t n) {
  std::size_t filled = 0;
  while (filled < n) {
    const std::optional<std::size_t> got = file.Read(into + filled, n - filled);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    filled += *got;
  }
  return filled;
}

// The file at rec's path is still the file its facts describe.
bool StillAsTaken(const FileRec& rec) {
  const std::optional<FileState> now = FileStateOf(rec.FullPath);
  return now && Unchanged(*rec.State, *now);
}

}  // namespace

std::optional<bool> SameBytes(const FileRec& a, const FileRec& b) {
  if (!a.State || !b.State) return std::nullopt;
  const FileState& stateA = *a.State;
  const FileState& stateB = *b.State;
  constexpr auto kRegular = FileState::Kind::Regular;
  if (stateA.kind != kRegular || stateB.kind != kRegular) return std::nullopt;
  // Both were read to their ends as their facts describe them, so the facts
  // answer for them as long as the files are still so.
  if (stateA.device == stateB.device && stateA.file == stateB.file)
    return StillAsTaken(a) ? std::optional<bool>(true) : std::nullopt;
  if (stateA.sizeIsLength && stateB.sizeIsLength && stateA.size != stateB.size)
    return StillAsTaken(a) && StillAsTaken(b) ? std::optional<bool>(false) : std::nullopt;

  SequentialFile fileA, fileB;
  if (fileA.Open(a.FullPath, ReadableKinds::RegularFiles, stateA) != ReadStatus::Read ||
      fileB.Open(b.FullPath, ReadableKinds::RegularFiles, stateB) != ReadStatus::Read)
    return std::nullopt;
  ByteBuffer pieceA(kPiece), pieceB(kPiece);
  for (;;) {
    const std::optional<std::size_t> gotA = ReadUpTo(fileA, pieceA.data(), kPiece);
    const std::optional<std::size_t> gotB = ReadUpTo(fileB, pieceB.data(), kPiece);
    if (!gotA || !gotB) return std::nullopt;
    if (*gotA != *gotB || std::memcmp(pieceA.data(), pieceB.data(), *gotA) != 0) {
      // A difference counts only in files that are still as they were compared.
      return StillAsTaken(a) && StillAsTaken(b) ? std::optional<bool>(false) : std::nullopt;
    }
    // Both ends were reached, each read as its facts promised.
    if (*gotA < kPiece) return true;
  }
}
