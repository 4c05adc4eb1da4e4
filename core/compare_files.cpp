#include "core/compare_files.h"

// Placeholder until the matcher lands.
ResultList CompareFiles(const FileRec&, const FileRec&, const Settings&) { return {}; }
