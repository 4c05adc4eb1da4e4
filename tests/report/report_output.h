// Running a report writer in a test: its rows handed over one by one, and all
// it wrote read back from the file it wrote to.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "report/report_sink.h"
#include "support/temp_dir.h"

// All that write put into the output it was given.
inline std::string WrittenBy(const std::function<void(BufferedOutput&)>& write) {
  TempDir dir;
  const std::string path = dir.file("report");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  {
    BufferedOutput out(fd);
    write(out);
    EXPECT_TRUE(out.Flush());
  }
  ::close(fd);
  return ReadAll(path);
}

// File records that carry only facts, as a report's start reads them.
inline FileRec FactsOnly(std::string path, std::string name, std::string size, std::string stamp,
                         TextEncoding encoding = TextEncoding::Cp932) {
  FileRec rec;
  rec.FullPath = std::move(path);
  rec.FileName = std::move(name);
  rec.SizeText = std::move(size);
  rec.StampText = std::move(stamp);
  rec.Encoding = encoding;
  return rec;
}

// Hands rows to sink, numbered from 1, with the totals counted on the way.
inline void FeedRowList(RowSink& sink, const ReportStart& start,
                        const std::vector<ResultRow>& rows) {
  sink.Begin(start);
  ReportTotals totals;
  std::uint64_t number = 0;
  for (const ResultRow& row : rows) {
    totals.Count(row.Mark);
    totals.linesA = std::max<std::uint64_t>(totals.linesA, row.NumberA);
    totals.linesB = std::max<std::uint64_t>(totals.linesB, row.NumberB);
    sink.Row(++number, row);
  }
  sink.End(totals);
}
