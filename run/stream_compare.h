// The comparison of two files as they are read: each file is read on a thread
// of its own, the matcher runs over a window of each file's lines, and every
// row goes to a sink as soon as it is decided. Memory stays bounded by the
// look-ahead and a few batches of lines, whatever the size of the files. The
// best alignment (CHK_ALG) needs every line of the range at once: it holds
// them while they fit in kBestMatchBudget, and past it the look-ahead runs.
#pragma once

#include <optional>

#include "core/records.h"
#include "report/report_sink.h"
#include "run/stream_reader.h"
#include "settings/compare_settings.h"

struct StreamOutcome {
  // Nothing when every row went to the sink, from Begin to End.
  std::optional<StreamFailure> failure;
  // Which file failed to be read (0 for A, 1 for B), for ReadFailed.
  int failedFile = 0;
  // For ReadFailed, why, where known: the file changed while it was read (a
  // regular file that was not the file its facts in the header describe,
  // unchanged, from its start to its end: cut short, grown, written to,
  // replaced or removed), or else the system's error number (0 when it gave
  // none, as when nothing is at the path).
  bool fileChanged = false;
  int systemError = 0;
  // The best alignment was chosen, but the files were too large for it and
  // the look-ahead made the rows.
  bool lookedAheadInstead = false;
  ReportTotals totals;
};

// Compares the files at a.FullPath and b.FullPath under settings and hands
// the rows to sink. Fills the records' facts (SizeText, StampText, State,
// Encoding, SevenBit, LoneLfsInLines; their Lines hold no lines, only the
// form they were in). When every row is the same, totals.bytesSame tells
// whether the files hold the same bytes (SameBytes: nothing for a pipe).
// Shows nothing: a failure is returned, after which the sink may have had
// Begin and some rows but not End. The files are read through inputs, which
// may stop the run (Stopped).
StreamOutcome CompareStreams(FileRec& a, FileRec& b, const Settings& settings, RowSink& sink,
                             const StreamInputs& inputs = {});
