/*
 * Runs the settings dialog. The constructor builds the tab strip, the seven pages and the five
 * buttons, wires up the handlers, and copies the settings record into the controls through
 * ShowSettingsInDialog. The controls hold the user's edits until OK or Apply, when ApplySettings
 * reads every control back into the same record and saves it. A few range handlers write CHK_OPT,
 * CHK_LIN or CHK_LIN_E into the record at once, so Cancel does not undo those. Option groups are
 * translated through constexpr tables that give each button's value. An application-wide event
 * filter selects box text on focus, feeds input-method text through the number-box key filters,
 * and makes Enter move the focus on.
 */
#include "ui/settings_dialog/config_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <optional>

#include "platform/file_facts.h"
#include "platform/message.h"
#include "settings/setting_choices.h"
#include "settings/settings_file.h"
#include "shell/editor_services.h"
#include "ui/settings_dialog/config_editor_chooser.h"
#include "ui/settings_dialog/config_key_filter.h"
#include "ui/settings_dialog/config_layout.h"
#include "ui/settings_dialog/config_number_text.h"
#include "ui/settings_dialog/config_reset.h"
#include "ui/settings_dialog/config_spin_control.h"
#include "ui/settings_dialog/config_tab_bar.h"
#include "ui/dialogs/dir_chooser.h"
#include "ui/common/select_all_text.h"
#include "ui/common/twips.h"

namespace {

constexpr int kPageCount = 7;

struct TabText {
  const char* caption;
  const char* toolTip;
};
// One entry per page, in page order; tab i shows page i.
constexpr TabText kTabs[kPageCount] = {
    {"ディレクトリ", "比較ファイルの初期ディレクトリ等の設定を行います。"},
    {"出力方法１", "比較結果を出力する際の形式を指定します。"},
    {"出力方法２", "比較結果を出力する際の形式を指定します。"},
    {"出力方法３", "比較結果を出力する際の形式を指定します。"},
    {"出力方法４", "比較結果を出力する際の形式を指定します。"},
    {"エディタ", "比較結果出力エディタの設定を行います。"},
    {"文字コード", "入力ファイルと結果ファイルの文字コードを指定します。"},
};

struct ButtonText {
  int index;
  const char* caption;
  const char* toolTip;
};
// Left to right under the tab strip.
constexpr ButtonText kButtons[5] = {
    {3, "設定初期化", "設定を初期状態に戻します。"},
    {4, "ヘルプ", nullptr},
    {0, "OK", "設定を保存して戻ります。"},
    {1, "キャンセル", "設定は保存されません。"},
    {2, "適用", "設定を保存します。"},
};
// Indexes into cmd_Btn. kButtons lists the same indexes in screen order, so the leftmost button,
// Reset, holds slot 3 of cmd_Btn.
enum ButtonIndex { kOk = 0, kCancel = 1, kApply = 2, kReset = 3, kHelp = 4 };

QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Text(const QLineEdit* box) { return box->text().toStdString(); }
Qt::CheckState Tick(bool ticked) { return ticked ? Qt::Checked : Qt::Unchecked; }

// Selects the button with the given index; a code with no button selects
// none of them.
template <std::size_t N>
void SelectOption(const std::array<QRadioButton*, N>& options, int index) {
  // Checking one button of an auto-exclusive group unchecks the rest, so one call is enough.
  if (index >= 0 && index < static_cast<int>(N)) {
    options[index]->setChecked(true);
    return;
  }
  // Qt will not uncheck the only checked button of an auto-exclusive group. Exclusivity is
  // therefore lifted around each setChecked(false), which leaves the group with nothing selected.
  for (QRadioButton* option : options) {
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
  }
}

// The index of the selected button, or nothing when none is.
template <std::size_t N>
std::optional<std::size_t> CheckedOption(const std::array<QRadioButton*, N>& options) {
  // The first checked button wins; in an auto-exclusive group at most one is checked.
  for (std::size_t i = 0; i < N; ++i)
    if (options[i]->isChecked()) return i;
  return std::nullopt;
}

// Selects the button of the chosen value (choices: the value of each button);
// nothing chosen, or a value no button shows, selects none.
template <typename Choice, std::size_t N>
void SelectChoice(const std::array<QRadioButton*, N>& options, const std::array<Choice, N>& choices,
                  std::optional<Choice> chosen) {
  // An index of -1 makes SelectOption clear the whole group. That happens when chosen is empty or
  // matches no entry, for example a file-facts value that is not one of the four listed places.
  int index = -1;
  for (std::size_t i = 0; i < N; ++i)
    if (chosen == choices[i]) index = static_cast<int>(i);
  SelectOption(options, index);
}

// The value of the selected button, or nothing when none is.
template <typename Choice, std::size_t N>
std::optional<Choice> CheckedChoice(const std::array<QRadioButton*, N>& options,
                                    const std::array<Choice, N>& choices) {
  if (const auto i = CheckedOption(options)) return choices[*i];
  return std::nullopt;
}

// What each option button of a page stands for, in the buttons' order.
constexpr std::array kOpensResultButtons = {true, false};
// Entry i of each table is the value of button i in its group, so the captions on the page must
// follow the same order.
constexpr std::array kFileFactsButtons = {FileFactsPlace::InfoWindow, FileFactsPlace::ReportHeader,
                                          FileFactsPlace::Both, FileFactsPlace::Neither};
constexpr std::array kTabButtons = {TabHandling::Blanks, TabHandling::Text};
constexpr std::array kBlankButtons = {BlankHandling::Keep, BlankHandling::Collapse,
                                      BlankHandling::Remove};
constexpr std::array kInputEncodingButtons = {
    InputEncodingChoice::Detect, InputEncodingChoice::Cp932,     InputEncodingChoice::Utf8,
    InputEncodingChoice::EucJp,  InputEncodingChoice::Iso2022Jp, InputEncodingChoice::Utf16ByMark,
    InputEncodingChoice::Utf16Be};
constexpr std::array kMatcherButtons = {MatcherChoice::LookAhead, MatcherChoice::Best};
constexpr std::array kResultEncodingButtons = {
    ResultEncodingChoice::Automatic, ResultEncodingChoice::Cp932, ResultEncodingChoice::Utf8};

// The file name at the end of a path ("" when the path ends with "/").
QString FileNamePart(const QString& path) {
  return QString::fromStdString(NameOf(path.toStdString()));
}

}  // namespace

Frm_Config::Frm_Config(Settings& settings, const AppPlaces& places, const std::string& appDir,
                       QWidget* parent)
    : QDialog(parent), CompareSettings(settings), Places(places), AppDir(appDir) {
  // Order matters here. The controls must exist before handlers are connected, and handlers are
  // connected before the settings are shown. As a result, toggled handlers may run while
  // ShowSettingsInDialog sets boxes and options, and HandleChkLineClick then also writes CHK_OPT.
  BuildWindow();
  ConnectHandlers();
  // The given size is the outer frame's; the client area is the rest.
  move(0, 0);
  c_.tab_Config->setCurrentIndex(0);
  ShowSelectedPage(0);
  ShowSettingsInDialog();
  // Filters events for every object in the application; eventFilter ignores any widget whose
  // window is not this dialog.
  qApp->installEventFilter(this);
}

void Frm_Config::BuildWindow() {
  setObjectName("Frm_Config");
  setWindowTitle("Pairlet-設定");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // Outer size 7395 x 6405 twips, less the border and the caption bar.
  setFixedSize(TwipsToPixels(7275), TwipsToPixels(5880));

  // The tab strip: the tabs, and a frame around the pages below them.
  auto* body = new QFrame(this);
  body->setFrameShape(QFrame::StyledPanel);
  c_.tab_Config = new ConfigTabBar(this);
  c_.tab_Config->setObjectName("tab_Config");
  for (int i = 0; i < kPageCount; ++i) {
    c_.tab_Config->addTab(kTabs[i].caption);
    c_.tab_Config->setTabToolTip(i, kTabs[i].toolTip);
  }
  // The strip's height comes from its own size hint, not from twips. The frame therefore starts
  // one pixel above the strip's bottom edge to overlap it, and its height is reduced to match, so
  // it still ends at 120+5055 twips.
  const int tabHeight = c_.tab_Config->sizeHint().height();
  c_.tab_Config->setGeometry(TwipsToPixels(60), TwipsToPixels(120), TwipsToPixels(6915), tabHeight);
  body->setGeometry(TwipsToPixels(60), TwipsToPixels(120) + tabHeight - 1, TwipsToPixels(6915),
                    TwipsToPixels(5055) - tabHeight + 1);

  using Builder = void (*)(QWidget*, ConfigControls&);
  // Builder i fills page i, which is the page shown when tab i is current.
  const Builder builders[kPageCount] = {BuildPathsPage,   BuildOutputStylePage, BuildRangePage,
                                        BuildTabsPage,    BuildBlanksPage,      BuildEditorPage,
                                        BuildEncodingPage};
  for (int i = 0; i < kPageCount; ++i) {
    auto* page = new QWidget(this);
    page->setObjectName(IndexedName("pic_Config", i));
    builders[i](page, c_);
    // Every page gets the same place, 180 by 420 twips. The check below moves a page down only
    // when the strip's real height ends lower than that.
    PlaceTwips(page, 180, 420, 6675, 4515);
    // The page may reach up to the tabs; it is placed so that it does not
    // cover them (this also keeps them clickable).
    if (page->y() < body->y() + 4) page->move(page->x(), body->y() + 4);
    page->hide();
    c_.pic_Config[i] = page;
  }

  // Created in their left-to-right order, which is also the Tab order.
  for (int slot = 0; slot < 5; ++slot) {
    // Each button starts 1335+60 = 1395 twips to the right of the one before. For example, slot 2,
    // the OK button, starts at 60 + 2*1395 = 2850. cmd_Btn is filled by each button's own index,
    // not by its slot.
    const ButtonText& b = kButtons[slot];
    QPushButton* button = MakeButton(this, IndexedName("cmd_Btn", b.index), b.caption,
                                     60 + slot * (1335 + 60), 5280, 1335, 495);
    if (b.toolTip) button->setToolTip(b.toolTip);
    c_.cmd_Btn[b.index] = button;
  }
}

void Frm_Config::ConnectHandlers() {
  // currentChanged passes the new tab index, which ShowSelectedPage uses directly as the page
  // index.
  connect(c_.tab_Config, &QTabBar::currentChanged, this, &Frm_Config::ShowSelectedPage);
  for (int i = 0; i < 5; ++i) {
    // Each lambda captures its button's index, so one HandleBtnClick serves all five buttons.
    connect(c_.cmd_Btn[i], &QPushButton::clicked, this, [this, i] { HandleBtnClick(i); });
  }
  for (int i = 0; i < 3; ++i) {
    connect(c_.cmd_Dir[i], &QPushButton::clicked, this, [this, i] { HandleDirClick(i); });
  }
  // Option buttons and check boxes run their handlers on every change of
  // state, the program's own included, as a user's click does.
  for (int i = 0; i < 2; ++i) {
    // Only the button that becomes checked runs the handler; the toggled(false) sent by the button
    // that turns off is ignored.
    connect(c_.opt_OutStyle[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) HandleOutStyleClick(i);
    });
    connect(c_.opt_TabConv[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) HandleTabConvClick(i);
    });
  }
  connect(c_.chk_ChkLine, &QCheckBox::toggled, this, &Frm_Config::HandleChkLineClick);
  connect(c_.chk_Start, &QCheckBox::toggled, this, &Frm_Config::HandleStartClick);
  connect(c_.chk_End, &QCheckBox::toggled, this, &Frm_Config::HandleEndClick);
  connect(c_.chk_Tab, &QCheckBox::toggled, this, &Frm_Config::HandleTabClick);
  connect(c_.chk_ColOpt, &QCheckBox::toggled, this, &Frm_Config::HandleColOptClick);
  connect(c_.chk_OpnSta, &QCheckBox::toggled, this, &Frm_Config::HandleOpnStaClick);
  // A spin change rewrites its box, but typing in the box does not move the spin. ApplySettings
  // reads only the box.
  connect(c_.scr_Blank, &SpinControl::spinChanged, this,
          [this](int value) { c_.txt_Blank->setText(QString::number(value)); });
  connect(c_.scr_buf, &SpinControl::spinChanged, this,
          [this](int value) { c_.txt_buf->setText(QString::number(value)); });
}

void Frm_Config::ShowSelectedPage(int tabIndex) {
  // Shows page tabIndex and hides the other six.
  for (int i = 0; i < kPageCount; ++i) c_.pic_Config[i]->setVisible(i == tabIndex);
}

// Writes each setting into its control and sets the enabled state of dependent controls directly.
// This is needed because a toggled handler runs only when a state actually changes, and a control
// may already hold the state being set.
void Frm_Config::ShowSettingsInDialog() {
  const Settings& s = CompareSettings;

  c_.txt_DefPath->setText(Text(s.DEF_PATH));
  c_.txt_ResultPath->setText(Text(s.OUT_PATH));

  SelectChoice(c_.opt_OutStyle, kOpensResultButtons, KnownSwitch(s, Switch::OpensResult));
  // Only the sub-box under the selected output style is enabled, matching what HandleOutStyleClick
  // does after a click.
  c_.chk_AppEnd->setEnabled(IsOn(s, Switch::OpensResult));
  c_.chk_FileKill->setEnabled(!IsOn(s, Switch::OpensResult));

  // A box shows ticked what the program acts on.
  c_.chk_AppEnd->setCheckState(Tick(IsOn(s, Switch::EndsAfterOpening)));
  c_.chk_FileKill->setCheckState(Tick(IsOn(s, Switch::DeletesResultOnClose)));
  c_.chk_OverWrite->setCheckState(Tick(IsOn(s, Switch::AsksBeforeOverwrite)));
  c_.chk_BackUP->setCheckState(Tick(IsOn(s, Switch::BacksUpResult)));

  c_.txt_Wild->setText(Text(s.FILE_FILL));

  // The box is ticked for a fixed range, the inverse of WholeFiles, and the range controls are
  // enabled only in that case.
  c_.chk_ChkLine->setChecked(!IsOn(s, Switch::WholeFiles));
  for (QWidget* w :
       {static_cast<QWidget*>(c_.chk_Start), static_cast<QWidget*>(c_.chk_End),
        static_cast<QWidget*>(c_.txt_ChkLine), static_cast<QWidget*>(c_.txt_ChkLine_E)}) {
    w->setEnabled(!IsOn(s, Switch::WholeFiles));
  }
  c_.txt_ChkLine->setText(NumberText(s.CHK_LIN));
  // A CHK_LIN_E of 0 is shown as "MAX", which ApplySettings turns back into 0. Any other value
  // appears in the settings file's number form, for example 250 as "250".
  c_.txt_ChkLine_E->setText(s.CHK_LIN_E == 0 ? QStringLiteral("MAX") : NumberText(s.CHK_LIN_E));

  SelectChoice(c_.opt_Out, kFileFactsButtons, KnownFileFactsPlace(s));

  c_.chk_LineNum->setChecked(IsOn(s, Switch::NumbersRows));
  c_.chk_Feed->setChecked(IsOn(s, Switch::DropsEmptyLines));

  c_.txt_Blank->setText(QString::number(s.TAB_NUM));
  c_.txt_Tabconv->setText(Text(s.TAB_CHAR));
  c_.scr_Blank->setSpinValue(s.TAB_NUM);

  // Keep means tabs are not converted. In that case the box is unticked, both options are greyed,
  // and the second option is selected. Otherwise the selected option decides whether the width box
  // and spin or the text box is enabled.
  if (const TabHandling tabs = TabHandlingOf(s); tabs != TabHandling::Keep) {
    c_.chk_Tab->setChecked(true);
    SelectChoice(c_.opt_TabConv, kTabButtons, KnownTabHandling(s));
    c_.opt_TabConv[0]->setEnabled(true);
    c_.opt_TabConv[1]->setEnabled(true);
    c_.txt_Blank->setEnabled(tabs == TabHandling::Blanks);
    c_.scr_Blank->setEnabled(tabs == TabHandling::Blanks);
    c_.txt_Tabconv->setEnabled(tabs != TabHandling::Blanks);
  } else {
    c_.chk_Tab->setChecked(false);
    // Checking this option runs HandleTabConvClick(1), which enables txt_Tabconv, so the disabling
    // lines below must come after it.
    c_.opt_TabConv[1]->setChecked(true);
    c_.opt_TabConv[0]->setEnabled(false);
    c_.opt_TabConv[1]->setEnabled(false);
    c_.txt_Blank->setEnabled(false);
    c_.scr_Blank->setEnabled(false);
    c_.txt_Tabconv->setEnabled(false);
  }

  c_.txt_buf->setText(QString::number(s.CHK_BUF));
  c_.scr_buf->setSpinValue(s.CHK_BUF);
  SelectChoice(c_.opt_Matcher, kMatcherButtons, KnownMatcher(s));

  SelectChoice(c_.opt_BlankConv, kBlankButtons, KnownBlankHandling(s));

  // When StartsEditor is on, the stored editor path is shown and the associated-editor box is
  // unticked. Otherwise the box is ticked and the path box shows what FindTextEditor finds now,
  // not the stored SHOW_PATH.
  if (IsOn(s, Switch::StartsEditor)) {
    c_.chk_OpnSta->setChecked(false);
    c_.txt_EditorPath->setText(Text(s.SHOW_PATH));
  } else {
    c_.chk_OpnSta->setChecked(true);
    c_.txt_EditorPath->setText(Text(FindTextEditor(Places)));
  }

  // When TabLayout is on, no column width applies: the box is unticked and txt_MaxCol is greyed,
  // although it still shows MAX_COL.
  c_.chk_ColOpt->setChecked(!IsOn(s, Switch::TabLayout));
  c_.txt_MaxCol->setEnabled(!IsOn(s, Switch::TabLayout));
  c_.txt_MaxCol->setText(NumberText(s.MAX_COL));

  SelectChoice(c_.opt_InCode, kInputEncodingButtons, KnownInputEncoding(s));
  SelectChoice(c_.opt_OutCode, kResultEncodingButtons, KnownResultEncoding(s));
  c_.chk_InEol->setChecked(IsOn(s, Switch::LoneLfEndsLines));
  c_.chk_OutEol->setChecked(IsOn(s, Switch::LfResultLines));
  c_.chk_ViewOpen->setChecked(IsOn(s, Switch::OpensViewer));
}

// Reads every control into CompareSettings in page order, then saves the whole record. Disabled
// controls are read like any other, so values in greyed boxes are kept too.
void Frm_Config::ApplySettings() {
  Settings& s = CompareSettings;

  s.DEF_PATH = Text(c_.txt_DefPath);
  s.OUT_PATH = Text(c_.txt_ResultPath);

  // OpensResult is set only when the first option is checked, so a group with neither option
  // selected saves as off.
  SetSwitch(s, Switch::OpensResult, c_.opt_OutStyle[0]->isChecked());

  SetSwitch(s, Switch::EndsAfterOpening, c_.chk_AppEnd->isChecked());
  SetSwitch(s, Switch::DeletesResultOnClose, c_.chk_FileKill->isChecked());
  SetSwitch(s, Switch::AsksBeforeOverwrite, c_.chk_OverWrite->isChecked());
  SetSwitch(s, Switch::BacksUpResult, c_.chk_BackUP->isChecked());

  s.FILE_FILL = Text(c_.txt_Wild);

  SetSwitch(s, Switch::WholeFiles, !c_.chk_ChkLine->isChecked());
  // A box that holds no number leaves its setting as it was.
  if (auto n = ReadBoxNumber(c_.txt_ChkLine->text())) s.CHK_LIN = *n;
  // Only the exact text "MAX" means no end. "max" finds no number in ReadBoxNumber and leaves
  // CHK_LIN_E unchanged; " MAX" is not equal to "MAX" here and also finds no number after
  // trimming, so it too leaves CHK_LIN_E unchanged.
  if (c_.txt_ChkLine_E->text() == QStringLiteral("MAX")) {
    s.CHK_LIN_E = 0;
  } else if (auto n = ReadBoxNumber(c_.txt_ChkLine_E->text())) {
    s.CHK_LIN_E = *n;
  }

  // With no option selected, the facts go nowhere, the same as choosing the fourth option.
  SetFileFactsPlace(s,
                    CheckedChoice(c_.opt_Out, kFileFactsButtons).value_or(FileFactsPlace::Neither));

  SetSwitch(s, Switch::NumbersRows, c_.chk_LineNum->isChecked());
  SetSwitch(s, Switch::DropsEmptyLines, c_.chk_Feed->isChecked());

  // An unticked box always saves Keep, whatever option is selected. A ticked box saves Blanks for
  // the first option and Text otherwise, including when neither option is selected.
  if (!c_.chk_Tab->isChecked()) {
    SetTabHandling(s, TabHandling::Keep);
  } else {
    SetTabHandling(s, c_.opt_TabConv[0]->isChecked() ? TabHandling::Blanks : TabHandling::Text);
  }

  // The look-ahead and the tab width stay within the spin controls' ranges.
  if (auto n = ReadBoxInteger(c_.txt_Blank->text(), 1, 12))
    s.TAB_NUM = static_cast<std::int16_t>(*n);
  s.TAB_CHAR = Text(c_.txt_Tabconv);
  // For example, "150" clamps to 99, "0" clamps to 1, and "/" leaves CHK_BUF unchanged.
  if (auto n = ReadBoxInteger(c_.txt_buf->text(), 1, 99)) s.CHK_BUF = static_cast<std::int16_t>(*n);
  // A code no option shows stays as it is (it reads as the look-ahead).
  if (const auto chosen = CheckedChoice(c_.opt_Matcher, kMatcherButtons)) SetMatcher(s, *chosen);

  // With no option selected, Remove is saved, which is the third option's value.
  SetBlankHandling(s,
                   CheckedChoice(c_.opt_BlankConv, kBlankButtons).value_or(BlankHandling::Remove));

  // The box's text is stored first and then overwritten when the associated-editor box is ticked.
  // A ticked box therefore saves the path that FindTextEditor returns at this moment.
  s.SHOW_PATH = Text(c_.txt_EditorPath);
  SetSwitch(s, Switch::StartsEditor, !c_.chk_OpnSta->isChecked());
  if (c_.chk_OpnSta->isChecked()) s.SHOW_PATH = FindTextEditor(Places);

  SetSwitch(s, Switch::TabLayout, !c_.chk_ColOpt->isChecked());
  // MAX_COL is read even while its box is greyed.
  if (auto n = ReadBoxNumber(c_.txt_MaxCol->text())) s.MAX_COL = *n;

  // A code the file holds that no option shows stays as it is (it reads as
  // automatic).
  if (const auto chosen = CheckedChoice(c_.opt_InCode, kInputEncodingButtons))
    SetInputEncoding(s, *chosen);
  if (const auto chosen = CheckedChoice(c_.opt_OutCode, kResultEncodingButtons))
    SetResultEncoding(s, *chosen);
  SetSwitch(s, Switch::LoneLfEndsLines, c_.chk_InEol->isChecked());
  SetSwitch(s, Switch::LfResultLines, c_.chk_OutEol->isChecked());
  SetSwitch(s, Switch::OpensViewer, c_.chk_ViewOpen->isChecked());

  // The caller's record has already been changed in place by this point, so a later Cancel does
  // not undo an earlier Apply.
  SaveSettings(s, Places.settingsDir);
}

// Dispatches by cmd_Btn index (ButtonIndex), not by screen slot.
void Frm_Config::HandleBtnClick(int index) {
  switch (index) {
    case kOk:
      ApplySettings();
      accept();
      break;
    case kCancel:
      reject();
      break;
    case kApply:
      ApplySettings();
      // Refilling shows the values as stored. For example, a look-ahead box holding "0" shows "1"
      // afterwards, and a box holding no number shows its old value again.
      ShowSettingsInDialog();
      break;
    case kReset:
      // Reset saves at once, so the user is asked first; answering No leaves both the record and
      // the controls untouched.
      if (ShowMessage(
              "設定情報を初期化します。\r初期化を行いますと、設定が保存されます。よろしいですか？",
              MessageIcon::Question, MessageButtons::YesNo,
              "設定情報の初期化") == MessageAnswer::Yes) {
        ResetSettings(CompareSettings, Places);
        ShowSettingsInDialog();
      }
      break;
    case kHelp:
      ShowHelp(this, Places.helpFile);
      break;
  }
}

void Frm_Config::HandleDirClick(int index) {
  // Index 2 is the editor's browse button. It picks a file starting in AppDir, through
  // editorChooser_ when one is set.
  if (index == 2) {
    if (auto path = editorChooser_ ? editorChooser_(this, AppDir) : ChooseEditorFile(this, AppDir))
      c_.txt_EditorPath->setText(Text(*path));
    return;
  }
  QLineEdit* box = index == 0 ? c_.txt_DefPath : c_.txt_ResultPath;
  const QString before = box->text();
  // When dirChooser_ is set, it takes the place of the real folder dialog.
  const std::optional<std::string> folder = dirChooser_ ? dirChooser_(this) : ShowDirChooser(this);
  if (!folder) return;  // cancelled: the box keeps its text
  QString chosen = Text(*folder);
  // For example, a box holding "C:/old/Out.txt" with a chosen folder "D:/work" becomes
  // "D:/work/Out.txt", while a box ending in "/" gives "D:/work/Result.txt".
  if (index == 1) {
    // The result path names a file: the chosen folder takes the file name
    // the box held, so that the path stays one a run can write.
    QString name = FileNamePart(before);
    if (name.isEmpty()) name = QStringLiteral("Result.txt");
    if (!chosen.endsWith('/')) chosen += '/';
    chosen += name;
  }
  box->setText(chosen);
}

// Enables only the sub-box under the selected style. Neither box is cleared, so a tick survives
// while its box is greyed.
void Frm_Config::HandleOutStyleClick(int index) {
  c_.chk_AppEnd->setEnabled(index == 0);
  c_.chk_FileKill->setEnabled(index == 1);
}

// Besides the enabling, this writes CHK_OPT into the record at once, 0 when ticked and 1 when not,
// without waiting for OK or Apply.
void Frm_Config::HandleChkLineClick(bool ticked) {
  if (ticked) {
    c_.chk_Start->setEnabled(true);
    // If chk_Start was ticked, unticking it runs HandleStartClick(false), which rereads the start
    // box into CHK_LIN. HandleEndClick ignores an untick.
    c_.chk_Start->setChecked(false);
    c_.chk_End->setEnabled(true);
    c_.chk_End->setChecked(false);
    c_.txt_ChkLine->setEnabled(true);
    c_.txt_ChkLine_E->setEnabled(true);
    CompareSettings.CHK_OPT = 0;
  } else {
    c_.chk_Start->setEnabled(false);
    c_.chk_End->setEnabled(false);
    c_.txt_ChkLine->setEnabled(false);
    c_.txt_ChkLine_E->setEnabled(false);
    CompareSettings.CHK_OPT = 1;
  }
}

void Frm_Config::HandleStartClick(bool ticked) {
  // Ticking puts 1 in the start box. Ticked or not, the box's number, if it has one, goes into
  // CHK_LIN at once.
  if (ticked) c_.txt_ChkLine->setText(QStringLiteral("1"));
  if (auto n = ReadBoxNumber(c_.txt_ChkLine->text())) CompareSettings.CHK_LIN = *n;
}

void Frm_Config::HandleEndClick(bool ticked) {
  // Unticking leaves the end box and CHK_LIN_E as they are; ticking sets "MAX", which stands for
  // 0.
  if (!ticked) return;
  c_.txt_ChkLine_E->setText(QStringLiteral("MAX"));
  CompareSettings.CHK_LIN_E = 0;
}

void Frm_Config::HandleTabClick(bool ticked) {
  c_.opt_TabConv[0]->setEnabled(ticked);
  c_.opt_TabConv[1]->setEnabled(ticked);
  // The width box and spin need both the tab box and the first option. The text box needs the tab
  // box and any other state of the options.
  const bool blanks = ticked && c_.opt_TabConv[0]->isChecked();
  c_.txt_Blank->setEnabled(blanks);
  c_.scr_Blank->setEnabled(blanks);
  c_.txt_Tabconv->setEnabled(ticked && !blanks);
}

void Frm_Config::HandleTabConvClick(int index) {
  c_.txt_Blank->setEnabled(index == 0);
  c_.scr_Blank->setEnabled(index == 0);
  c_.txt_Tabconv->setEnabled(index == 1);
}

void Frm_Config::HandleColOptClick(bool ticked) { c_.txt_MaxCol->setEnabled(ticked); }

void Frm_Config::HandleOpnStaClick(bool ticked) {
  // Unticking keeps whatever path the box shows; ticking replaces it with the editor found now.
  if (ticked) c_.txt_EditorPath->setText(Text(FindTextEditor(Places)));
}

bool Frm_Config::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // The filter sees events for every object in the application, so anything outside this dialog
  // passes through untouched.
  if (!widget || widget->window() != this) return false;

  // Returning false lets the box take the focus normally; the selection is made once the event
  // loop next runs.
  if (event->type() == QEvent::FocusIn) {
    for (QLineEdit* box :
         {c_.txt_DefPath, c_.txt_ResultPath, c_.txt_ChkLine, c_.txt_ChkLine_E, c_.txt_Blank,
          c_.txt_Tabconv, c_.txt_buf, c_.txt_EditorPath, c_.txt_MaxCol}) {
      // After the event: a mouse press that gave the focus would otherwise
      // place the caret over the selection.
      if (widget == box) QTimer::singleShot(0, box, [box] { SelectAllText(box); });
    }
    return false;
  }
  if (event->type() == QEvent::InputMethod) {
    // What an input method commits into a number box (full-width digits,
    // say) is typed again key by key, so that the key filter sees every
    // character; the composition itself never shows in the box.
    QLineEdit* box = NumberBox(widget);
    if (!box) return false;
    RetypeCommittedText(box, static_cast<QInputMethodEvent*>(event)->commitString());
    // Returning true drops the event itself, so the box never receives the preedit or the commit
    // directly.
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;

  auto* key = static_cast<QKeyEvent*>(event);
  // The keypad flag is dropped so that Enter on the number pad counts the same as the main Enter.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  if (key->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier) {
    // Ctrl+Tab cycles through the pages, wrapping from the seventh back to the first. Changing the
    // index shows the page through currentChanged.
    c_.tab_Config->setCurrentIndex((c_.tab_Config->currentIndex() + 1) % kPageCount);
    return true;
  }
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // Enter on a focused button presses it, since no button is the default.
  if (enter && modifiers == Qt::NoModifier) {
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      button->click();
      return true;
    }
  }
  // Remaining keys reach the key filter only in the five number boxes; the filter's answer decides
  // whether the key is swallowed.
  if (QLineEdit* box = NumberBox(widget)) return FilterNumberBoxKey(box, key);
  return false;
}

// The five boxes whose keys go through the number filters; the path boxes and txt_Tabconv are not
// among them.
QLineEdit* Frm_Config::NumberBox(QWidget* widget) const {
  for (QLineEdit* box :
       {c_.txt_ChkLine, c_.txt_ChkLine_E, c_.txt_MaxCol, c_.txt_Blank, c_.txt_buf}) {
    if (widget == box) return box;
  }
  return nullptr;
}

void Frm_Config::RetypeCommittedText(QLineEdit* box, const QString& text) {
  for (const QChar ch : text) {
    // Each character is sent as a key press with no key code and the character as its text, so
    // FilterNumberBoxKey takes its default branch and filters it like a typed key. sendEvent
    // passes it through the application's event filters, including this dialog's.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(box, &key);
  }
}

// Returns true to swallow the key and false to let the box handle it. The key is mapped to a code,
// passed through FilterNumericKey, then through the box's own limit. For example, "5" typed into
// txt_Blank holding "1" reads as 15, above 12, so it is dropped, while "2" gives 12 and passes.
bool Frm_Config::FilterNumberBoxKey(QLineEdit* box, QKeyEvent* event) {
  int code;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      code = kEnterCode;
      break;
    case Qt::Key_Backspace:
      code = kBackspaceCode;
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return false;  // these type no character
    default:
      if (event->text().isEmpty()) return false;  // arrows, Home, End and the like
      // Only the first character counts; a key press carrying several characters is judged by that
      // one.
      code = event->text().at(0).unicode();
  }
  code = FilterNumericKey(code);
  if (box == c_.txt_buf) code = LimitTwoDigitKey(code, box->text());
  if (box == c_.txt_Blank) code = LimitTabWidthKey(code, box->text());
  // A 0 from any filter swallows the key.
  if (code == 0) return true;
  if (code == kEnterCode) {
    // Enter moves the focus on as Tab does; the Enter key itself then reaches
    // the box, which does nothing with it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QWidget* focused = QApplication::focusWidget();
    // The Tab press goes to whichever widget has the focus, normally the box itself, and passes
    // through this same event filter. As Tab, FilterNumberBoxKey lets it through to the widget's
    // focus-chain handling.
    QCoreApplication::sendEvent(focused ? focused : box, &tab);
  }
  return false;
}

void Frm_Config::keyPressEvent(QKeyEvent* event) {
  // No button is the default or the cancel button: Enter and Esc that reach
  // the window press nothing.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}
