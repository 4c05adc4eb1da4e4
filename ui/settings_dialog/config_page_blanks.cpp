// Page 4: how blanks inside a line take part in the comparison.
#include <QGroupBox>
#include <QRadioButton>

#include "ui/settings_dialog/config_controls.h"
#include "ui/settings_dialog/config_layout.h"

// Places a frame holding a wrapped note and three option buttons, 480 twips apart with tops at
// 840, 1320 and 1800. The window reads these buttons in order as keep, collapse and remove.
void BuildBlanksPage(QWidget* page, ConfigControls& c) {
  QWidget* blanks = MakeFrame(page, "行内空白文字の扱い", 0, 0, 6675, 2460);
  MakeNote(blanks, "比較時に、行内の空白文字の扱いをどうするか設定します。", 240, 300, 6200, 360);
  const char* captions[] = {"そのまま", "連続した複数の空白を１つの空白として扱う",
                            "空白を無い物として扱う（空白文字を切り捨て）"};
  for (int i = 0; i < 3; ++i) {
    c.opt_BlankConv[i] = MakeOption(blanks, IndexedName("opt_BlankConv", i), captions[i], 240,
                                    840 + i * 480, 6200, 300);
  }
}
