#include "report/write_result_file.h"

// Placeholder until the writer lands.
bool WriteResultFile(const FileRec&, const FileRec&, const ResultList&, const Settings&) {
  return false;
}
