// Page 1: what follows a run, the result file, the open-file wildcards.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/settings_dialog/config_controls.h"
#include "ui/settings_dialog/config_layout.h"

// The two opt_OutStyle buttons alternate with the check box each one governs, which is indented
// 360 twips beneath it: chk_AppEnd under the first and chk_FileKill under the second. The window
// enables each check box only while its button is selected. chk_ViewOpen is not indented, because
// it depends on neither button.
void BuildOutputStylePage(QWidget* page, ConfigControls& c) {
  QWidget* style = MakeFrame(page, "出力形式", 0, 0, 6675, 2010);
  c.opt_OutStyle[0] = MakeOption(style, IndexedName("opt_OutStyle", 0),
                                 "比較終了時にエディタを立ち上げる", 240, 300, 6200, 300);
  c.chk_AppEnd =
      MakeCheckBox(style, "chk_AppEnd", "エディタ起動時Pairletを終了する。", 600, 630, 5800, 300);
  c.opt_OutStyle[1] =
      MakeOption(style, IndexedName("opt_OutStyle", 1), "ファイル出力のみ", 240, 960, 6200, 300);
  c.chk_FileKill = MakeCheckBox(style, "chk_FileKill", "プログラム終了時結果ファイルを削除する。",
                                600, 1290, 5800, 300);
  // Whichever of the two follows a run, the viewer window may show it too.
  c.chk_ViewOpen = MakeCheckBox(style, "chk_ViewOpen", "比較終了時に比較結果ウインドウを表示する。",
                                240, 1620, 6200, 300);

  // The frame starts 120 twips below the style frame's bottom at 2010. It ends at 3150, which
  // leaves the same 120-twip gap before the wildcard frame at 3270.
  QWidget* file = MakeFrame(page, "出力ファイル設定", 0, 2130, 6675, 1020);
  c.chk_OverWrite =
      MakeCheckBox(file, "chk_OverWrite", "出力ファイル上書き確認を行う。", 240, 300, 6200, 300);
  c.chk_BackUP =
      MakeCheckBox(file, "chk_BackUP", "出力ファイルバックアップを作成する。", 240, 630, 6200, 300);

  QWidget* wild = MakeFrame(page, "「開く」ダイアログ検索ワイルドカード指定", 0, 3270, 6675, 1245);
  MakeNote(wild, "（*.txtのように指定し、項目毎の区切りをセミコロン（；）で区切ってください。）",
           240, 270, 6200, 510);
  // The window stores this text in FILE_FILL exactly as typed, with no check of its form.
  c.txt_Wild = MakeTextBox(wild, "txt_Wild", 240, 810, 6200, 345);
}
