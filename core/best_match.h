// The best alignment: the matcher that pairs as many lines as can be paired
// (the longest common subsequence of the two files' lines, under the same
// rules by which the look-ahead takes two lines for the same), found as a
// shortest edit script by Myers' O(ND) method in linear space. Very different
// large files stop it at a cost bound, past which it settles for a script
// that is nearly as short. It needs every line of the range at hand.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/compare_files.h"
#include "core/held_lines.h"
#include "core/records.h"
#include "core/row_consumer.h"
#include "settings/compare_settings.h"

// The memory the best matcher may count on, beside what the rest of a run
// holds: past it, the look-ahead runs instead.
inline constexpr std::uint64_t kBestMatchBudget = std::uint64_t{1} << 30;

// The cost bound that stops the search for a shortest script once this many
// differences have been counted in one part of it: 0 for the bound that
// grows with the square root of the lines, as diff's does.
using CostBound = std::int64_t;

// For two sequences of line keys (line_keys.h), marks each line of a that
// the script removes (changedA[i] = 1) and each line of b it adds
// (changedB[j] = 1); the lines left unmarked pair off in order. keepGoing is
// asked now and then; false stops the search, and the function returns
// false with the marks unfinished.
bool FindLineChanges(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                     std::vector<std::uint8_t>& changedA, std::vector<std::uint8_t>& changedB,
                     const std::function<bool()>& keepGoing = {}, CostBound bound = 0);

// The memory the matcher needs beside the lines themselves for files of
// linesA and linesB lines, at most.
std::uint64_t BestMatchWorkBytes(std::uint64_t linesA, std::uint64_t linesB);

// Whether the best matcher's work on two loaded files fits in budget.
bool BestMatchFits(const FileRec& a, const FileRec& b, std::uint64_t budget = kBestMatchBudget);

// CompareFiles with the best alignment: the same kinds of rows over the same
// range (CHK_OPT, CHK_LIN, CHK_LIN_E; CHK_BUF has no meaning here).
ResultList CompareFilesBest(const FileRec& a, const FileRec& b, const Settings& settings,
                            const MatchCheck& check = {});

// For a run over files as they are read: holds both files' lines from line 1
// to as far as the range goes (and as far as the header's count needs, see
// LinesCountedForHeader), as long as they and the matcher's work stay within
// budget; false past it (a window over each holder then reads what is held
// and the rest of the file, for the look-ahead).
bool HoldLinesForBestMatch(HeldLines& a, HeldLines& b, const Settings& settings,
                           std::uint64_t budget = kBestMatchBudget);

// MatchLineWindows with the best alignment, over the lines that
// HoldLinesForBestMatch holds: each row goes to sink and is counted in
// counts; returns the number of rows.
std::uint64_t MatchHeldLines(const HeldLines& a, const HeldLines& b, const Settings& settings,
                             RowConsumer& sink, RowCounts& counts);
