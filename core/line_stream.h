// Reading a file's lines as its bytes come, in pieces of any size: the same
// lines, with the same empty-line, blank, tab and line-end rules, as loading
// the whole file (load_file.h) gives, handed on in batches of a few hundred
// kilobytes that the reader fills again once the matcher is done with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_split.h"
#include "platform/text_decoder.h"
#include "platform/text_encoding.h"
#include "settings/compare_settings.h"

// Consecutive lines of one file: their texts back to back, and for each its
// end in the text, its hash (line_list.h) and its number in the file.
struct LineBatch {
  std::string text;
  std::vector<std::size_t> ends;
  std::vector<std::uint32_t> hashes;
  std::vector<std::uint64_t> numbers;
  // The file ends after these lines.
  bool last = false;

  std::size_t size() const { return ends.size(); }
  std::string_view line(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(text).substr(begin, ends[i] - begin);
  }
  // Empties the batch and keeps its memory for the next lines.
  void Clear();
  // Holds about as much as a batch should before it is handed on.
  bool Full() const;
};

// The form the lines of both files take, chosen before either is read: CP932
// bytes when both files are CP932 (or ASCII), else the UTF-8 working form,
// into which a CP932 file's lines are converted one by one once the loading
// rules have been applied to them (as UseOneWorkingForm does).
bool UseWorkingForm(TextEncoding a, TextEncoding b);

// Cuts the bytes of one file into lines. Feed it the file's bytes in pieces,
// in order, then call Finish; each batch that fills up is handed to `deliver`,
// and `obtain` gives an empty one to go on with.
class LineBatcher {
 public:
  using Deliver = std::function<void(std::unique_ptr<LineBatch>)>;
  using Obtain = std::function<std::unique_ptr<LineBatch>()>;

  // encoding: the file's; workingForm: the lines are to be the UTF-8 working
  // form; skip: the length of the byte-order mark the file begins with.
  LineBatcher(TextEncoding encoding, bool workingForm, std::size_t skip, const Settings& settings,
              Deliver deliver, Obtain obtain);

  void Feed(std::string_view piece);
  // Ends the file: the last line, a character cut by the end, and the last
  // batch, marked as the last.
  void Finish();

  // The LFs no CR came before that stayed inside lines (0 when a lone LF
  // ends a line).
  std::uint64_t LoneLfsInLines() const { return rules_.lfEndsLines ? 0 : loneLfs_; }

 private:
  void SplitCp932(std::string_view piece);
  // Decodes bytes into the working form and splits what comes out.
  void Decode(std::string_view bytes);
  void Split(std::string_view text);
  void EndLine(std::string_view line);
  void Hand(bool last);

  bool decode_;       // the bytes are decoded into the working form before splitting
  bool utf8Input_;    // the file is UTF-8
  bool convertLine_;  // each CP932 line is converted into the working form
  std::size_t skip_;
  LineRules rules_;  // for the lines as split

  TextDecoder decoder_;
  TextDecoder lineDecoder_{TextEncoding::Cp932};
  std::string decoded_;  // a piece in the working form
  std::string partial_;  // the start of a line a piece end has cut
  // CP932 bytes after the last one below 0x40 that has come.
  std::string cp932Text_;
  std::string scratch_;
  bool afterCr_ = false;  // the last byte split was a CR
  std::uint64_t lineNumber_ = 0;
  std::uint64_t loneLfs_ = 0;
  std::unique_ptr<LineBatch> batch_;
  Deliver deliver_;
  Obtain obtain_;
};
