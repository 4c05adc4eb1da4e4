// The comparison of two files as they are read: each file is read on a thread
// of its own, the matcher runs over a window of each file's lines, and every
// row goes to a sink as soon as it is decided. Memory stays bounded by the
// look-ahead and a few batches of lines, whatever the size of the files.
#pragma once

#include <optional>

#include "core/records.h"
#include "core/row_sink.h"
#include "run/stream_reader.h"
#include "settings/compare_settings.h"

struct StreamOutcome {
  // Nothing when every row went to the sink, from Begin to End.
  std::optional<StreamFailure> failure;
  // Which file failed to be read (0 for A, 1 for B), for ReadFailed.
  int failedFile = 0;
  ReportTotals totals;
};

// Compares the files at a.FullPath and b.FullPath under settings and hands
// the rows to sink. Fills the records' facts (SizeText, StampText, Encoding,
// LoneLfsInLines; their Lines hold no lines, only the form they were in).
// Shows nothing: a failure is returned, after which the sink may have had
// Begin and some rows but not End.
StreamOutcome CompareStreams(FileRec& a, FileRec& b, const Settings& settings, RowSink& sink);
