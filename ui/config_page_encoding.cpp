// Page 6: the encoding the input files are read in and the result file's.
#include <QGroupBox>
#include <QRadioButton>

#include "ui/config_controls.h"
#include "ui/config_layout.h"

// Builds the encoding page as two frames of radio options and keeps each option in c by index, so
// the dialog can read and set them. Positions and sizes are in the same units as the frames' own
// places.
void BuildEncodingPage(QWidget* page, ConfigControls& c) {
  QWidget* input = MakeFrame(page, "入力ファイルの文字コード", 0, 0, 6675, 2880);
  const char* inCaptions[] = {"自動判別", "Shift_JIS (CP932)", "UTF-8",
                              "EUC-JP",   "JIS (ISO-2022-JP)", "UTF-16"};
  // Index i of opt_InCode goes with inCaptions[i]. The options stack 420 apart from 300, so the
  // sixth starts at 2400 and ends at 2700, inside the 2880-high frame.
  for (int i = 0; i < 6; ++i) {
    c.opt_InCode[i] = MakeOption(input, IndexedName("opt_InCode", i), inCaptions[i], 240,
                                 300 + i * 420, 6200, 300);
  }
  QWidget* output = MakeFrame(page, "結果ファイルの文字コード", 0, 3000, 6675, 1500);
  const char* outCaptions[] = {"自動（入力がすべてShift_JISならShift_JIS、他はUTF-8）",
                               "Shift_JIS (CP932)", "UTF-8"};
  // The output options stack 390 apart: the third starts at 300 + 2*390 = 1080 and ends at 1380,
  // within the 1500-high frame.
  for (int i = 0; i < 3; ++i) {
    c.opt_OutCode[i] = MakeOption(output, IndexedName("opt_OutCode", i), outCaptions[i], 240,
                                  300 + i * 390, 6200, 300);
  }
}
