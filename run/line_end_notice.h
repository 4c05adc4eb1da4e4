#pragma once

#include <string>

#include "core/records.h"

// What the viewer tells of the files of a run whose lone LFs stayed inside
// their lines (read with lines that end only at CR or CR LF): which files, how
// many such LFs, and how to end lines at them too: the button beside the
// notice that compares again (withButton), else the setting and the command
// line's option. Empty when neither file held any.
std::string LineEndNotice(const FileRec& fileA, const FileRec& fileB, bool withButton = true);
