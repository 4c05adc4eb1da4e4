// A run held in memory as a report sees it: its totals, and the walk that
// hands its rows to a sink.
#pragma once

#include <cstdint>
#include <optional>

#include "core/records.h"
#include "report/report_sink.h"
#include "settings/compare_settings.h"

// The number in its file of the last line loading kept (counting every line
// before it, also the empty lines loading dropped); 0 when it kept none.
std::uint64_t LastLineNumber(const FileRec& file);

// The totals of a run held in memory, as FeedRows gives them to End.
ReportTotals CountRows(const FileRec& a, const FileRec& b, const ResultList& rows);

// Hands the rows of a run held in memory to sink, from Begin to End, and
// returns the totals it gave End; bytesSame is what the run found out of the
// files' bytes (ReportTotals::bytesSame), for the totals.
ReportTotals FeedRows(RowSink& sink, const FileRec& a, const FileRec& b, const ResultList& rows,
                      const Settings& settings, std::optional<bool> bytesSame = std::nullopt);
