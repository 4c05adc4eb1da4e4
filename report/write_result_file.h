// The result file: header with the file facts, one line per result row in the
// tab or fixed layout, and the footer, all in CP932 with CR LF records.
#pragma once

#include "core/records.h"
#include "settings/compare_settings.h"

// Writes the result file at settings.OUT_PATH (after the backup when BACK_UP
// is 1). The file is replaced only by a complete new one. On a failure shows
// "結果ファイルを出力できませんでした。", CR, the path (exclamation, OK,
// "出力エラー") and returns false.
bool WriteResultFile(const FileRec& a, const FileRec& b, const ResultList& results,
                     const Settings& settings);
