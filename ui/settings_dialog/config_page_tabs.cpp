// Page 3: row numbers, empty lines, tabs, how far the matcher looks ahead, and
// which matcher pairs the lines.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/settings_dialog/config_controls.h"
#include "ui/settings_dialog/config_layout.h"
#include "ui/settings_dialog/config_spin_control.h"

// Builds two frames. In the first, chk_Tab governs two options. One is paired with the width box
// txt_Blank and its spin scr_Blank (1 to 12), the other with the free-text box txt_Tabconv, and
// the window enables each box only while its option is selected. The second frame holds the
// look-ahead box txt_buf with scr_buf (1 to 99) and the two matcher options.
void BuildTabsPage(QWidget* page, ConfigControls& c) {
  QWidget* options = MakeFrame(page, "出力オプション", 0, 0, 6675, 2640);
  c.chk_LineNum = MakeCheckBox(options, "chk_LineNum", "出力結果に対して物理行番号を設定する。",
                               240, 270, 6200, 300);
  c.chk_Feed = MakeCheckBox(options, "chk_Feed", "改行コードを無視する。", 240, 570, 6200, 300);
  c.chk_Tab = MakeCheckBox(options, "chk_Tab", "タブを変換する。", 240, 870, 6200, 300);
  c.opt_TabConv[0] =
      MakeOption(options, IndexedName("opt_TabConv", 0), "空白文字", 600, 1215, 1200, 300);
  c.txt_Blank = MakeNumberBox(options, "txt_Blank", 1860, 1185, 540, 345);
  // The spin starts where its number box ends (1860+540 = 2400) and reaches 30 twips beyond it
  // above and below. Nothing links the two here; the window copies each spin change into the box's
  // text.
  c.scr_Blank = new SpinControl(12, options);
  c.scr_Blank->setObjectName("scr_Blank");
  PlaceTwips(c.scr_Blank, 2400, 1155, 255, 405);
  MakeLabel(options, "文字", 2760, 1185, 480, 345);
  MakeLabel(options, "（１～１２文字）", 3300, 1185, 2400, 345);
  c.opt_TabConv[1] =
      MakeOption(options, IndexedName("opt_TabConv", 1), "指定する", 600, 1665, 1200, 300);
  c.txt_Tabconv = MakeTextBox(options, "txt_Tabconv", 1860, 1635, 1500, 345);
  MakeNote(options, "TAB文字を比較対照にしたくない場合はNULLのままにしてください。", 600, 2040,
           5900, 540);

  // The note takes two lines; the row of the look-ahead's width follows it
  // closely so that the choice of matcher fits below.
  QWidget* buffer = MakeFrame(page, "チェックバッファサイズ", 0, 2700, 6675, 1815);
  MakeNote(buffer,
           "(相違行が存在した場合の、追加行／変更行の振り分け処理の精度を変更できます。"
           "この値が多いと精度は上がりますが、処理速度が低下します。)",
           240, 300, 6200, 600);
  c.txt_buf = MakeNumberBox(buffer, "txt_buf", 240, 960, 540, 345);
  // Same arrangement as scr_Blank: the box ends at 240+540 = 780, where the spin starts, and the
  // range is 1 to 99.
  c.scr_buf = new SpinControl(99, buffer);
  c.scr_buf->setObjectName("scr_buf");
  PlaceTwips(c.scr_buf, 780, 930, 255, 405);
  MakeLabel(buffer, "行先までチェックする。(１～９９）", 1140, 960, 5000, 345);
  const char* matcherTip =
      "先読み: 上の行数だけ先を探して、最初に見つかった同じ行に合わせます。速く、"
      "大きなファイルも少ないメモリで比較できます。\n"
      "最良の対応付け: ファイルの行をすべて読み、同じ行をできるだけ多く対応付けます"
      " (diff と同じ)。上の行数は使いません。行と作業が 1 GiB のメモリに収まらない"
      "ときは先読みで比較します。";
  c.opt_Matcher[0] =
      MakeOption(buffer, IndexedName("opt_Matcher", 0), "先読み（既定）", 240, 1425, 2400, 300);
  c.opt_Matcher[1] = MakeOption(buffer, IndexedName("opt_Matcher", 1),
                                "最良の対応付け（diff と同じ）", 2760, 1425, 3700, 300);
  // Both matcher options carry the same tooltip, which describes the two choices side by side.
  for (QRadioButton* option : c.opt_Matcher) option->setToolTip(QString::fromUtf8(matcherTip));
}
