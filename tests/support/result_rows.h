// Result rows made from texts, for tests of the writer.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"

struct TextRow {
  std::string textA;
  RowMark mark;
  std::string textB;
};

// The rows in order, over lines made of their texts.
ResultList RowsOfTexts(const std::vector<TextRow>& rows);
