// The line matcher: a greedy one-pass walk over file A that keeps a position
// in file B and looks CHK_BUF lines ahead when the neighbouring lines say
// nothing. A decision is never revised.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/line_window.h"
#include "core/records.h"
#include "core/row_consumer.h"
#include "settings/compare_settings.h"

// Called now and then during a pass with the line of file A it has reached;
// returning false stops the pass at once, its rows cut short.
using MatchCheck = std::function<bool(std::uint64_t lineA)>;

// Pairs the lines of a and b (CHK_OPT, CHK_LIN, CHK_LIN_E, CHK_BUF) into rows.
ResultList CompareFiles(const FileRec& a, const FileRec& b, const Settings& settings,
                        const MatchCheck& check = {});

// The same pass over two files as they are read: each row goes to sink as it
// is decided and is counted in counts; returns the number of rows.
std::uint64_t MatchLineWindows(LineWindow& a, LineWindow& b, const Settings& settings,
                               RowConsumer& sink, RowCounts& counts);

// Before the first row of a run over files as they are read: reads file A as
// far as the result file's header needs to know where a fixed range starts
// (ShownRangeStart), holding none of the lines before the range, and notes
// the count in recA.LinesCounted.
void CountLinesForHeader(LineWindow& a, FileRec& recA, const Settings& settings);
// How many lines of file A that count needs (it is the smaller of this and
// A's line count); nothing when the header needs no count.
std::optional<std::int64_t> LinesCountedForHeader(const Settings& settings);

// The first line of the fixed range as the result file's header names it:
// CHK_LIN, or the line after file A's last when the range starts beyond it
// (every such start gives the same result: no rows).
double ShownRangeStart(const FileRec& a, const Settings& settings);
