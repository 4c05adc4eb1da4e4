#include "core/load_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "core/line_split.h"
#include "core/load_normalize.h"
#include "platform/byte_buffer.h"
#include "platform/byte_escape.h"
#include "platform/codepage.h"
#include "platform/file_facts.h"
#include "platform/file_io.h"
#include "platform/message.h"
#include "platform/text_decoder.h"
#include "platform/text_encoding.h"

namespace {

constexpr const char* kOpenErrorText =
    "ファイルをオープンする事ができません。\rファイルが既に開かれているか、ファイルが存在しません。";
constexpr const char* kOpenErrorTitle = "オープンエラー";
constexpr const char* kChangedText = "読み込んでいる間にファイルが変更されました。\r";
constexpr const char* kChangedTitle = "ファイル読み込みエラー";

// The size of the pieces a file is decoded in, and how much of the file as
// read is given back to the system at a time, once decoded (each time costs
// a system call that the other thread's processor feels too).
constexpr std::size_t kDecodePiece = std::size_t{1} << 20;
constexpr std::size_t kReleasePieces = 8;

// Decodes raw from `skip` on into the working form, in a buffer of its own,
// in one pass: the first `valid` bytes after skip are valid UTF-8 already and
// are copied as they are. Room is made for one and a half times the input,
// which text of every encoding but one full of half-width katakana or invalid
// bytes stays within; beyond it the buffer grows. raw is emptied.
ByteBuffer DecodeFile(ByteBuffer&& raw, std::size_t skip, TextEncoding encoding, std::size_t valid,
                      std::uint64_t& invalidBytes) {
  const std::size_t input = raw.size() - skip;
  ByteBuffer out(input + input / 2 + TextDecoder::MaxOutput(kDecodePiece));
  if (valid > 0) out.append(raw.view().substr(skip, valid));
  std::size_t used = out.size();
  TextDecoder decoder(encoding);
  std::size_t pieces = 0;
  for (std::size_t pos = skip + valid; pos < raw.size();) {
    const std::size_t length = std::min(kDecodePiece, raw.size() - pos);
    const std::size_t room = TextDecoder::MaxOutput(length);
    if (out.capacity() - used < room) out.reserve(std::max(2 * out.capacity(), used + room));
    out.resize(std::max(out.size(), used + room));
    used = static_cast<std::size_t>(
        decoder.Decode(raw.view().substr(pos, length), out.data() + used) - out.data());
    pos += length;
    if (++pieces % kReleasePieces == 0) raw.ReleaseFront(pos);
  }
  out.resize(std::max(out.size(), used + TextDecoder::MaxOutput(0)));
  used = static_cast<std::size_t>(decoder.Finish(out.data() + used) - out.data());
  out.resize(used);
  raw = ByteBuffer();
  invalidBytes = decoder.InvalidBytes();
  return out;
}

// A file's lines as a store, and its lone LFs that stayed inside them.
struct SplitFile {
  std::shared_ptr<LineStore> store;
  std::uint64_t loneLfs = 0;
};

// Splits the file's bytes from `skip` on (after a byte-order mark) into lines,
// brings each kept line to the rules and builds the store. The lines are
// rewritten inside the file's own buffer whenever no tab grows longer than
// one byte, so the common case needs no second copy.
SplitFile BuildLineStore(ByteBuffer&& raw, std::size_t skip, const LineRules& rules) {
  auto store = std::make_shared<LineStore>(rules.utf8);
  char* const rawBegin = raw.data() + skip;
  char* const rawEnd = raw.data() + raw.size();
  // Lines are folded for their hashes only when the text (or the tab's
  // replacement) holds a character to fold: looked for once, in the whole.
  store->mayHoldFoldable =
      rules.utf8 &&
      (MayHoldFoldable(std::string_view(rawBegin, static_cast<std::size_t>(rawEnd - rawBegin))) ||
       HasFoldable(rules.tabText));
  // Every character of a CP932 file as read takes its one code, so that
  // NEC/IBM duplicates compare equal (decoding to Unicode does that for the
  // working form).
  if (!rules.utf8) CanonicalizeDuplicates(rawBegin, rawEnd);

  // Every CR ends a line, and so does every lone LF when LFs end lines; one
  // more line may follow the last.
  const LineEndBytes lineEndBytes = CountLineEndBytes(rawBegin, rawEnd);
  store->Reserve(lineEndBytes.cr + (rules.lfEndsLines ? lineEndBytes.lf - lineEndBytes.crLf : 0) +
                 3);

  // Where the kept lines go: the raw buffer itself, or a new one with room for
  // every tab's replacement when a tab can grow. Either becomes the store's
  // text at once, so that each entry is hashed where it stays.
  const std::size_t tabs = rules.tabLength > 1 ? CountByte(rawBegin, rawEnd, '\t') : 0;
  if (tabs > 0)
    store->bytes =
        ByteBuffer(static_cast<std::size_t>(rawEnd - rawBegin) + tabs * (rules.tabLength - 1));
  else
    store->bytes = std::move(raw);
  char* const outBase = store->bytes.data();

  char* out = outBase;
  auto closeEntry = [&] { store->AddEntry(static_cast<std::size_t>(out - outBase)); };
  closeEntry();  // entry 0, empty

  LineEnds ends(rawBegin, rawEnd, rules.lfEndsLines);
  std::uint64_t lineNumber = 0;  // of the line being read, counting every line
  char* p = rawBegin;
  while (p < rawEnd) {
    ++lineNumber;
    const char* next;
    const auto length = static_cast<std::size_t>(ends.LineEnd(p, next) - p);
    // The test for an empty line looks at the line as read.
    if (!(rules.dropEmpty && length == 0)) {
      out = WriteRuledLine(p, length, out, rules);
      store->AddLineEntry(static_cast<std::size_t>(out - outBase), lineNumber);
    }
    p += next - p;
  }
  closeEntry();  // the spare entry, empty
  store->bytes.resize(static_cast<std::size_t>(out - outBase));
  return {std::move(store), rules.lfEndsLines ? 0 : lineEndBytes.lf - ends.CrLfs()};
}

}  // namespace

bool ShowOpenError() {
  ShowMessage(kOpenErrorText, MessageIcon::Exclamation, MessageButtons::Ok, kOpenErrorTitle);
  return false;
}

Message LoadFailureMessage(const FileRec& rec, LoadStatus status) {
  if (status != LoadStatus::Changed)
    return {kOpenErrorText, MessageIcon::Exclamation, MessageButtons::Ok, kOpenErrorTitle};
  return {kChangedText + rec.FullPath, MessageIcon::Exclamation, MessageButtons::Ok,
          kChangedTitle};
}

bool ShowLoadFailure(const FileRec& rec, LoadStatus status) {
  ShowMessage(LoadFailureMessage(rec, status));
  return false;
}

bool LoadFile(FileRec& rec, const Settings& settings) {
  if (!TakeFileFacts(rec)) return ShowOpenError();
  const LoadStatus status = ReadTakenFile(rec, settings);
  return status == LoadStatus::Loaded || ShowLoadFailure(rec, status);
}

bool ReadInputFile(FileRec& rec, const Settings& settings) {
  return TakeFileFacts(rec) && ReadTakenFile(rec, settings) == LoadStatus::Loaded;
}

bool TakeFileFacts(FileRec& rec) {
  const std::optional<FileState> state = FileStateOf(rec.FullPath);
  if (!state) return false;
  rec.SizeText = state->kind == FileState::Kind::Pipe ? std::string() : std::to_string(state->size);
  rec.StampText = FormatStamp(state->writeTime);
  rec.State = state;
  return true;
}

LoadStatus ReadTakenFile(FileRec& rec, const Settings& settings, Detection* detected,
                         std::optional<TextEncoding> encodingGiven, const WholeFileRead& read) {
  try {
    if (!rec.State) return LoadStatus::Failed;
    ByteBuffer raw;
    switch (read ? read(rec.FullPath, *rec.State, raw)
                 : ReadWholeFile(rec.FullPath, raw, ReadableKinds::RegularFilesAndPipes, *rec.State)) {
      case ReadStatus::Read:
        break;
      case ReadStatus::Changed:
        return LoadStatus::Changed;
      case ReadStatus::Missing:
      case ReadStatus::Failed:
        return LoadStatus::Failed;
    }

    // Detection finds whether the file is of 7-bit bytes on its way (it
    // passes over ASCII first); a given or forced encoding needs a look.
    if (!encodingGiven) encodingGiven = ForcedEncoding(InputEncodingOf(settings), raw.view());
    const Detection found =
        encodingGiven ? Detection{*encodingGiven, JapaneseCertainty::NotWeighed,
                                  ReadsSevenBitAsAscii(*encodingGiven) && IsSevenBit(raw.view())}
                      : DetectEncodingOf(raw.view());
    if (detected) *detected = found;
    const TextEncoding encoding = found.encoding;
    const bool utf8 = encoding != TextEncoding::Cp932;
    // Valid UTF-8 is the working form already: only its byte-order mark is
    // left out. Anything else is decoded into a buffer of its own, the file
    // as read given back as it is decoded.
    std::size_t skip = ByteOrderMarkLength(raw.view(), encoding);
    bool mayHoldEscapes = false;
    if (utf8) {
      const std::size_t valid =
          encoding == TextEncoding::Utf8 ? ValidUtf8Length(raw.view().substr(skip)) : 0;
      if (skip + valid < raw.size()) {
        std::uint64_t invalidBytes = 0;
        raw = DecodeFile(std::move(raw), skip, encoding, valid, invalidBytes);
        skip = 0;
        mayHoldEscapes = invalidBytes > 0;
      }
    }

    const LineRules rules = LineRulesOf(settings, utf8);
    if (utf8 && MayHoldByteEscape(rules.tabText)) mayHoldEscapes = true;
    // The lines of the last good load stay until the new ones are complete.
    SplitFile split = BuildLineStore(std::move(raw), skip, rules);
    split.store->mayHoldEscapes = mayHoldEscapes;
    rec.Lines = LineList(std::move(split.store));
    rec.LinesCounted.reset();
    rec.Encoding = encoding;
    rec.SevenBit = found.sevenBit;
    rec.LoneLfsInLines = split.loneLfs;
    return LoadStatus::Loaded;
  } catch (const std::bad_alloc&) {
    return LoadStatus::Failed;
  } catch (const std::length_error&) {
    return LoadStatus::Failed;
  }
}

LoadStatus ReadBeside(FileRec& rec, const Detection& found, const Detection& other,
                      const Settings& settings, const WholeFileRead& read) {
  const TextEncoding beside = EncodingBeside(found, other);
  if (beside == rec.Encoding) return LoadStatus::Loaded;
  return ReadTakenFile(rec, settings, nullptr, beside, read);
}

void UseOneWorkingForm(FileRec& a, FileRec& b) {
  if (a.Lines.utf8() == b.Lines.utf8()) return;
  FileRec& cp932File = a.Lines.utf8() ? b : a;
  const LineList& lines = cp932File.Lines;
  if (lines.empty()) return;
  // Each line is decoded on its own, straight into the new store's text, so
  // that a byte left over at the end of one line never joins the next.
  const LineStore& from = *lines.store();
  auto store = std::make_shared<LineStore>(/*utf8=*/true);
  store->mayHoldFoldable = Cp932DecodesToFoldable();
  store->Reserve(lines.size());
  store->bytes = ByteBuffer(from.bytes.size() + from.bytes.size() / 2 +
                            TextDecoder::MaxOutput(0) * lines.size());
  store->AddEntry(0);  // entry 0, empty
  TextDecoder decoder(TextEncoding::Cp932);
  std::size_t used = 0;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t room = TextDecoder::MaxOutput(line.size());
    ByteBuffer& text = store->bytes;
    if (text.capacity() - used < room) text.reserve(std::max(2 * text.capacity(), used + room));
    text.resize(std::max(text.size(), used + room));
    char* end = decoder.Decode(line, text.data() + used);
    used = static_cast<std::size_t>(decoder.Finish(end) - text.data());
    store->AddLineEntry(used, lines.LineNumber(i));
  }
  store->AddEntry(used);  // the spare entry, empty
  store->bytes.resize(used);
  store->mayHoldEscapes = decoder.InvalidBytes() > 0;
  cp932File.Lines = LineList(std::move(store));
}

std::string NormalizeBlanks(std::string_view line, BlankHandling blanks) {
  std::string out(line);
  out.resize(static_cast<std::size_t>(
      WriteNormalizedBlanks(out.data(), out.size(), out.data(), blanks) - out.data()));
  return out;
}

std::string ConvertTabs(std::string_view line, TabHandling tabs, std::int16_t tabNum,
                        std::string_view tabChar) {
  const std::size_t count = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
  const std::size_t repLen = TabReplacementLength(tabs, tabNum, tabChar);
  std::string out(line.size() + count * repLen, '\0');
  out.resize(static_cast<std::size_t>(
      WriteConvertedTabs(line.data(), line.size(), out.data(), tabs, tabNum, tabChar) -
      out.data()));
  return out;
}
