// The folder comparison run: the walk on a thread of its own, the pairs of
// files compared on a pool of workers within one memory budget, and the
// entries handed to the sink in path order whatever order the workers
// finish in.
#pragma once

#include <stop_token>

#include "run/folder_request.h"

// Lists both top folders first: a missing or unreadable one is the outcome's
// topError, before any entry. Returns once every entry has gone to the sink,
// or, when stop is requested, once the workers have stopped.
FolderOutcome CompareFolders(const FolderRequest& request, FolderSink& sink,
                             std::stop_token stop = {});
