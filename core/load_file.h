// Reading an input file into its record, with the empty-line, blank and tab
// rules of the settings. A CP932 (or ASCII) file's lines stay CP932 bytes; a
// file in any other encoding is read into the UTF-8 working form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"
#include "settings/compare_settings.h"

// Reads the file at rec.FullPath into rec (SizeText, StampText, Lines). On a
// failure shows the open-error message and returns false; the lines of the
// previous load stay.
// The encoding is the one IN_CODE forces, else the one detected; it is kept
// in rec.Encoding.
bool LoadFile(FileRec& rec, const Settings& settings);

// LoadFile without the message, so that it may run on a thread of its own;
// the message of a failure is ShowOpenError's.
bool ReadInputFile(FileRec& rec, const Settings& settings);

// Sets rec.SizeText and rec.StampText from the file at rec.FullPath, before
// it is opened; false when there is no file there.
bool TakeFileFacts(FileRec& rec);

// Shows the message of a failed load (see LoadFile); returns false.
bool ShowOpenError();

// Brings the lines of two loaded files to one form: when one file's lines are
// the UTF-8 working form, the other's CP932 lines are converted to it too.
void UseOneWorkingForm(FileRec& a, FileRec& b);

// SPC_CHK 1: every run of blanks (half-width 0x20, full-width 0x81 0x40)
// becomes its first character; any other non-zero value: all blanks go.
std::string NormalizeBlanks(std::string_view line, std::int16_t spcChk);

// TAB_CODE 1: each tab becomes tabNum blanks; any other non-zero value: each
// tab becomes tabChar (CP932 bytes). One pass; inserted text is not examined.
std::string ConvertTabs(std::string_view line, std::int16_t tabCode, std::int16_t tabNum,
                        std::string_view tabChar);
