#include "platform/sequential_file.h"

std::optional<std::size_t> SequentialFile::Fail(int error, bool changed) {
  error_ = error;
  changed_ = changed;
  return std::nullopt;
}

bool SequentialFile::EndedAsExpected() {
  if (!regular()) return true;
  // The path must still name the file, unchanged: one look at it tells both
  // whether another file took its place and whether this one was written to.
  const std::optional<FileState> now = FileStateOf(path_);
  return ReadAsLong(state_, position_) && now && Unchanged(state_, *now);
}
