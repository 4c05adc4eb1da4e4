// The Start action: from the two paths to the written and opened result
// file, with every check, question and message on the way. A run is a value:
// it takes a request and hands back its result, and reaches the one who
// started it only through the host.
#pragma once

#include <string>

#include "core/records.h"
#include "platform/input_file.h"
#include "run/run_host.h"
#include "run/viewed_run.h"
#include "settings/compare_settings.h"

struct RunRequest {
  std::string PathA, PathB;  // the path boxes' texts
  // The records as they were before the run: a file that fails to load
  // keeps the other's record as it was.
  FileRec FileA, FileB;
  Settings CompareSettings;  // the run's own copy
  // Where the files' bytes come from: the system's files when empty.
  InputFiles Inputs = {};
  // False for a run that only shows its rows: no result file is written or
  // opened, and nothing is asked about one.
  bool WritesResult = true;
};

enum class RunOutcome {
  Stopped,      // a path was empty or a file could not be loaded (reported)
  Refused,      // the user would not have the result file overwritten (reported)
  WriteFailed,  // the result could not be written (reported)
  Written,      // the result was written (and opened when the settings say so)
  Ended,        // written and opened, and the settings end the program now
  Cancelled,    // the host asked to stop: nothing was written
  Compared,     // the rows were made for a run that writes no result file
};

struct RunResult {
  RunOutcome outcome = RunOutcome::Stopped;
  // The records after the run; Results holds rows only when rowsMade.
  FileRec FileA, FileB;
  ResultList Results;
  Settings CompareSettings;  // the settings the run was made with
  bool rowsMade = false;
  // The best alignment was chosen, but the files were too large for it and
  // the look-ahead made the rows.
  bool lookedAheadInstead = false;
  // For rows that are all the same: whether the files' bytes are too.
  std::optional<bool> bytesSame;
  // The file that could not be read or written, when one stopped the run.
  std::string failedFile;

  // The rows with what the viewer and the save need of them.
  ViewedRun Viewed() const { return {FileA, FileB, Results, CompareSettings, bytesSame}; }
};

// Refreshes both records from the request's paths and loads both files into
// result's records, reading each in pieces and stopping between two when the
// host says so; on false the host has been told why (nothing when it
// cancelled the run).
bool PrepareFiles(const RunRequest& request, RunResult& result, RunHost& host);

// Runs one comparison.
RunResult RunCompare(const RunRequest& request, RunHost& host);
