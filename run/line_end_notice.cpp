#include "run/line_end_notice.h"

namespace {

std::string OneFile(const char* role, const FileRec& file) {
  if (file.LoneLfsInLines == 0) return {};
  return std::string(role) + "「" + (file.Label ? *file.Label : file.FileName) + "」の CR のない LF " +
         std::to_string(file.LoneLfsInLines) + " 個は行の中に残っています。";
}

}  // namespace

// The notice bar shows it beside the button that compares again with LF
// ending lines too.
std::string LineEndNotice(const FileRec& fileA, const FileRec& fileB) {
  const std::string files = OneFile("比較ファイル", fileA) + OneFile("対象ファイル", fileB);
  if (files.empty()) return {};
  return files +
         "行は CR か CR LF だけで終わります。LF でも行を区切るには、右のボタンで比較し直してください"
         " (「次回からもそうする」をオンにすると、いつもそうします)。";
}
