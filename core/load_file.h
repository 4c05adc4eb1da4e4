// Reading an input file into its record, with the empty-line, blank and tab
// rules of the settings. Lines stay CP932 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"
#include "settings/compare_settings.h"

// Reads the file at rec.FullPath into rec (SizeText, StampText, Lines). On a
// failure shows the open-error message and returns false; the lines of the
// previous load stay.
bool LoadFile(FileRec& rec, const Settings& settings);

// SPC_CHK 1: every run of blanks (half-width 0x20, full-width 0x81 0x40)
// becomes its first character; any other non-zero value: all blanks go.
std::string NormalizeBlanks(std::string_view line, std::int16_t spcChk);

// TAB_CODE 1: each tab becomes tabNum blanks; any other non-zero value: each
// tab becomes tabChar (CP932 bytes). One pass; inserted text is not examined.
std::string ConvertTabs(std::string_view line, std::int16_t tabCode, std::int16_t tabNum,
                        std::string_view tabChar);
