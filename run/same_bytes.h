// Whether the two files of a pair hold the same bytes: for a pair that
// compares the same under the settings, whether that is because the files
// are identical or because the settings folded their differences (line ends,
// blanks, empty lines, encodings).
#pragma once

#include <optional>

#include "core/records.h"

// Reads both files again from their starts and compares their bytes, all of
// them, exactly; call it once both records were read (loaded whole or
// streamed), with their facts (FileRec::State). Files whose sizes differ
// differ without being read, and a file beside itself (the same file under
// two names) is the same. Nothing when it cannot be told: a pipe, which
// cannot be read twice; a file without facts; a file that cannot be read
// again or is no longer the file its facts describe, unchanged (its bytes
// would say nothing of what was compared).
//
// The window's run and the viewer call it for a whole-file run whose rows
// are all the same; the streamed run fills ReportTotals::bytesSame with it.
std::optional<bool> SameBytes(const FileRec& a, const FileRec& b);
