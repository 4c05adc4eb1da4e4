#pragma once

#include <string>

// What a run tells when the best alignment was chosen but its lines and work
// would not fit in the memory it may take (kBestMatchBudget), so that the
// look-ahead paired the lines instead: one sentence, in Japanese or English.
std::string LookAheadInsteadNotice(bool inJapanese);
