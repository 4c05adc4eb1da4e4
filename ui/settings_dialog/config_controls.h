// The controls of the settings dialog, by the names the code uses for them.
#pragma once

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QWidget;
class SpinControl;

struct ConfigControls {
  QTabBar* tab_Config = nullptr;
  std::array<QWidget*, 7> pic_Config{};
  std::array<QPushButton*, 5> cmd_Btn{};
  std::array<QPushButton*, 3> cmd_Dir{};

  // Page 0: paths.
  QLineEdit* txt_DefPath = nullptr;
  QLineEdit* txt_ResultPath = nullptr;

  // Page 1: what follows a run, the result file, the open-file wildcards.
  std::array<QRadioButton*, 2> opt_OutStyle{};
  QCheckBox* chk_AppEnd = nullptr;
  QCheckBox* chk_FileKill = nullptr;
  QCheckBox* chk_OverWrite = nullptr;
  QCheckBox* chk_BackUP = nullptr;
  QCheckBox* chk_ViewOpen = nullptr;
  QLineEdit* txt_Wild = nullptr;

  // Page 2: the line range and the file facts.
  QCheckBox* chk_ChkLine = nullptr;
  QLineEdit* txt_ChkLine = nullptr;
  QLineEdit* txt_ChkLine_E = nullptr;
  QCheckBox* chk_Start = nullptr;
  QCheckBox* chk_End = nullptr;
  std::array<QRadioButton*, 4> opt_Out{};

  // Page 3: row numbers, empty lines, tabs, the look-ahead, the matcher.
  QCheckBox* chk_LineNum = nullptr;
  QCheckBox* chk_Feed = nullptr;
  QCheckBox* chk_Tab = nullptr;
  std::array<QRadioButton*, 2> opt_TabConv{};
  QLineEdit* txt_Blank = nullptr;
  SpinControl* scr_Blank = nullptr;
  QLineEdit* txt_Tabconv = nullptr;
  QLineEdit* txt_buf = nullptr;
  SpinControl* scr_buf = nullptr;
  std::array<QRadioButton*, 2> opt_Matcher{};  // the look-ahead, the best alignment

  // Page 4: blanks inside a line.
  std::array<QRadioButton*, 3> opt_BlankConv{};

  // Page 5: the editor and the column width.
  QLineEdit* txt_EditorPath = nullptr;
  QCheckBox* chk_OpnSta = nullptr;
  QCheckBox* chk_ColOpt = nullptr;
  QLineEdit* txt_MaxCol = nullptr;

  // Page 6: the input and result encodings and line ends.
  std::array<QRadioButton*, 7> opt_InCode{};
  std::array<QRadioButton*, 3> opt_OutCode{};
  QCheckBox* chk_InEol = nullptr;
  QCheckBox* chk_OutEol = nullptr;
};

// The seven pages; each fills its part of controls. Places are in twips.
void BuildPathsPage(QWidget* page, ConfigControls& controls);
void BuildOutputStylePage(QWidget* page, ConfigControls& controls);
void BuildRangePage(QWidget* page, ConfigControls& controls);
void BuildTabsPage(QWidget* page, ConfigControls& controls);
void BuildBlanksPage(QWidget* page, ConfigControls& controls);
void BuildEditorPage(QWidget* page, ConfigControls& controls);
void BuildEncodingPage(QWidget* page, ConfigControls& controls);
