// Reading an input file into its record, with the empty-line, blank and tab
// rules of the settings. A CP932 (or ASCII) file's lines stay CP932 bytes; a
// file in any other encoding is read into the UTF-8 working form.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/records.h"
#include "platform/byte_buffer.h"
#include "platform/file_io.h"
#include "platform/message.h"
#include "settings/compare_settings.h"
#include "settings/setting_choices.h"

// How reading an input file ended.
enum class LoadStatus {
  Loaded,
  Failed,   // nothing readable there, or the system refused (the open-error message)
  Changed,  // a regular file that was not the file its facts describe, unchanged, from its
            // start to its end (cut short, grown, written to or replaced while it was read)
};

// Reads the file at rec.FullPath into rec (SizeText, StampText, State,
// Lines, Encoding, SevenBit). On a failure shows its message (see
// ShowLoadFailure) and returns false; the lines of the previous load stay.
// The encoding is the one IN_CODE forces, else the one detected; it is kept
// in rec.Encoding.
bool LoadFile(FileRec& rec, const Settings& settings);

// LoadFile without the message, so that it may run on a thread of its own.
bool ReadInputFile(FileRec& rec, const Settings& settings);

// Sets rec.SizeText (empty for a pipe, whose size is not known), StampText
// and State from what is at rec.FullPath, before it is opened; false when
// nothing is there.
bool TakeFileFacts(FileRec& rec);

// Reads the whole file at path, held to the facts in expected, into bytes:
// ReadWholeFile's statuses. A caller may read the bytes its own way (a run
// that can be stopped, or whose reads are staged in a test).
using WholeFileRead =
    std::function<ReadStatus(const std::string& path, const FileState& expected, ByteBuffer& bytes)>;

// Reads the file whose facts TakeFileFacts took into rec's lines, holding it
// to them: Changed when a regular file is not the file rec.State describes,
// unchanged, from its start to its end. The encoding is `encoding` when given
// (the pair's choice, EncodingBeside), else IN_CODE's or the detected one;
// `detected` gets what detection found (nothing detected when the encoding
// was given or forced). The bytes come from read when given, else from
// ReadWholeFile. Shows nothing.
LoadStatus ReadTakenFile(FileRec& rec, const Settings& settings, Detection* detected = nullptr,
                         std::optional<TextEncoding> encoding = std::nullopt,
                         const WholeFileRead& read = {});

// Reads rec again, held to its facts, in the encoding it takes beside the
// other file of its pair (EncodingBeside of what detection found of each),
// when that is not the one it was read in: a near tie between CP932 and
// EUC-JP goes the other file's way. Loaded when it needed nothing.
LoadStatus ReadBeside(FileRec& rec, const Detection& found, const Detection& other,
                      const Settings& settings, const WholeFileRead& read = {});

// The message of a load that did not succeed: the open error, or for a file
// that changed while it was read the message naming it.
Message LoadFailureMessage(const FileRec& rec, LoadStatus status);

// Shows the message of a load that did not succeed: the open error, or for
// a file that changed while it was read the message naming it. Returns false.
bool ShowLoadFailure(const FileRec& rec, LoadStatus status);

// Shows the message of a failed load (see LoadFile); returns false.
bool ShowOpenError();

// Brings the lines of two loaded files to one form: when one file's lines are
// the UTF-8 working form, the other's CP932 lines are converted to it too.
void UseOneWorkingForm(FileRec& a, FileRec& b);

// Collapse: every run of blanks (half-width 0x20, full-width 0x81 0x40)
// becomes its first character; Remove: all blanks go.
std::string NormalizeBlanks(std::string_view line, BlankHandling blanks);

// Blanks: each tab becomes tabNum blanks; Text: each tab becomes tabChar
// (CP932 bytes). One pass; inserted text is not examined.
std::string ConvertTabs(std::string_view line, TabHandling tabs, std::int16_t tabNum,
                        std::string_view tabChar);
