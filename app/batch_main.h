// pairlet-batch: compares two files from the command line and writes the same
// result file as the window's run (see batch_main.cpp for the exit status).
#pragma once

#include <string>
#include <vector>

#include "run/stream_reader.h"

// The process's part of the command: binary standard streams, messages on
// standard error, no temporary file left when interrupted, named pipes
// waited for. Once, before BatchMain.
void SetUpBatchProcess();

// Runs the command on its arguments (the program's name first) and returns
// its exit status; the files are read through inputs.
int BatchMain(const std::vector<std::string>& arguments, const StreamInputs& inputs = {});
