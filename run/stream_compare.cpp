#include "run/stream_compare.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <system_error>

#include "core/best_match.h"
#include "core/compare_files.h"
#include "core/held_lines.h"
#include "core/line_stream.h"
#include "core/line_window.h"
#include "core/load_file.h"
#include "run/same_bytes.h"
#include "settings/setting_choices.h"

namespace {

// Lines that say only which form the file's lines were in: the reports read
// that much of a record. Any line may hold the escape of an invalid byte, as
// far as anyone can tell before reading them all.
LineList FormOnly(bool utf8) {
  auto store = std::make_shared<LineStore>(utf8);
  store->mayHoldEscapes = utf8;
  return LineList(std::move(store));
}

StreamOutcome Run(FileRec& a, FileRec& b, const Settings& settings, RowSink& sink,
                  const StreamInputs& inputs) {
  StreamOutcome outcome;
  for (int i = 0; i < 2; ++i) {
    if (!TakeFileFacts(i == 0 ? a : b)) {
      outcome.failure = StreamFailure::ReadFailed;
      outcome.failedFile = i;
      return outcome;
    }
  }
  StreamReader readerA(0, a.FullPath, a.State, settings, inputs);
  StreamReader readerB(1, b.FullPath, b.State, settings, inputs);
  readerA.Start();
  readerB.Start();

  // The encoding and form of the lines are chosen for both files before
  // either is split, so that both are decoded at once, each on its own
  // thread; a near tie between CP932 and EUC-JP goes the other file's way.
  try {
    const Detection foundA = readerA.Detected();
    const Detection foundB = readerB.Detected();
    a.Encoding = EncodingBeside(foundA, foundB);
    b.Encoding = EncodingBeside(foundB, foundA);
    a.SevenBit = foundA.sevenBit;
    b.SevenBit = foundB.sevenBit;
    const bool utf8 = UseWorkingForm(a.Encoding, b.Encoding);
    readerA.Use(a.Encoding, utf8);
    readerB.Use(b.Encoding, utf8);
    a.Lines = FormOnly(utf8);
    b.Lines = FormOnly(utf8);

    // The best alignment holds the lines first; the windows read what is
    // held before the rest, so when the lines do not fit in the budget the
    // look-ahead runs over them as ever.
    HeldLines heldA(readerA, utf8);
    HeldLines heldB(readerB, utf8);
    const bool best = MatcherOf(settings) == MatcherChoice::Best;
    const bool held = best && HoldLinesForBestMatch(heldA, heldB, settings);
    outcome.lookedAheadInstead = best && !held;
    LineWindow windowA(heldA, utf8);
    LineWindow windowB(heldB, utf8);
    if (held) {
      const std::optional<std::int64_t> counted = LinesCountedForHeader(settings);
      a.LinesCounted.reset();
      if (counted) a.LinesCounted = static_cast<std::uint64_t>(std::min(*counted, heldA.count()));
    } else {
      CountLinesForHeader(windowA, a, settings);
    }
    sink.Begin(ReportStart{a, b, settings, utf8, std::nullopt});
    if (held)
      MatchHeldLines(heldA, heldB, settings, sink, outcome.totals);
    else
      MatchLineWindows(windowA, windowB, settings, sink, outcome.totals);
    // The totals name each file's last line, and the notes its lone LFs: the
    // rest of each file is read through, holding none of it.
    constexpr auto kEnd = std::numeric_limits<LineWindow::Index>::max();
    windowA.Release(kEnd);
    windowA.CountUpTo(kEnd);
    windowB.Release(kEnd);
    windowB.CountUpTo(kEnd);
    outcome.totals.linesA = windowA.LastNumber();
    outcome.totals.linesB = windowB.LastNumber();
  } catch (const StreamError& error) {
    outcome.failure = error.failure;
    outcome.failedFile = error.file;
    outcome.fileChanged = error.changed;
    outcome.systemError = error.systemError;
    return outcome;
  }
  a.LoneLfsInLines = readerA.Finish();
  b.LoneLfsInLines = readerB.Finish();
  // Both files have been read to their ends, each as its facts say.
  if (outcome.totals.FilesSame()) outcome.totals.bytesSame = SameBytes(a, b);
  sink.End(outcome.totals);
  return outcome;
}

}  // namespace

StreamOutcome CompareStreams(FileRec& a, FileRec& b, const Settings& settings, RowSink& sink,
                             const StreamInputs& inputs) {
  try {
    return Run(a, b, settings, sink, inputs);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  } catch (const std::system_error&) {
    // A thread that could not be started.
  }
  StreamOutcome outcome;
  outcome.failure = StreamFailure::OutOfMemory;
  return outcome;
}
