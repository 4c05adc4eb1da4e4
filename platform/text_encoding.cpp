#include "platform/text_encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/byte_escape.h"
#include "platform/codepage_chars.h"
#include "platform/japanese_tables.h"
#include "platform/text_decoder.h"
#include "platform/text_encoding_plausibility.h"
#include "platform/utf8_char.h"

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The position of the first byte above 0x7F, or the size when there is none.
std::size_t FirstNonAscii(std::string_view bytes) {
  std::size_t pos = 0;
  for (std::uint64_t word; pos + 8 <= bytes.size(); pos += 8) {
    std::memcpy(&word, bytes.data() + pos, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) ++pos;
  return pos;
}

std::size_t CountNonAscii(std::string_view bytes) {
  return static_cast<std::size_t>(std::count_if(
      bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
}

// How many bytes of `bytes` are invalid in enc. A character cut by the end
// counts as valid when the bytes are a sample of a longer text.
std::uint64_t InvalidBytesAs(std::string_view bytes, TextEncoding enc, bool isSample) {
  TextDecoder decoder(enc);
  std::string out(TextDecoder::MaxOutput(bytes.size()), '\0');
  char* const end = decoder.Decode(bytes, out.data());
  if (!isSample) decoder.Finish(end);
  return decoder.InvalidBytes();
}

// Invalid bytes are rare among the non-ASCII bytes of a sample: a handful, or
// fewer than one in a thousand, and never more than half as many as the
// bytes of valid characters.
bool FewInvalid(std::uint64_t invalid, std::size_t nonAscii) {
  constexpr std::uint64_t kHandful = 8;
  const std::uint64_t valid = nonAscii > invalid ? nonAscii - invalid : 0;
  return valid >= 2 * invalid && (invalid <= kHandful || invalid * 1000 < nonAscii);
}

// UTF-16 without a byte-order mark: ASCII characters, line ends among them,
// have a NUL byte, at odd offsets in little-endian text and at even ones in
// big-endian text, while 8-bit text has next to no NUL bytes at all (and a
// binary file has them at both). The sample must also read as UTF-16.
std::optional<TextEncoding> Utf16ByNuls(std::string_view bytes) {
  const std::string_view sample =
      bytes.substr(0, std::min(bytes.size(), kDetectionSampleBytes) & ~std::size_t{1});
  std::size_t nuls[2] = {0, 0};  // at even and at odd offsets
  for (std::size_t pos = sample.find('\0'); pos != std::string_view::npos;
       pos = sample.find('\0', pos + 1))
    ++nuls[pos % 2];
  TextEncoding enc;
  if (nuls[1] >= 2 && nuls[1] >= 4 * nuls[0])
    enc = TextEncoding::Utf16Le;
  else if (nuls[0] >= 2 && nuls[0] >= 4 * nuls[1])
    enc = TextEncoding::Utf16Be;
  else
    return std::nullopt;
  const bool isSample = sample.size() < bytes.size();
  if (InvalidBytesAs(sample, enc, isSample) * 100 > sample.size()) return std::nullopt;
  return enc;
}

// True when an escape sequence of ISO-2022-JP that chooses a Japanese set
// stands in bytes.
bool HasIso2022Designation(std::string_view bytes) {
  static constexpr std::array<std::string_view, 8> kEscapes = {
      "\x1B$B", "\x1B$@", "\x1B$(D", "\x1B$(Q", "\x1B$(O", "\x1B$(P", "\x1B(J", "\x1B(I"};
  for (std::size_t pos = bytes.find('\x1B'); pos != std::string_view::npos;
       pos = bytes.find('\x1B', pos + 1)) {
    const std::string_view rest = bytes.substr(pos);
    if (std::any_of(kEscapes.begin(), kEscapes.end(),
                    [&](std::string_view e) { return rest.starts_with(e); }))
      return true;
  }
  return false;
}

// The fold targets, as UTF-8.
constexpr std::string_view kFullwidthTilde = "\xEF\xBD\x9E";  // U+FF5E
constexpr std::string_view kParallelTo = "\xE2\x88\xA5";      // U+2225
constexpr std::string_view kFullwidthMinus = "\xEF\xBC\x8D";  // U+FF0D
constexpr std::string_view kHorizontalBar = "\xE2\x80\x95";   // U+2015
constexpr std::string_view kFullwidthCent = "\xEF\xBF\xA0";   // U+FFE0
constexpr std::string_view kFullwidthPound = "\xEF\xBF\xA1";  // U+FFE1
constexpr std::string_view kFullwidthNot = "\xEF\xBF\xA2";    // U+FFE2

// The fold target of the character at p (before end), with the length of
// the character it replaces; an empty target when the character keeps its
// code point.
std::string_view FoldTargetAt(const unsigned char* p, const unsigned char* end,
                              std::size_t& length) {
  const std::size_t left = static_cast<std::size_t>(end - p);
  if (p[0] == 0xC2 && left >= 2) {
    length = 2;
    switch (p[1]) {
      case 0xA2:
        return kFullwidthCent;
      case 0xA3:
        return kFullwidthPound;
      case 0xAC:
        return kFullwidthNot;
      default:
        return {};
    }
  }
  if (left < 3) return {};
  length = 3;
  if (p[0] == 0xE2 && p[1] == 0x80) {
    if (p[2] == 0x94) return kHorizontalBar;  // U+2014 EM DASH
    if (p[2] == 0x96) return kParallelTo;     // U+2016 DOUBLE VERTICAL LINE
  } else if (p[0] == 0xE2 && p[1] == 0x88 && p[2] == 0x92) {
    return kFullwidthMinus;  // U+2212 MINUS SIGN
  } else if (p[0] == 0xE3 && p[1] == 0x80 && p[2] == 0x9C) {
    return kFullwidthTilde;  // U+301C WAVE DASH
  }
  return {};
}

}  // namespace

namespace {

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::size_t Utf8SequenceAt(std::string_view utf8, std::size_t pos, char32_t& codePoint) {
  const Utf8Step step = DecodeUtf8(Bytes(utf8) + pos, Bytes(utf8) + utf8.size());
  if (step.read != Utf8Read::Char) return 0;
  codePoint = step.code;
  return step.length;
}

bool IsValidUtf8(std::string_view bytes, bool mayBeCut) {
  const unsigned char* p = Bytes(bytes);
  const unsigned char* const end = p + bytes.size();
  while (p < end) {
    const Utf8Step step = DecodeUtf8(p, end);
    // A sample may end inside a character.
    if (step.read != Utf8Read::Char) return mayBeCut && step.read == Utf8Read::Cut;
    p += step.length;
  }
  return true;
}

namespace {

// The length of utf8 without the character its end cuts, if it does: a lead
// byte among the last three bytes with fewer bytes after it than its
// character needs.
std::size_t WithoutACutCharacter(std::string_view utf8) {
  const std::size_t n = utf8.size();
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    const auto byte = static_cast<unsigned char>(utf8[n - back]);
    if (!IsUtf8Continuation(byte)) return back < kUtf8Leads[byte].length ? n - back : n;
  }
  return n;
}

// The longest valid UTF-8 start of bytes, a character at a time.
std::size_t ValidUtf8Prefix(std::string_view bytes) {
  const unsigned char* const begin = Bytes(bytes);
  const unsigned char* const end = begin + bytes.size();
  const unsigned char* p = begin;
  while (p < end) {
    const Utf8Step step = DecodeUtf8(p, end);
    if (step.read != Utf8Read::Char) break;
    p += step.length;
  }
  return static_cast<std::size_t>(p - begin);
}

// A state machine that reads UTF-8 a byte at a time without a branch, made
// from the lead bytes' table of the decoding step (utf8_char.h): the class of
// each byte, and for each state (a multiple of kClasses) and class the next
// state. Only kAccept ends a valid text; the state an error leads to is
// never left.
class Utf8Machine {
 public:
  static constexpr std::uint8_t kAccept = 0;

  constexpr Utf8Machine() {
    // The states besides Accept and Reject: the continuation bytes still to
    // come, with the range the next of them must lie in.
    struct Pending {
      std::uint8_t left, low, high;
    };
    Pending pending[kStates] = {};
    std::uint8_t states = 2;
    const auto stateOf = [&](std::uint8_t left, std::uint8_t low, std::uint8_t high) {
      for (std::uint8_t state = 2; state < states; ++state)
        if (pending[state].left == left && pending[state].low == low && pending[state].high == high)
          return state;
      pending[states] = {left, low, high};
      return states++;
    };
    // A byte's class: ASCII, the three ranges of continuation bytes that the
    // leads' ranges tell apart, a byte that begins nothing, or the lead it is.
    constexpr std::uint8_t kContinuationRanges[3][2] = {{0x80, 0x8F}, {0x90, 0x9F}, {0xA0, 0xBF}};
    std::uint8_t leadState[kClasses] = {};
    std::uint8_t classes = 5;
    for (int b = 0; b < 256; ++b) {
      const Utf8Lead lead = Utf8LeadOf(static_cast<unsigned char>(b));
      std::uint8_t cls = 4;
      if (b < 0x80) {
        cls = 0;
      } else if (b < 0xC0) {
        cls = b < 0x90 ? 1 : b < 0xA0 ? 2 : 3;
      } else if (lead.length > 0) {
        const std::uint8_t state =
            stateOf(static_cast<std::uint8_t>(lead.length - 1), lead.low, lead.high);
        cls = classes;
        for (std::uint8_t c = 5; c < classes; ++c)
          if (leadState[c] == state) cls = c;
        if (cls == classes) leadState[classes++] = state;
      }
      class_[b] = cls;
    }
    for (std::uint8_t state = 0; state < kStates; ++state)
      for (std::uint8_t cls = 0; cls < kClasses; ++cls) set(state, cls, kReject);
    set(kAccept, 0, kAccept);
    for (std::uint8_t cls = 5; cls < classes; ++cls) set(kAccept, cls, leadState[cls]);
    for (std::uint8_t state = 2; state < states; ++state) {
      const Pending p = pending[state];
      for (std::uint8_t range = 0; range < 3; ++range) {
        if (kContinuationRanges[range][0] < p.low || kContinuationRanges[range][1] > p.high) continue;
        set(state, static_cast<std::uint8_t>(range + 1),
            p.left == 1 ? kAccept : stateOf(static_cast<std::uint8_t>(p.left - 1), 0x80, 0xBF));
      }
    }
  }

  std::uint8_t Step(std::uint8_t state, unsigned char b) const { return next_[state + class_[b]]; }

 private:
  static constexpr std::uint8_t kClasses = 12;
  static constexpr std::uint8_t kStates = 9;
  static constexpr std::uint8_t kReject = 1;

  constexpr void set(std::uint8_t from, std::uint8_t cls, std::uint8_t to) {
    next_[from * kClasses + cls] = static_cast<std::uint8_t>(to * kClasses);
  }

  std::uint8_t class_[256] = {};
  std::uint8_t next_[kStates * kClasses] = {};
};

constexpr Utf8Machine kUtf8Machine;

// True when bytes is valid UTF-8. The text is read as four parts at once,
// each beginning where a character does, so that the four chains of states
// overlap in the processor instead of waiting on one another.
bool IsWholeValidUtf8(std::string_view bytes) {
  constexpr std::size_t kParts = 4;
  const auto* const s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t bounds[kParts + 1];
  bounds[0] = 0;
  bounds[kParts] = n;
  for (std::size_t k = 1; k < kParts; ++k) {
    std::size_t at = std::max(bounds[k - 1], n / kParts * k);
    // A part begins at a byte that is no continuation byte (three at most
    // are passed over; a fourth is an error the part then finds).
    for (int i = 0; i < 3 && at < n && IsUtf8Continuation(s[at]); ++i) ++at;
    bounds[k] = at;
  }
  std::size_t shortest = n;
  for (std::size_t k = 0; k < kParts; ++k) shortest = std::min(shortest, bounds[k + 1] - bounds[k]);
  const unsigned char* const p0 = s + bounds[0];
  const unsigned char* const p1 = s + bounds[1];
  const unsigned char* const p2 = s + bounds[2];
  const unsigned char* const p3 = s + bounds[3];
  std::uint8_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  for (std::size_t i = 0; i < shortest; ++i) {
    s0 = kUtf8Machine.Step(s0, p0[i]);
    s1 = kUtf8Machine.Step(s1, p1[i]);
    s2 = kUtf8Machine.Step(s2, p2[i]);
    s3 = kUtf8Machine.Step(s3, p3[i]);
  }
  std::uint8_t state[kParts] = {s0, s1, s2, s3};
  bool valid = true;
  for (std::size_t k = 0; k < kParts; ++k) {
    for (std::size_t i = bounds[k] + shortest; i < bounds[k + 1]; ++i)
      state[k] = kUtf8Machine.Step(state[k], s[i]);
    valid = valid && state[k] == Utf8Machine::kAccept;
  }
  return valid;
}

}  // namespace

std::size_t ValidUtf8Length(std::string_view bytes) {
  // A character the end cuts is no part of a valid start, and a piece of a
  // file read in parts mostly ends inside one: it is left out of the quick
  // check, so that only text with an invalid byte is walked a character at
  // a time.
  const std::size_t whole = WithoutACutCharacter(bytes);
  return IsWholeValidUtf8(bytes.substr(0, whole)) ? whole : ValidUtf8Prefix(bytes);
}

bool MayHoldFoldable(std::string_view utf8) {
  // Every foldable character begins with C2 or E2 but WAVE DASH, which ends
  // with 9C: words of eight bytes that hold none of the three are passed
  // over, and the others looked at byte by byte.
  const auto* const s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  const auto mayHold = [](std::uint64_t word, unsigned char b) {
    const std::uint64_t v = word ^ (kOnes * b);
    return ((v - kOnes) & ~v & kHighBits) != 0;
  };
  const auto foldsAt = [&](std::size_t i) {
    std::size_t length = 0;
    if (s[i] == 0xC2 || s[i] == 0xE2) return !FoldTargetAt(s + i, s + n, length).empty();
    return s[i] == 0x9C && i >= 2 && s[i - 1] == 0x80 && s[i - 2] == 0xE3;
  };
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s + i, sizeof word);
    if (!mayHold(word, 0xC2) && !mayHold(word, 0xE2) && !mayHold(word, 0x9C)) continue;
    for (std::size_t j = i; j < i + 8; ++j)
      if (foldsAt(j)) return true;
  }
  for (; i < n; ++i)
    if (foldsAt(i)) return true;
  return false;
}

namespace {

// What the first bytes of a file decide on their own: a byte-order mark, or
// the NUL bytes of UTF-16. head is the whole file, or at least its first
// kDetectionSampleBytes + 1 bytes.
std::optional<TextEncoding> EncodingByHead(std::string_view head) {
  if (head.starts_with(kUtf8Mark)) return TextEncoding::Utf8;
  if (head.starts_with(kUtf16LeMark)) return TextEncoding::Utf16Le;
  if (head.starts_with(kUtf16BeMark)) return TextEncoding::Utf16Be;
  return Utf16ByNuls(head);
}

// The decision on the sample that begins at the first byte above 0x7F
// (isSample: more bytes follow it); designated: an escape sequence of
// ISO-2022-JP stands in the ASCII before it.
Detection EncodingBySample(std::string_view sample, bool isSample, bool designated) {
  using enum JapaneseCertainty;
  const std::uint64_t utf8Invalid = InvalidBytesAs(sample, TextEncoding::Utf8, isSample);
  if (utf8Invalid == 0) return {TextEncoding::Utf8, NotWeighed};
  const std::uint64_t cp932Invalid = InvalidBytesAs(sample, TextEncoding::Cp932, isSample);
  const std::uint64_t eucInvalid = InvalidBytesAs(sample, TextEncoding::EucJp, isSample);
  if (cp932Invalid == 0 && eucInvalid == 0) {
    const int lead = EucJpLead(sample);
    return {MorePlausibleByLead(lead),
            lead >= -kNearTieMargin && lead <= kNearTieMargin ? NearTie : Clear};
  }
  if (eucInvalid == 0) return {TextEncoding::EucJp, Certain};
  if (cp932Invalid == 0) return {TextEncoding::Cp932, Certain};
  // Bytes above 0x7F that fit nothing, in a text that switched to Japanese
  // by escape sequences before them: ISO-2022-JP with stray bytes.
  if (designated) return {TextEncoding::Iso2022Jp, NotWeighed};
  const std::size_t nonAscii = CountNonAscii(sample);
  if (FewInvalid(utf8Invalid, nonAscii)) return {TextEncoding::Utf8, NotWeighed};
  if (eucInvalid < cp932Invalid && FewInvalid(eucInvalid, nonAscii))
    return {TextEncoding::EucJp, NotWeighed};
  return {TextEncoding::Cp932, NotWeighed};
}

// A text of ASCII alone.
Detection EncodingOfAscii(bool designated) {
  if (designated) return {TextEncoding::Iso2022Jp, JapaneseCertainty::NotWeighed};
  return {TextEncoding::Cp932, JapaneseCertainty::NotWeighed, /*sevenBit=*/true};
}

}  // namespace

Detection DetectEncodingOf(std::string_view bytes) {
  if (const auto byHead = EncodingByHead(bytes)) return {*byHead};
  // ASCII is passed over at once, however long: the sample begins where the
  // text first leaves it, so that a late first Japanese line still counts.
  const std::size_t first = FirstNonAscii(bytes);
  const bool designated = HasIso2022Designation(bytes.substr(0, first));
  if (first == bytes.size()) return EncodingOfAscii(designated);
  const std::string_view sample = bytes.substr(first, kDetectionSampleBytes);
  return EncodingBySample(sample, first + sample.size() < bytes.size(), designated);
}

TextEncoding DetectEncoding(std::string_view bytes) { return DetectEncodingOf(bytes).encoding; }

TextEncoding EncodingBeside(const Detection& file, const Detection& other) {
  if (file.certainty == JapaneseCertainty::NearTie &&
      other.certainty == JapaneseCertainty::Certain &&
      (other.encoding == TextEncoding::Cp932 || other.encoding == TextEncoding::EucJp))
    return other.encoding;
  return file.encoding;
}

bool IsSevenBit(std::string_view bytes) { return FirstNonAscii(bytes) == bytes.size(); }

bool ReadsSevenBitAsAscii(TextEncoding enc) {
  return enc == TextEncoding::Cp932 || enc == TextEncoding::Utf8 || enc == TextEncoding::EucJp;
}

bool EncodingDetector::Feed(std::string_view piece) {
  if (decided_) return true;
  constexpr std::size_t kEnough = kDetectionSampleBytes + 1;
  if (head_.size() < kEnough) {
    head_.append(piece.substr(0, kEnough - head_.size()));
    if (head_.size() == kEnough) {
      headDecided_ = true;
      if (const auto byHead = EncodingByHead(head_)) {
        decided_ = Detection{*byHead};
        return true;
      }
    }
  }
  if (!inSample_) {
    const std::size_t first = FirstNonAscii(piece);
    // An escape sequence may be cut by the end of a piece: the last bytes of
    // the ASCII so far are looked at again with the next piece's.
    std::string ascii = asciiTail_;
    ascii.append(piece.substr(0, first));
    if (!designated_) designated_ = HasIso2022Designation(ascii);
    asciiTail_ = ascii.substr(ascii.size() > 3 ? ascii.size() - 3 : 0);
    if (first == piece.size()) return false;
    inSample_ = true;
    piece.remove_prefix(first);
  }
  if (sample_.size() < kEnough) sample_.append(piece.substr(0, kEnough - sample_.size()));
  if (sample_.size() == kEnough && headDecided_) {
    decided_ = EncodingBySample(std::string_view(sample_).substr(0, kDetectionSampleBytes),
                                /*isSample=*/true, designated_);
    return true;
  }
  return false;
}

Detection EncodingDetector::Finish() {
  if (decided_) return *decided_;
  if (const auto byHead = EncodingByHead(head_)) return {*byHead};
  // The whole file has been fed: ASCII when no byte above 0x7F came.
  if (!inSample_) return EncodingOfAscii(designated_);
  const std::string_view sample = std::string_view(sample_).substr(0, kDetectionSampleBytes);
  return EncodingBySample(sample, sample.size() < sample_.size(), designated_);
}

std::optional<TextEncoding> ForcedEncoding(InputEncodingChoice choice, std::string_view head) {
  switch (choice) {
    case InputEncodingChoice::Cp932:
      return TextEncoding::Cp932;
    case InputEncodingChoice::Utf8:
      return TextEncoding::Utf8;
    case InputEncodingChoice::EucJp:
      return TextEncoding::EucJp;
    case InputEncodingChoice::Iso2022Jp:
      return TextEncoding::Iso2022Jp;
    case InputEncodingChoice::Utf16ByMark:
      return head.starts_with(kUtf16BeMark) ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
    case InputEncodingChoice::Utf16Be:
      return TextEncoding::Utf16Be;
    case InputEncodingChoice::Detect:
      break;
  }
  return std::nullopt;
}

std::size_t ByteOrderMarkLength(std::string_view bytes, TextEncoding enc) {
  switch (enc) {
    case TextEncoding::Utf8:
      return bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    case TextEncoding::Utf16Le:
      return bytes.starts_with(kUtf16LeMark) ? kUtf16LeMark.size() : 0;
    case TextEncoding::Utf16Be:
      return bytes.starts_with(kUtf16BeMark) ? kUtf16BeMark.size() : 0;
    default:
      return 0;
  }
}

std::string DecodeToWorkingForm(std::string_view bytes, TextEncoding enc) {
  // Valid UTF-8 is the working form already.
  if (enc == TextEncoding::Utf8 && ValidUtf8Length(bytes) == bytes.size())
    return std::string(bytes);
  std::string out(TextDecoder::MaxOutput(bytes.size()), '\0');
  TextDecoder decoder(enc);
  char* end = decoder.Decode(bytes, out.data());
  end = decoder.Finish(end);
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

std::string DecodeToUtf8(std::string_view bytes, TextEncoding enc) {
  return Unescaped(DecodeToWorkingForm(bytes, enc));
}

std::string Utf8ToCp932(std::string_view workingForm) {
  std::string out;
  out.reserve(workingForm.size());
  const unsigned char* const begin = Bytes(workingForm);
  const unsigned char* const end = begin + workingForm.size();
  for (const unsigned char* p = begin; p < end;) {
    if (*p < 0x80) {
      out.push_back(static_cast<char>(*p++));
      continue;
    }
    const auto pos = static_cast<std::size_t>(p - begin);
    if (const auto byte = EscapedByteAt(workingForm, pos)) {
      out.push_back(static_cast<char>(*byte));
      p += kByteEscapeLength;
      continue;
    }
    const Utf8Step step = DecodeUtf8(p, end);
    if (step.read != Utf8Read::Char) {
      out.push_back(static_cast<char>(*p++));  // not UTF-8: the byte as it came
      continue;
    }
    if (!cp932::AppendCharAsCp932(workingForm.substr(pos, step.length), out)) out.push_back('?');
    p += step.length;
  }
  return out;
}

bool HasFoldable(std::string_view utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = p + utf8.size();
  for (; p < end; ++p) {
    // Only C2, E2 and E3 begin a foldable character; E3 is the common lead of
    // kana, so it is looked at more closely before the full test.
    if (*p != 0xC2 && *p != 0xE2 && !(*p == 0xE3 && p + 1 < end && p[1] == 0x80)) continue;
    std::size_t length = 0;
    if (!FoldTargetAt(p, end, length).empty()) return true;
  }
  return false;
}

bool Cp932DecodesToFoldable() { return japanese::JapaneseTables().cp932Foldable; }

std::string FoldEquivalents(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  const auto* const begin = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = begin + utf8.size();
  for (const unsigned char* p = begin; p < end;) {
    std::size_t length = 0;
    const std::string_view target = FoldTargetAt(p, end, length);
    if (target.empty()) {
      out.push_back(static_cast<char>(*p++));
    } else {
      out += target;
      p += length;
    }
  }
  return out;
}

bool HoldsBinary(std::string_view head) {
  if (head.find('\0') == std::string_view::npos) return false;
  const TextEncoding encoding = DetectEncodingOf(head).encoding;
  return encoding != TextEncoding::Utf16Le && encoding != TextEncoding::Utf16Be;
}
