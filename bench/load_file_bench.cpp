// Loads files whole, as the window does for its viewer and as a run that is
// not streamed does: each file named, the given number of times, with the
// default settings or with lone LFs ending lines. Timed from outside, as a
// whole process; prints the lines it kept so that a wrong build shows. By
// hand:
//
//   pairlet_load_file_bench [--lf] ROUNDS FILE...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/load_file.h"
#include "settings/setting_choices.h"

int main(int argc, char** argv) {
  int arg = 1;
  Settings settings = DefaultSettings("/nowhere");
  if (arg < argc && std::strcmp(argv[arg], "--lf") == 0) {
    SetSwitch(settings, Switch::LoneLfEndsLines, true);
    ++arg;
  }
  if (argc - arg < 2) {
    std::fprintf(stderr, "usage: %s [--lf] ROUNDS FILE...\n", argv[0]);
    return 2;
  }
  const int rounds = std::atoi(argv[arg++]);
  std::size_t lines = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int i = arg; i < argc; ++i) {
      FileRec rec;
      rec.FullPath = argv[i];
      if (!ReadInputFile(rec, settings)) {
        std::fprintf(stderr, "cannot read %s\n", argv[i]);
        return 1;
      }
      lines += rec.LineCount();
    }
  }
  std::printf("%zu lines\n", lines);
  return 0;
}
