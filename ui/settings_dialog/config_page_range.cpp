// Page 2: the line range compared and where the file facts are shown.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/settings_dialog/config_controls.h"
#include "ui/settings_dialog/config_layout.h"

// Builds the line-range frame and, below it, the file-facts frame. The window enables the start
// and end boxes and the two shortcut check boxes only while chk_ChkLine is ticked.
void BuildRangePage(QWidget* page, ConfigControls& c) {
  QWidget* range = MakeFrame(page, "検索範囲", 0, 0, 6675, 1980);
  c.chk_ChkLine = MakeCheckBox(range, "chk_ChkLine", "チェックする範囲を指定する。（固定範囲）",
                               240, 300, 6200, 390);
  // This check box is enlarged like a heading, which is why it is 390 twips tall rather than the
  // usual 300.
  EnlargeFont(c.chk_ChkLine);
  c.txt_ChkLine = MakeNumberBox(range, "txt_ChkLine", 600, 840, 900, 345);
  MakeLabel(range, "行目～", 1560, 840, 780, 345);
  c.txt_ChkLine_E = MakeNumberBox(range, "txt_ChkLine_E", 2400, 840, 900, 345);
  MakeLabel(range, "行目まで", 3360, 840, 1200, 345);
  c.chk_Start = MakeCheckBox(range, "chk_Start", "先頭から", 600, 1320, 1700, 300);
  c.chk_End = MakeCheckBox(range, "chk_End", "大きい方の最後まで", 2400, 1320, 3000, 300);

  QWidget* facts = MakeFrame(page, "ファイル情報", 0, 2100, 6675, 2040);
  const char* captions[] = {"別ウインドウを立ち上げる", "ファイルに出力する",
                            "ファイルに出力して、別ウインドウも立ち上げる", "いらない"};
  for (int i = 0; i < 4; ++i) {
    // Four options 420 twips apart, in the order of the window's kFileFactsButtons: info window,
    // report header, both, neither.
    c.opt_Out[i] =
        MakeOption(facts, IndexedName("opt_Out", i), captions[i], 240, 300 + i * 420, 6200, 300);
  }
}
