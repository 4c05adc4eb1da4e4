// pairlet-batch: compares two files from the command line (placeholder).
#include <cstdio>
int main() {
  std::puts("pairlet-batch");
  return 0;
}
