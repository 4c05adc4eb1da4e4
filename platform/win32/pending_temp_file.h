// The temporary file of the replacement being written, which an interrupted
// program removes before it ends (RemoveTemporaryFileOnSignals).
#pragma once

#include <string>

namespace win32 {

// Names path as the temporary file being written; "" when none is.
void SetPendingTempFile(const std::wstring& path);

}  // namespace win32
