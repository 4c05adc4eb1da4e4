// Page 0: the folder the open-file dialogs start in and the result file.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/settings_dialog/config_controls.h"
#include "ui/settings_dialog/config_layout.h"

// Lays out two path rows, each made of a heading, a text box, a browse button and a note. The
// window answers cmd_Dir(0) and cmd_Dir(1) with a folder chooser. For the second button it appends
// the box's previous file name, so the result box keeps holding a file path.
void BuildPathsPage(QWidget* page, ConfigControls& c) {
  QWidget* frame = MakeFrame(page, "ディレクトリ設定", 0, 0, 6675, 4515);
  MakeHeading(frame, "デフォルト検索パス", 240, 360, 5000, 360);
  c.txt_DefPath = MakeTextBox(frame, "txt_DefPath", 240, 780, 5160, 345);
  c.cmd_Dir[0] = MakeButton(frame, IndexedName("cmd_Dir", 0), "参照", 5520, 765, 900, 375);
  MakeNote(frame, "（比較ファイル選択時のダイアログで最初に開かれるパスを設定します。）", 240, 1200,
           6200, 540);
  MakeHeading(frame, "比較結果ファイル出力パス", 240, 1980, 5000, 360);
  c.txt_ResultPath = MakeTextBox(frame, "txt_ResultPath", 240, 2400, 5160, 345);
  c.cmd_Dir[1] = MakeButton(frame, IndexedName("cmd_Dir", 1), "参照", 5520, 2385, 900, 375);
  MakeNote(frame, "（比較結果格納ファイルの出力先のファイル名を含んだパスを指定します。）", 240,
           2820, 6200, 540);
}
