// One comparison as the viewer and its save keep it.
#pragma once

#include <optional>

#include "core/records.h"
#include "settings/compare_settings.h"

// The two files' records (their facts, and their lines, shared with the rows
// rather than copied), the rows, and the settings the rows were made with,
// which later changes leave alone. BytesSame says, for a pair whose rows are
// all the same, whether the files' bytes are too (nothing when it could not
// be told, or when some row differs).
struct ViewedRun {
  FileRec A, B;
  ResultList Rows;
  Settings RunSettings;
  std::optional<bool> BytesSame{};
};
