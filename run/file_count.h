// A chosen file's line count for the main window, before any run: the file
// is read through as a run reads it, with the settings' line rules, holding
// none of its lines, so that a file of any size is counted in little memory
// (on a thread of the caller's, so that the window stays live).
#pragma once

#include <cstdint>

#include "core/load_file.h"
#include "core/records.h"
#include "run/stream_reader.h"
#include "settings/compare_settings.h"

struct FileCount {
  LoadStatus status = LoadStatus::Failed;
  bool stopped = false;     // inputs.stop asked the count to stop
  bool outOfMemory = false;
  int systemError = 0;      // of a read of the open file that failed, when the system gave one
  std::uint64_t lines = 0;  // as many as a load would hold
  TextEncoding encoding = TextEncoding::Cp932;
  bool sevenBit = false;
  std::uint64_t loneLfs = 0;
};

// Counts the lines of the file whose facts TakeFileFacts took into rec,
// holding it to them (Changed when it is not that file from start to end).
FileCount CountFileLines(const FileRec& rec, const Settings& settings,
                         const StreamInputs& inputs = {});

// The message of a count that failed (not one that was stopped): the open
// error, the read error with the system's reason, or the file that changed.
Message FileCountMessage(const FileRec& rec, const FileCount& count);
