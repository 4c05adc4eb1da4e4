// The entry of pairlet-batch.
#include "app/batch_main.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  SetUpBatchProcess();
  return BatchMain(ProgramArguments(argc, argv));
}
