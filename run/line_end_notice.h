#pragma once

#include <string>

#include "core/records.h"

// What the viewer tells of the files of a run whose lone LFs stayed inside
// their lines (read with lines that end only at CR or CR LF): which files, how
// many such LFs, and the setting that ends lines at them too. Empty when
// neither file held any.
std::string LineEndNotice(const FileRec& fileA, const FileRec& fileB);
