/*
 * Returns one fixed sentence for each language saying the look-ahead paired the lines instead of
 * the best alignment.
 */
#include "run/matcher_notice.h"

std::string LookAheadInsteadNotice(bool inJapanese) {
  return inJapanese ? "ファイルが大きく、最良の対応付けが 1 GiB のメモリに収まらないため、"
                      "先読み (CHK_BUF 行先まで) で行を対応付けました。"
                    : "the files are too large for the best alignment within 1 GiB of memory: "
                      "the look-ahead (CHK_BUF lines) paired the lines instead";
}
