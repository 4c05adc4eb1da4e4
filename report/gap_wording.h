// How a report that leaves out unchanged rows says where and how many, in
// words people read (UTF-8): "12 行を省略 (A 14～25 行目、B 14～25 行目)".
#pragma once

#include <string>

#include "report/report_sink.h"

std::string GapWording(const RowGap& gap);
