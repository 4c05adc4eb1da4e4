// One entry of a folder comparison: a relative path present in either tree,
// what stands there on each side, and how the two compare. Every form of the
// folder report, and the window, show the same statuses by the same words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "core/row_consumer.h"
#include "platform/folder_listing.h"
#include "platform/text_encoding.h"

enum class EntryStatus : std::uint8_t {
  Same,         // the same bytes; a folder with nothing but same entries under it
  SameText,     // other bytes, no difference under the settings in force
  Different,    // differences (text rows, binary bytes, or under a folder)
  OnlyA,        // present in tree A only
  OnlyB,        // present in tree B only
  TypeDiffers,  // a file on one side, a folder or another kind on the other
  Error,        // could not be read
  Skipped,      // left out by a filter, or a FIFO, device or socket (never opened)
};
inline constexpr std::size_t kEntryStatusCount = 8;

// The word of a status, as every report writes it.
inline constexpr std::string_view StatusWord(EntryStatus status) {
  constexpr std::array<std::string_view, kEntryStatusCount> kWords = {
      "same", "same_text", "different", "only_a", "only_b", "type_differs", "error", "skipped"};
  return kWords[static_cast<std::size_t>(status)];
}

// The word of an entry's kind: "file", "folder", "link" or "other".
inline constexpr std::string_view KindWord(EntryKind kind) {
  constexpr std::array<std::string_view, 4> kWords = {"file", "folder", "link", "other"};
  return kWords[static_cast<std::size_t>(kind)];
}

// True for the statuses that make a comparison come out different (exit
// status 1 of the batch command, a mark on the folders above).
inline constexpr bool Differs(EntryStatus status) {
  return status == EntryStatus::Different || status == EntryStatus::OnlyA ||
         status == EntryStatus::OnlyB || status == EntryStatus::TypeDiffers;
}

// One side of an entry, as far as it is there.
struct EntrySide {
  // What stands there, as it is compared: a link to a file is the file (it
  // is compared as the file it leads to), a link to a folder is a folder
  // only where links are followed; nothing when the side has no such entry.
  std::optional<EntryKind> kind;
  std::optional<std::uint64_t> size;  // files only
  std::optional<std::time_t> modified;
  std::optional<TextEncoding> encoding;  // files read as text only
  bool sevenBit = false;                 // every byte below 0x80 (ASCII where the encoding allows)
};

// Why an entry could not be read.
struct EntryError {
  int side = 0;         // 0 for tree A, 1 for tree B
  int code = 0;         // the system's error number (0 when it gave none)
  bool changed = false;  // the file changed while it was read
};

struct FolderEntry {
  std::string path;  // relative, its folders joined by "/"; bytes, not always valid UTF-8
  std::size_t depth = 0;  // how many folders it lies in below the top (0 for the top's own entries)
  EntrySide a, b;
  EntryStatus status = EntryStatus::Same;
  // A folder present on both sides whose status is only known once all
  // under it is: it comes before them with status Same, and its status
  // follows (FolderSink::Settled).
  bool settled = true;
  // Files under a folder present on one side only (which is one entry).
  std::optional<std::uint64_t> files;
  bool binary = false;              // compared by bytes only
  std::optional<RowCounts> rows;    // text files that were compared by their lines
  std::optional<EntryError> error;  // for Error
};

// The entries of each status.
struct FolderSummary {
  std::array<std::uint64_t, kEntryStatusCount> entries{};
  void Count(EntryStatus status) { ++entries[static_cast<std::size_t>(status)]; }
  std::uint64_t Of(EntryStatus status) const { return entries[static_cast<std::size_t>(status)]; }
};
