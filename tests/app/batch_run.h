// Running the batch command in the tests: its output lands in files of a
// temporary folder, and a short settings file keeps its results short.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

using BatchRun = ProgramRun;

// Runs the batch command (program) with args; its output lands in dir. With
// inDir it runs in dir as its current folder.
inline BatchRun RunBatch(const std::vector<std::string>& args, const TempDir& dir,
                         const std::string& program = PAIRLET_BATCH, bool inDir = false) {
  return RunProgram(program, args, inDir ? dir.path() : std::string(), dir.file("batch.out"),
                    dir.file("batch.err"));
}

// A copy of the batch command in its own folder, so that the settings file
// and the default result file beside it are the test's own.
inline std::string CopyProgramInto(const TempDir& dir) {
  const std::string copy = dir.file(std::filesystem::path(PAIRLET_BATCH).filename().string());
  std::filesystem::copy_file(PAIRLET_BATCH, PathOf(copy));
  return copy;
}

// A settings file with the tab layout and no header, so results are short.
inline std::string WritePlainSettings(const TempDir& dir, const std::string& extra = "") {
  return dir.Write(
      "plain.ini",
      "[FILES]\r\nFILE_WIN=3\r\n[OUTPUT]\r\nCOL_OPT=1\r\n[CONFIG]\r\nLINE_NUM=1\r\n" + extra);
}
