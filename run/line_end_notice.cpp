/*
 * Builds one sentence for each file whose lone LFs stayed inside lines, then the advice on ending
 * lines at LF as well.
 */
#include "run/line_end_notice.h"

namespace {

std::string OneFile(const char* role, const FileRec& file) {
  if (file.LoneLfsInLines == 0) return {};
  // The label is shown where the file has one, else its file name.
  return std::string(role) + "「" + (file.Label ? *file.Label : file.FileName) + "」の CR のない LF " +
         std::to_string(file.LoneLfsInLines) + " 個は行の中に残っています。";
}

}  // namespace

std::string LineEndNotice(const FileRec& fileA, const FileRec& fileB, bool withButton) {
  const std::string files = OneFile("比較ファイル", fileA) + OneFile("対象ファイル", fileB);
  // Neither file had lone LFs, so there is no notice at all.
  if (files.empty()) return {};
  if (!withButton)
    return files +
           "行は CR か CR LF だけで終わります (設定ファイルの IN_EOL=1、または "
           "--input-line-ends any で LF でも行が終わります)。";
  return files +
         "行は CR か CR LF だけで終わります。LF でも行を区切るには、右のボタンで比較し直してください"
         " (「次回からもそうする」をオンにすると、いつもそうします)。";
}
