// The texts the folder reports share: an entry's error with its side, the
// name of a side's encoding, a side's time stamp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/folder_entry.h"
#include "platform/system_reason.h"

// "A: Permission denied", "B: it changed while it was read" (in Japanese
// 「A: 許可がありません」).
std::string EntryErrorText(const EntryError& error, ReasonLanguage language);

// The encoding a side was read in, "ASCII" for 7-bit text; empty when it
// was not read as text.
std::string_view SideEncodingName(const EntrySide& side);

// The side's last write as ISO 8601 with the local offset; nothing when not known.
std::optional<std::string> SideIsoStamp(const EntrySide& side);

// A path as people read it: valid UTF-8 as it is, every byte that is not
// (and every control character) as "\xNN", so that no name can break a line
// or steer a terminal.
std::string EscapedPath(std::string_view path);
