#include "core/line_stream.h"

#include "core/line_list.h"
#include "core/load_normalize.h"
#include "platform/codepage.h"

namespace {

// About how much a batch holds before it is handed on: its texts and, for
// each line, its end, hash and number.
constexpr std::size_t kBatchBytes = std::size_t{256} << 10;
// The most bytes decoded at a time, so that the decoded text (up to three
// times as long) stays small.
constexpr std::size_t kDecodeBytes = std::size_t{256} << 10;
constexpr std::size_t kBytesPerLine =
    sizeof(std::size_t) + sizeof(std::uint32_t) + sizeof(std::uint64_t);

}  // namespace

void LineBatch::Clear() {
  text.clear();
  ends.clear();
  hashes.clear();
  numbers.clear();
  last = false;
}

bool LineBatch::Full() const { return text.size() + ends.size() * kBytesPerLine >= kBatchBytes; }

bool UseWorkingForm(TextEncoding a, TextEncoding b) {
  return a != TextEncoding::Cp932 || b != TextEncoding::Cp932;
}

LineBatcher::LineBatcher(TextEncoding encoding, bool workingForm, std::size_t skip,
                         const Settings& settings, Deliver deliver, Obtain obtain)
    : decode_(encoding != TextEncoding::Cp932),
      utf8Input_(encoding == TextEncoding::Utf8),
      convertLine_(workingForm && encoding == TextEncoding::Cp932),
      skip_(skip),
      rules_(LineRulesOf(settings, encoding != TextEncoding::Cp932)),
      decoder_(encoding),
      deliver_(std::move(deliver)),
      obtain_(std::move(obtain)) {
  batch_ = obtain_();
}

void LineBatcher::Feed(std::string_view piece) {
  if (skip_ > 0) {
    const std::size_t skipped = std::min(skip_, piece.size());
    piece.remove_prefix(skipped);
    skip_ -= skipped;
  }
  if (piece.empty()) return;
  if (!decode_) return SplitCp932(piece);
  if (utf8Input_) {
    // A character the previous piece's end cut is finished by the decoder,
    // a byte at a time (three at most).
    while (decoder_.Holding() && !piece.empty()) {
      Decode(piece.substr(0, 1));
      piece.remove_prefix(1);
    }
    // Valid UTF-8 is the working form already: only what follows the valid
    // start of the piece (an invalid byte onwards, or a character its end
    // cuts) goes through the decoder.
    const std::size_t valid = ValidUtf8Length(piece);
    Split(piece.substr(0, valid));
    piece.remove_prefix(valid);
  }
  Decode(piece);
}

void LineBatcher::Decode(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size(); pos += kDecodeBytes) {
    const std::string_view part = bytes.substr(pos, kDecodeBytes);
    decoded_.resize(TextDecoder::MaxOutput(kDecodeBytes));
    const char* end = decoder_.Decode(part, decoded_.data());
    Split(std::string_view(decoded_.data(), static_cast<std::size_t>(end - decoded_.data())));
  }
}

void LineBatcher::SplitCp932(std::string_view piece) {
  // Every character of a CP932 file takes its one code, so that NEC/IBM
  // duplicates compare equal (decoding to Unicode does that for the rest).
  // The bytes are brought to it a stretch at a time, each up to a byte below
  // 0x40, which no double-byte character holds: the bytes after the last
  // such byte wait for the next piece. They hold no line end either.
  std::size_t cut = piece.size();
  while (cut > 0 && static_cast<unsigned char>(piece[cut - 1]) >= 0x40) --cut;
  cp932Text_.append(piece);
  if (cut == 0) return;  // the stretch goes on
  cut += cp932Text_.size() - piece.size();
  CanonicalizeDuplicates(cp932Text_.data(), cp932Text_.data() + cut);
  Split(std::string_view(cp932Text_.data(), cut));
  cp932Text_.erase(0, cut);
}

void LineBatcher::Finish() {
  if (!decode_ && !cp932Text_.empty()) {
    CanonicalizeDuplicates(cp932Text_.data(), cp932Text_.data() + cp932Text_.size());
    Split(cp932Text_);
    cp932Text_.clear();
  }
  if (decode_) {
    decoded_.resize(TextDecoder::MaxOutput(kDecodeBytes));
    const char* end = decoder_.Finish(decoded_.data());
    Split(std::string_view(decoded_.data(), static_cast<std::size_t>(end - decoded_.data())));
  }
  // A file that does not end with a line end still has its last line.
  if (!partial_.empty()) {
    EndLine(partial_);
    partial_.clear();
  }
  Hand(/*last=*/true);
}

void LineBatcher::Split(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  // The LFs that no CR comes before stay inside lines: all of the text's,
  // less those of a CR LF.
  if (!rules_.lfEndsLines) loneLfs_ += CountByte(p, end, '\n');
  if (afterCr_ && p < end) {
    // The LF of a CR LF that a piece end has cut.
    if (*p == '\n') {
      ++p;
      if (!rules_.lfEndsLines) --loneLfs_;
    }
    afterCr_ = false;
  }
  LineEnds ends(p, end, rules_.lfEndsLines);
  while (p < end) {
    const char* next;
    const char* const lineEnd = ends.LineEnd(p, next);
    if (lineEnd == end) {
      partial_.append(p, static_cast<std::size_t>(end - p));
      break;
    }
    const std::string_view line(p, static_cast<std::size_t>(lineEnd - p));
    if (partial_.empty()) {
      EndLine(line);
    } else {
      partial_.append(line);
      EndLine(partial_);
      partial_.clear();
    }
    // A CR that ends the text may be the first half of a CR LF.
    afterCr_ = *lineEnd == '\r' && lineEnd + 1 == end;
    p = next;
  }
  if (!rules_.lfEndsLines) loneLfs_ -= ends.CrLfs();
}

void LineBatcher::EndLine(std::string_view line) {
  ++lineNumber_;
  // The test for an empty line looks at the line as read.
  if (rules_.dropEmpty && line.empty()) return;

  LineBatch& b = *batch_;
  const std::size_t start = b.text.size();
  std::size_t n = line.size();
  const std::size_t tabs = rules_.tabLength > 1 ? CountByte(line.data(), line.data() + n, '\t') : 0;
  char* s;
  char* e;
  if (tabs > 0) {
    // Tabs grow: the line is rewritten from a copy of its own.
    scratch_.assign(line);
    b.text.resize(start + n + tabs * (rules_.tabLength - 1));
    s = b.text.data() + start;
    e = WriteRuledLine(scratch_.data(), n, s, rules_);
  } else {
    b.text.append(line);
    s = b.text.data() + start;
    e = WriteRuledLine(s, n, s, rules_);
  }
  n = static_cast<std::size_t>(e - s);
  b.text.resize(start + n);
  if (convertLine_) {
    // Each line on its own, so that a byte left over at the end of one line
    // never joins the next.
    scratch_.assign(b.text, start, n);
    b.text.resize(start + TextDecoder::MaxOutput(n));
    s = b.text.data() + start;
    e = lineDecoder_.Finish(lineDecoder_.Decode(scratch_, s));
    n = static_cast<std::size_t>(e - s);
    b.text.resize(start + n);
  }
  const std::string_view text(b.text.data() + start, n);
  b.hashes.push_back(rules_.utf8 || convertLine_ ? HashWorkingLine(text) : HashLine(text));
  b.ends.push_back(start + n);
  b.numbers.push_back(lineNumber_);
  if (b.Full()) Hand(/*last=*/false);
}

void LineBatcher::Hand(bool last) {
  batch_->last = last;
  const std::size_t bytes = batch_->text.size(), lines = batch_->size();
  deliver_(std::move(batch_));
  if (last) return;
  batch_ = obtain_();
  // A new batch (one the matcher holds on to rather than giving back) gets
  // room for about as much as the last one held at once, rather than growing
  // to it by copies, with an eighth to spare.
  if (batch_->ends.capacity() == 0) {
    batch_->text.reserve(bytes + bytes / 8);
    const std::size_t room = lines + lines / 8;
    batch_->ends.reserve(room);
    batch_->hashes.reserve(room);
    batch_->numbers.reserve(room);
  }
}
