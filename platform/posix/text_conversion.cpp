#include "platform/text_conversion.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

// The iconv name of each encoding read through iconv. EUC-JP is read with
// the Microsoft-compatible table so that NEC and IBM characters decode too;
// ISO-2022-JP-3 reads every designation of ISO-2022-JP and the half-width
// katakana set besides.
const char* IconvName(TextEncoding enc) {
  switch (enc) {
    case TextEncoding::Cp932:
      return "CP932";
    case TextEncoding::EucJp:
      return "EUC-JP-MS";
    case TextEncoding::Iso2022Jp:
      return "ISO-2022-JP-3";
    case TextEncoding::Utf16Le:
      return "UTF-16LE";
    case TextEncoding::Utf16Be:
      return "UTF-16BE";
    case TextEncoding::Utf8:
      break;
  }
  return "UTF-8";
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The iconv conversions of one thread, each opened on first use and closed
// when the thread ends, so that converting line by line stays cheap.
class Converters {
 public:
  Converters() { handles_.fill(kNoConverter); }
  ~Converters() {
    for (iconv_t cd : handles_)
      if (cd != kNoConverter) iconv_close(cd);
  }
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;

  // From enc to UTF-8, in its initial state; kNoConverter when the system has
  // none.
  iconv_t Get(TextEncoding from) {
    iconv_t& cd = handles_[static_cast<std::size_t>(from)];
    if (cd == kNoConverter) cd = iconv_open("UTF-8", IconvName(from));
    if (cd != kNoConverter) iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return cd;
  }

 private:
  std::array<iconv_t, 6> handles_;  // one for each TextEncoding
};

iconv_t Converter(TextEncoding from) {
  thread_local Converters converters;
  return converters.Get(from);
}

}  // namespace

Decoded ConvertKeeping(std::string_view bytes, TextEncoding enc, bool stopAtInvalid) {
  Decoded d;
  const iconv_t cd = Converter(enc);
  if (cd == kNoConverter) {  // no converter: nothing can be read as text
    d.text.assign(bytes);
    d.invalidBytes = bytes.size();
    return d;
  }
  const std::size_t unit = enc == TextEncoding::Utf16Le || enc == TextEncoding::Utf16Be ? 2 : 1;
  std::string& out = d.text;
  out.resize(bytes.size() + bytes.size() / 2 + 16);
  std::size_t used = 0;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  for (;;) {
    char* op = out.data() + used;
    std::size_t outLeft = out.size() - used;
    const std::size_t r = inLeft == 0 ? iconv(cd, nullptr, nullptr, &op, &outLeft)
                                      : iconv(cd, &in, &inLeft, &op, &outLeft);
    used = static_cast<std::size_t>(op - out.data());
    if (r != static_cast<std::size_t>(-1)) {
      if (inLeft == 0) break;
      continue;
    }
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (errno == EINVAL) d.cutAtEnd = true;
    if (stopAtInvalid) {
      d.invalidBytes += inLeft;
      break;
    }
    // EILSEQ: an invalid unit; EINVAL: a character cut by the end.
    const std::size_t keep = errno == EINVAL ? inLeft : std::min(unit, inLeft);
    if (out.size() - used < keep) out.resize(used + keep + out.size());
    std::copy(in, in + keep, out.data() + used);
    used += keep;
    in += keep;
    inLeft -= keep;
    d.invalidBytes += keep;
    if (inLeft == 0) break;
  }
  out.resize(used);
  return d;
}
