// The CP932 characters through glibc's iconv.
#include "platform/codepage_chars.h"

#include <iconv.h>

namespace cp932 {
namespace {

// One conversion direction of iconv, opened once per thread.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of in, one character, and appends it to out.
  bool ConvertChar(std::string_view in, std::string& out) {
    if (in.empty() || cd_ == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* ip = const_cast<char*>(in.data());
    std::size_t il = in.size();
    char* op = buf;
    std::size_t ol = sizeof buf;
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) return false;
    out.append(buf, static_cast<std::size_t>(op - buf));
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

bool AppendCharAsUtf8(std::string_view cp932Char, std::string& out) {
  thread_local Converter toUtf8("UTF-8", "CP932");
  return toUtf8.ConvertChar(cp932Char, out);
}

bool AppendCharAsCp932(std::string_view utf8Char, std::string& out) {
  thread_local Converter toCp932("CP932", "UTF-8");
  return toCp932.ConvertChar(utf8Char, out);
}

}  // namespace cp932
