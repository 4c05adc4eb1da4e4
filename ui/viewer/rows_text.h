// Rows as plain text for the clipboard: one line a row, its fields
// separated by tabs (A's line number, A's text, the mark's symbol, B's line
// number, B's text), so that they paste as columns into a spreadsheet; a
// side with no line leaves both its fields empty. A folded stretch is one
// line that says how many rows it stands for.
#pragma once

#include <QString>
#include <cstddef>

#include "core/records.h"
#include "ui/viewer/model/shown_rows.h"

QString RowsAsText(const ResultList& rows, const ShownRows& shown, std::size_t firstItem,
                   std::size_t lastItem);
