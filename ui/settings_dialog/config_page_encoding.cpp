// Page 6: the encoding the input files are read in and the result file's,
// and the line ends of both.
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "ui/settings_dialog/config_controls.h"
#include "ui/settings_dialog/config_layout.h"

// Fills three frames stacked down the page: seven input-encoding options, three result-encoding
// options and two line-end check boxes. The window's kInputEncodingButtons and
// kResultEncodingButtons tables map each button index to a setting value, so reordering captions
// here means reordering those tables too.
void BuildEncodingPage(QWidget* page, ConfigControls& c) {
  // The input encodings in two columns, IN_CODE 0-3 and 4-6.
  QWidget* input = MakeFrame(page, "入力ファイルの文字コード", 0, 0, 6675, 1710);
  const char* inCaptions[] = {"自動判別",          "Shift_JIS (CP932)", "UTF-8",
                              "EUC-JP",            "JIS (ISO-2022-JP)", "UTF-16",
                              "UTF-16 ビッグエンディアン"};
  for (int i = 0; i < 7; ++i) {
    // Indexes 0 to 3 fill the left column and 4 to 6 the right, with rows 330 twips apart. For
    // example, index 5 lands in column 1, row 1, at left 240+3120 = 3360 and top 300+330 = 630.
    // The right column is 3200 twips wide instead of 3000.
    const int column = i < 4 ? 0 : 1;
    const int row = i < 4 ? i : i - 4;
    c.opt_InCode[static_cast<std::size_t>(i)] =
        MakeOption(input, IndexedName("opt_InCode", i), inCaptions[i], 240 + column * 3120,
                   300 + row * 330, column == 0 ? 3000 : 3200, 300);
  }
  QWidget* output = MakeFrame(page, "結果ファイルの文字コード", 0, 1830, 6675, 1320);
  const char* outCaptions[] = {"自動（入力がすべてShift_JISならShift_JIS、他はUTF-8）",
                               "Shift_JIS (CP932)", "UTF-8"};
  for (int i = 0; i < 3; ++i) {
    c.opt_OutCode[static_cast<std::size_t>(i)] = MakeOption(
        output, IndexedName("opt_OutCode", i), outCaptions[i], 240, 300 + i * 330, 6200, 300);
  }
  QWidget* lineEnds = MakeFrame(page, "改行コード", 0, 3270, 6675, 1005);
  c.chk_InEol = MakeCheckBox(lineEnds, "chk_InEol",
                             "入力ファイルのLFだけの改行でも行を区切る（CR、CR LFに加えて）",
                             240, 300, 6200, 300);
  c.chk_OutEol = MakeCheckBox(lineEnds, "chk_OutEol",
                              "結果ファイルの改行をLFだけにする（Linuxのツール向け）", 240, 630,
                              6200, 300);
}
