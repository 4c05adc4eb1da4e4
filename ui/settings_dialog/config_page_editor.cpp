// Page 5: the editor that shows the result, and the width of its columns.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/settings_dialog/config_controls.h"
#include "ui/settings_dialog/config_layout.h"

// Lays out the editor path box with its browse button cmd_Dir(2), which the window answers with
// the file chooser. Then come the two check boxes and the column-width box txt_MaxCol, which is
// enabled only while chk_ColOpt is ticked. The button starts 15 twips higher and is 30 twips
// taller than the box, so both share a centre line at 952.5.
void BuildEditorPage(QWidget* page, ConfigControls& c) {
  QWidget* frame = MakeFrame(page, "比較結果出力エディタの設定", 0, 0, 6675, 4515);
  MakeHeading(frame, "比較結果参照エディタパス：", 240, 360, 5000, 360);
  c.txt_EditorPath = MakeTextBox(frame, "txt_EditorPath", 240, 780, 5160, 345);
  c.cmd_Dir[2] = MakeButton(frame, IndexedName("cmd_Dir", 2), "参照", 5520, 765, 900, 375);
  MakeNote(frame, "（比較結果を参照するエディタの場所を指定します。）", 240, 1200, 6200, 360);
  c.chk_OpnSta = MakeCheckBox(frame, "chk_OpnSta", "Txtファイルに関連付けられたエディタを使用する",
                              240, 1740, 6200, 300);
  c.chk_ColOpt = MakeCheckBox(frame, "chk_ColOpt", "出力桁幅を指定する", 240, 2160, 6200, 300);
  c.txt_MaxCol = MakeNumberBox(frame, "txt_MaxCol", 600, 2580, 720, 345);
  MakeLabel(frame, "桁まで", 1380, 2580, 900, 345);
  MakeLabel(frame, "（推奨４０桁）", 2280, 2580, 2400, 345);
}
