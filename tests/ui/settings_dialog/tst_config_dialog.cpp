// The settings dialog, driven as a user drives it, on the offscreen platform.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

#include "platform/path_separator.h"
#include "settings/settings_fields.h"
#include "settings/settings_file.h"
#include "shell/editor_services.h"
#include "ui/settings_dialog/config_dialog.h"
#include "ui/settings_dialog/config_editor_chooser.h"
#include "ui/settings_dialog/config_key_filter.h"
#include "ui/settings_dialog/config_spin_control.h"
#include "ui/settings_dialog/config_window.h"
#include "ui/dialogs/dir_chooser.h"

// The window tests are built from one source each; the shared test helpers
// come in with them.
#include "support/desktop_sandbox.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace {

// Names the fields in which two records differ, for failure messages.
QString DescribeDifferences(const Settings& a, const Settings& b) {
  QStringList out;
  // ForEachSettingsField hands over each field descriptor in turn, and its member pointer reads
  // the same field from both records. Only the key of an unequal field is collected, so two equal
  // records give an empty string.
  ForEachSettingsField([&](const auto& field) {
    // Negating == instead of using != means each field type needs only an equality operator.
    if (!(a.*field.member == b.*field.member)) out << QString::fromUtf8(field.key);
  });
  return out.join(", ");
}

// Each argument appears twice in the expansion. When the check fails, an argument such as
// SavedSettings(AppDir) is evaluated again, and so reads the file a second time, to build the
// message.
#define COMPARE_SETTINGS(actual, expected) \
  QVERIFY2((actual) == (expected),         \
           qPrintable("fields differ: " + DescribeDifferences(actual, expected)))

// fromStdString reads the bytes as UTF-8, which keeps the Japanese paths and captions below
// intact.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The settings file as a record, read back without a message.
Settings SavedSettings(const std::string& appDir) {
  // The result of ReadSettingsFile is ignored. A failed read shows up only as field differences in
  // the comparison that follows.
  Settings saved;
  ReadSettingsFile(SettingsFilePath(appDir), saved, appDir);
  return saved;
}

// Only existence is checked. The Cancel and close paths use it to prove that nothing was written.
bool SettingsFileExists(const std::string& appDir) {
  return QFileInfo::exists(Q(SettingsFilePath(appDir)));
}

// What the editor lookup answers for the settings file: the test desktop's
// editor when the file exists.
QString SandboxEditor() { return Q(UseDesktopSandbox().editor); }

// A record in which every field differs from its default.
Settings OtherThanDefaults(const std::string& appDir) {
  // The Japanese path parts and the non-ASCII TAB_CHAR test that text survives the file round
  // trip. The numbers stay inside what the controls can show (TAB_NUM 1 to 12, CHK_BUF 1 to 99),
  // so ApplySettings gives them back unchanged.
  Settings s;
  s.DEF_PATH = appDir + "/入力";
  s.OUT_PATH = appDir + "/出力/差分.txt";
  s.SHOW_PATH = "/opt/エディタ/edit";
  // CHK_OPT runs opposite to its check box: 0 shows chk_ChkLine ticked, and unticking it writes 1,
  // as controlsShowTheRecord and rangeCheckBoxesWriteTheRecordAtOnce check.
  s.CHK_OPT = 0;
  s.CHK_LIN = 12;
  s.CHK_LIN_E = 340;
  // FILE_STA 1 leaves chk_OpnSta unticked; applying with it ticked stores 0 (see
  // associatedEditorTickAndUntick).
  s.FILE_STA = 1;
  s.FILE_WIN = 2;
  s.FILE_KILL = 1;
  s.STYLE = 0;
  // COL_OPT 1 shows chk_ColOpt unticked, which disables txt_MaxCol.
  s.COL_OPT = 1;
  s.MAX_COL = 72;
  s.RET_CODE = 0;
  // TAB_CODE 0 is shown with the tab options disabled, 1 selects opt_TabConv(0) with txt_Blank
  // enabled, and 2 selects opt_TabConv(1) with txt_Tabconv enabled.
  s.TAB_CODE = 2;
  s.TAB_NUM = 8;
  s.TAB_CHAR = "→";
  s.LINE_NUM = 1;
  s.SPC_CHK = 1;
  s.OVR_WRI = 1;
  s.BACK_UP = 1;
  s.APP_END = 1;
  s.FILE_FILL = "*.csv;*.log";
  // 99 is the top of the range that scr_buf and txt_buf accept.
  s.CHK_BUF = 99;
  s.CHK_ALG = 1;
  s.IN_CODE = 3;
  s.OUT_CODE = 2;
  s.IN_EOL = 1;
  s.OUT_EOL = 1;
  s.VIEW_OPEN = 0;
  return s;
}

}  // namespace

// Before each slot, init gives the fixture a fresh temporary application folder, a fresh
// ScriptedMessages and a default record. Only Open builds a dialog, over CompareSettings, and
// clicks and ApplySettings write into that member. That is why tests read CompareSettings straight
// after acting on the dialog.
class ConfigDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  // The reset and help tests queue answers through it and read back the messages it recorded.
  std::unique_ptr<ScriptedMessages> messages_;
  std::unique_ptr<Frm_Config> dialog_;
  // What the main window would hand the dialog.
  std::string AppDir;
  AppPlaces Places;
  Settings CompareSettings;

  Frm_Config& Open() {
    // The new dialog is constructed before the assignment destroys the previous one, so for a
    // moment both exist over the same record. Each Open starts from CompareSettings as it stands
    // at that moment.
    dialog_ = std::make_unique<Frm_Config>(CompareSettings, Places, AppDir);
    return *dialog_;
  }
  template <typename T>
  T* Find(const char* name) {
    // findChild searches all descendants by object name. A name such as "opt_Out(2)" is matched
    // literally, parentheses included.
    T* found = dialog_->findChild<T*>(QString::fromUtf8(name));
    // qFatal ends the whole test run, not just the current slot. A renamed control therefore stops
    // every later test.
    if (!found) qFatal("no control %s", name);
    return found;
  }
  QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
  QCheckBox* Check(const char* name) { return Find<QCheckBox>(name); }
  QRadioButton* Option(const char* name) { return Find<QRadioButton>(name); }
  QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
  SpinControl* Spin(const char* name) { return Find<SpinControl>(name); }

  // Key clicks and focus changes need an active window. QVERIFY inside this helper returns only
  // from the helper, so a failure here does not stop the calling slot by itself.
  void ShowActive() {
    dialog_->show();
    dialog_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
  }

 private slots:
  // QTest runs init before every test slot, so no test sees another's dialog, files or scripted
  // answers.
  void init() {
    dir_ = std::make_unique<TempDir>();
    messages_ = std::make_unique<ScriptedMessages>();
    AppDir = dir_->path();
    Places = PlacesBeside(AppDir);
    CompareSettings = DefaultSettings(AppDir);
    // Tests that build their own record from DefaultSettings repeat this line, as
    // valuesTheControlsCannotShow does. Without it, their comparisons would also differ in
    // SHOW_PATH.
    CompareSettings.SHOW_PATH = "/usr/bin/editor";
  }
  void cleanup() {
    // The members are torn down in reverse order of dependency. The dialog goes first, and the
    // temporary folder is removed last, once nothing refers to it.
    dialog_.reset();
    messages_.reset();
    dir_.reset();
  }

  void everySettingRoundTripsIntoTheFile() {
    // IN_CODE 6 reaches opt_InCode(6), the one encoding option the other two records leave
    // untested.
    Settings bigEndian = OtherThanDefaults(AppDir);
    bigEndian.IN_CODE = 6;
    const Settings cases[] = {DefaultSettings(AppDir), OtherThanDefaults(AppDir), bigEndian};
    for (const Settings& given : cases) {
      CompareSettings = given;
      // ApplySettings runs with no edits at all. Every field must therefore pass through its
      // control and come back equal, both in the record and in the file written next to AppDir.
      Open().ApplySettings();
      COMPARE_SETTINGS(CompareSettings, given);
      COMPARE_SETTINGS(SavedSettings(AppDir), given);
    }
  }

  void controlsShowTheRecord() {
    CompareSettings = OtherThanDefaults(AppDir);
    // CHK_LIN_E 0 is shown as "MAX", and a fractional CHK_LIN such as 2.5 is shown with its
    // fraction.
    CompareSettings.CHK_LIN_E = 0;
    CompareSettings.CHK_LIN = 2.5;
    Open();
    QCOMPARE(Box("txt_DefPath")->text(), Q(AppDir + "/入力"));
    QCOMPARE(Box("txt_ChkLine")->text(), QString("2.5"));
    QCOMPARE(Box("txt_ChkLine_E")->text(), QString("MAX"));
    QCOMPARE(Box("txt_MaxCol")->text(), QString("72"));
    QCOMPARE(Box("txt_Blank")->text(), QString("8"));
    QCOMPARE(Spin("scr_Blank")->spinValue(), 8);
    QCOMPARE(Box("txt_buf")->text(), QString("99"));
    QCOMPARE(Spin("scr_buf")->spinValue(), 99);
    // FILE_WIN 2, TAB_CODE 2, SPC_CHK 1, IN_CODE 3, OUT_CODE 2, CHK_ALG 1 and STYLE 0 each select
    // the option carrying the same index, except TAB_CODE 2, which maps to opt_TabConv(1).
    QVERIFY(Option("opt_Out(2)")->isChecked());
    QVERIFY(Option("opt_TabConv(1)")->isChecked());
    QVERIFY(Option("opt_BlankConv(1)")->isChecked());
    QVERIFY(Option("opt_InCode(3)")->isChecked());
    QVERIFY(Option("opt_OutCode(2)")->isChecked());
    QVERIFY(Option("opt_Matcher(1)")->isChecked());
    QVERIFY(Option("opt_OutStyle(0)")->isChecked());
    QVERIFY(Check("chk_InEol")->isChecked());
    QVERIFY(Check("chk_OutEol")->isChecked());
    QVERIFY(!Check("chk_ViewOpen")->isChecked());
    QVERIFY(Check("chk_ChkLine")->isChecked());
    QVERIFY(!Check("chk_ColOpt")->isChecked());
    QVERIFY(!Box("txt_MaxCol")->isEnabled());
    // The boxes of disabled settings are still read.
    Check("chk_Tab")->click();
    // Unticking the range disables txt_ChkLine_E, yet the 77 typed into it still reaches
    // CHK_LIN_E.
    Check("chk_ChkLine")->click();
    Box("txt_Blank")->setText("5");
    Box("txt_ChkLine_E")->setText("77");
    dialog_->ApplySettings();
    QCOMPARE(CompareSettings.TAB_CODE, std::int16_t(0));
    QCOMPARE(CompareSettings.TAB_NUM, std::int16_t(5));
    QCOMPARE(Q(CompareSettings.TAB_CHAR), QString("→"));
    QCOMPARE(CompareSettings.CHK_LIN_E, 77.0);
  }

  void dependentControlsFollowTheirCodes() {
    // Each row gives STYLE and TAB_CODE, then the enabled state expected for each dependent
    // control. STYLE 0 enables only chk_AppEnd and STYLE 1 only chk_FileKill; TAB_CODE 0 disables
    // every tab control.
    struct Case {
      std::int16_t style, tabCode;
      bool appEnd, fileKill, tabOptions, blank, tabconv;
    } cases[] = {
        {0, 0, true, false, false, false, false},
        {1, 1, false, true, true, true, false},
        {1, 2, false, true, true, false, true},
    };
    // Open is called once per row, so the states come from the record alone, before any click.
    for (const Case& c : cases) {
      CompareSettings.STYLE = c.style;
      CompareSettings.TAB_CODE = c.tabCode;
      Open();
      const QString at = QString("STYLE %1 TAB_CODE %2").arg(c.style).arg(c.tabCode);
      QVERIFY2(Check("chk_AppEnd")->isEnabled() == c.appEnd, qPrintable(at));
      QVERIFY2(Check("chk_FileKill")->isEnabled() == c.fileKill, qPrintable(at));
      QVERIFY2(Option("opt_TabConv(0)")->isEnabled() == c.tabOptions, qPrintable(at));
      QVERIFY2(Option("opt_TabConv(1)")->isEnabled() == c.tabOptions, qPrintable(at));
      QVERIFY2(Box("txt_Blank")->isEnabled() == c.blank, qPrintable(at));
      QVERIFY2(Spin("scr_Blank")->isEnabled() == c.blank, qPrintable(at));
      QVERIFY2(Box("txt_Tabconv")->isEnabled() == c.tabconv, qPrintable(at));
    }
    // Clicks: a disabled check box keeps its tick; the tab controls follow.
    CompareSettings.STYLE = 0;
    CompareSettings.APP_END = 1;
    CompareSettings.TAB_CODE = 1;
    Open();
    // Moving to STYLE 1 disables chk_AppEnd but keeps its tick from APP_END 1.
    Option("opt_OutStyle(1)")->click();
    QVERIFY(!Check("chk_AppEnd")->isEnabled());
    QVERIFY(Check("chk_AppEnd")->isChecked());
    QVERIFY(Check("chk_FileKill")->isEnabled());
    // With opt_TabConv(1), the width box and its spin give way to txt_Tabconv.
    Option("opt_TabConv(1)")->click();
    QVERIFY(!Box("txt_Blank")->isEnabled());
    QVERIFY(Box("txt_Tabconv")->isEnabled());
    // Unticking chk_Tab disables every tab control. Reticking restores them according to the
    // option still chosen, so txt_Blank stays disabled.
    Check("chk_Tab")->click();
    QVERIFY(!Box("txt_Tabconv")->isEnabled());
    QVERIFY(!Option("opt_TabConv(0)")->isEnabled());
    Check("chk_Tab")->click();
    QVERIFY(Box("txt_Tabconv")->isEnabled());
    QVERIFY(!Box("txt_Blank")->isEnabled());
    // Starting from the init record, this click leaves chk_ColOpt in the state that disables
    // txt_MaxCol.
    Check("chk_ColOpt")->click();
    QVERIFY(!Box("txt_MaxCol")->isEnabled());
  }

  void valuesTheControlsCannotShow() {
    // edit puts a value into the record that no control can show. expect applies to the copy what
    // ApplySettings should write back. An empty expect means the value must come back unchanged.
    struct Case {
      const char* what;
      void (*edit)(Settings&);
      void (*expect)(Settings&);
    } cases[] = {
        {"TAB_NUM above 12", [](Settings& s) { s.TAB_NUM = 40; },
         [](Settings& s) { s.TAB_NUM = 12; }},
        {"TAB_NUM 0", [](Settings& s) { s.TAB_NUM = 0; }, [](Settings& s) { s.TAB_NUM = 1; }},
        {"CHK_BUF above 99", [](Settings& s) { s.CHK_BUF = 150; },
         [](Settings& s) { s.CHK_BUF = 99; }},
        {"CHK_BUF negative", [](Settings& s) { s.CHK_BUF = -3; },
         [](Settings& s) { s.CHK_BUF = 1; }},
        {"STYLE 7", [](Settings& s) { s.STYLE = 7; }, [](Settings& s) { s.STYLE = 1; }},
        {"FILE_WIN 9", [](Settings& s) { s.FILE_WIN = 9; }, [](Settings& s) { s.FILE_WIN = 3; }},
        {"SPC_CHK 5", [](Settings& s) { s.SPC_CHK = 5; }, [](Settings& s) { s.SPC_CHK = 2; }},
        {"TAB_CODE 3", [](Settings& s) { s.TAB_CODE = 3; }, [](Settings& s) { s.TAB_CODE = 2; }},
        {"TAB_CODE -1", [](Settings& s) { s.TAB_CODE = -1; }, [](Settings& s) { s.TAB_CODE = 2; }},
        // Only 1 deletes the result file, so only 1 shows as ticked.
        {"FILE_KILL 2", [](Settings& s) { s.FILE_KILL = 2; }, [](Settings& s) { s.FILE_KILL = 0; }},
        // An encoding code no option shows is kept as it is.
        {"IN_CODE 9", [](Settings& s) { s.IN_CODE = 9; }, [](Settings&) {}},
        {"OUT_CODE -1", [](Settings& s) { s.OUT_CODE = -1; }, [](Settings&) {}},
        // So is a matcher code no option shows.
        {"CHK_ALG 7", [](Settings& s) { s.CHK_ALG = 7; }, [](Settings&) {}},
    };
    // Each case starts again from defaults, so only the edited field can differ. For example,
    // TAB_NUM 40 is shown at the spin limit 12, and applying writes 12.
    for (const Case& c : cases) {
      Settings given = DefaultSettings(AppDir);
      given.SHOW_PATH = "/usr/bin/editor";
      c.edit(given);
      Settings expected = given;
      c.expect(expected);
      CompareSettings = given;
      Open().ApplySettings();
      QVERIFY2(CompareSettings == expected,
               qPrintable(QString(c.what) + ": " + DescribeDifferences(CompareSettings, expected)));
    }
    // CompareSettings still holds the last case's record here. These three values are then checked
    // on the controls themselves.
    CompareSettings.TAB_NUM = 40;
    CompareSettings.CHK_BUF = 150;
    CompareSettings.STYLE = 7;
    Open();
    // Out-of-range numbers are clamped to the spin range when shown: 40 becomes 12 and 150 becomes
    // 99.
    QCOMPARE(Spin("scr_Blank")->spinValue(), 12);
    QCOMPARE(Spin("scr_buf")->spinValue(), 99);
    // STYLE 7 selects neither output-style option. Applying then stores 1, as the table above
    // expects.
    QVERIFY(!Option("opt_OutStyle(0)")->isChecked());
    QVERIFY(!Option("opt_OutStyle(1)")->isChecked());
  }

  void numberBoxesWithoutANumberKeepTheSetting() {
    struct Case {
      const char* box;
      const char* text;
      // Exactly one of the two member pointers is set per row. number covers double fields and
      // code covers int16 fields.
      double Settings::*number;
      std::int16_t Settings::*code;
      double expected;
    } cases[] = {
        {"txt_ChkLine", "", &Settings::CHK_LIN, nullptr, 12},
        {"txt_ChkLine", "/", &Settings::CHK_LIN, nullptr, 12},
        {"txt_ChkLine", "7/", &Settings::CHK_LIN, nullptr, 7},
        {"txt_ChkLine_E", "max", &Settings::CHK_LIN_E, nullptr, 340},
        {"txt_ChkLine_E", "MAX ", &Settings::CHK_LIN_E, nullptr, 340},
        {"txt_ChkLine_E", "MAX", &Settings::CHK_LIN_E, nullptr, 0},
        {"txt_ChkLine_E", "0", &Settings::CHK_LIN_E, nullptr, 0},
        {"txt_MaxCol", "", &Settings::MAX_COL, nullptr, 72},
        {"txt_MaxCol", "0", &Settings::MAX_COL, nullptr, 0},
        {"txt_Blank", "", nullptr, &Settings::TAB_NUM, 8},
        {"txt_Blank", "/", nullptr, &Settings::TAB_NUM, 8},
        {"txt_Blank", "0", nullptr, &Settings::TAB_NUM, 1},
        {"txt_buf", "", nullptr, &Settings::CHK_BUF, 99},
        {"txt_buf", "0", nullptr, &Settings::CHK_BUF, 1},
        {"txt_buf", "40000", nullptr, &Settings::CHK_BUF, 99},
    };
    for (const Case& c : cases) {
      CompareSettings = OtherThanDefaults(AppDir);
      Open();
      Box(c.box)->setText(QString::fromUtf8(c.text));
      dialog_->ApplySettings();
      // The int16 field is widened to double so both kinds compare against the same expected
      // column.
      const double got = c.number ? CompareSettings.*c.number : CompareSettings.*c.code;
      QVERIFY2(
          got == c.expected,
          qPrintable(
              QString("%1 holding \"%2\" gave %3").arg(c.box, QString::fromUtf8(c.text)).arg(got)));
    }
  }

  void rangeCheckBoxesWriteTheRecordAtOnce() {
    CompareSettings.CHK_LIN = 5;
    CompareSettings.CHK_LIN_E = 20;
    Open();
    // The tick writes CHK_OPT 0 into the record at once, with no ApplySettings call, and enables
    // the range controls.
    Check("chk_ChkLine")->click();
    QCOMPARE(CompareSettings.CHK_OPT, std::int16_t(0));
    QVERIFY(Check("chk_Start")->isEnabled());
    QVERIFY(Box("txt_ChkLine_E")->isEnabled());

    // The box shows 1, the record holds 1.0, and txt_ChkLine stays enabled.
    Check("chk_Start")->click();
    QCOMPARE(Box("txt_ChkLine")->text(), QString("1"));
    QCOMPARE(CompareSettings.CHK_LIN, 1.0);
    QVERIFY(Box("txt_ChkLine")->isEnabled());

    // chk_End puts "MAX" in the box and 0 in CHK_LIN_E. Clicking it again leaves the text as
    // "MAX".
    Check("chk_End")->click();
    QCOMPARE(Box("txt_ChkLine_E")->text(), QString("MAX"));
    QCOMPARE(CompareSettings.CHK_LIN_E, 0.0);
    Check("chk_End")->click();
    QCOMPARE(Box("txt_ChkLine_E")->text(), QString("MAX"));

    // Cancel undoes nothing, and the file is not written.
    Button("cmd_Btn(1)")->click();
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(CompareSettings.CHK_OPT, std::int16_t(0));
    QCOMPARE(CompareSettings.CHK_LIN, 1.0);
    QCOMPARE(CompareSettings.CHK_LIN_E, 0.0);
    QVERIFY(!SettingsFileExists(AppDir));

    // The next showing starts from the record.
    Open();
    QVERIFY(Check("chk_ChkLine")->isChecked());
    QCOMPARE(Box("txt_ChkLine_E")->text(), QString("MAX"));

    // Unticking writes CHK_OPT 1 at once and disables both chk_Start and the start box.
    Check("chk_ChkLine")->click();
    QCOMPARE(CompareSettings.CHK_OPT, std::int16_t(1));
    QVERIFY(!Check("chk_Start")->isEnabled());
    QVERIFY(!Box("txt_ChkLine")->isEnabled());
  }

  void retickingTheRangeUnticksStartAndReadsTheFirstLine() {
    CompareSettings.CHK_OPT = 0;
    CompareSettings.CHK_LIN = 5;
    Open();
    // Ticking chk_Start sets CHK_LIN to 1. The later "9" lives only in the box until the range is
    // ticked again and chk_Start is unticked, at which point the box is read.
    Check("chk_Start")->click();
    Box("txt_ChkLine")->setText("9");
    Check("chk_ChkLine")->click();  // unticked: chk_Start stays ticked, disabled
    QVERIFY(Check("chk_Start")->isChecked());
    QCOMPARE(CompareSettings.CHK_LIN, 1.0);
    Check("chk_ChkLine")->click();  // ticked again: chk_Start is unticked
    QVERIFY(!Check("chk_Start")->isChecked());
    QCOMPARE(CompareSettings.CHK_LIN, 9.0);
    QCOMPARE(CompareSettings.CHK_OPT, std::int16_t(0));
  }

  void keyFilterTable() {
    struct Case {
      int code, numeric;
    } cases[] = {{'0', '0'}, {'9', '9'},  {'/', '/'},   {13, 13},    {8, 8},
                 {'a', 0},   {'.', 0},    {'-', 0},     {' ', 0},    {22, 0},
                 {9, 0},     {0x3042, 0}, {'0' - 2, 0}, {'9' + 1, 0}};
    for (const Case& c : cases) QCOMPARE(FilterNumericKey(c.code), c.numeric);

    struct Limit {
      const char* text;
      int code, two, tabWidth;
    } limits[] = {
        {"", '1', '1', '1'},   {"1", '3', '3', 0},   {"1", '2', '2', '2'}, {"12", '5', 0, 0},
        {"12", '/', '/', '/'}, {"12", 8, 8, 8},      {"12", 13, 13, 13},   {"9", '9', '9', 0},
        {"0", '9', '9', '9'},  {"/", '5', '5', '5'}, {"1/", '7', 0, 0},
    };
    for (const Limit& l : limits) {
      const QString at = QString("\"%1\" + %2").arg(l.text).arg(l.code);
      QVERIFY2(LimitTwoDigitKey(l.code, l.text) == l.two, qPrintable(at));
      QVERIFY2(LimitTabWidthKey(l.code, l.text) == l.tabWidth, qPrintable(at));
    }
  }

  void typingIntoTheNumberBoxes() {
    CompareSettings.CHK_OPT = 0;  // the range boxes are enabled
    Open();
    // Key clicks reach a box only when the window is active and the box has the focus.
    ShowActive();
    struct Case {
      const char* box;
      const char* typed;
      const char* shows;
    } cases[] = {
        {"txt_Blank", "13", "1"},
        {"txt_Blank", "12", "12"},
        {"txt_Blank", "125", "12"},
        {"txt_buf", "123", "12"},
        {"txt_buf", "9/", "9/"},
        {"txt_ChkLine", "a1x/2 ", "1/2"},
        {"txt_ChkLine_E", "12345", "12345"},
        {"txt_MaxCol", "4,0", "40"},
    };
    for (const Case& c : cases) {
      QLineEdit* box = Box(c.box);
      box->clear();
      box->setFocus();
      QTest::keyClicks(box, c.typed);
      QVERIFY2(box->text() == c.shows,
               qPrintable(QString("%1 typed %2: %3").arg(c.box, c.typed, box->text())));
    }
    // With "12" in txt_Blank, wholly selected, a digit is dropped; Backspace
    // deletes first.
    QLineEdit* blank = Box("txt_Blank");
    blank->setText("12");
    blank->selectAll();
    QTest::keyClick(blank, Qt::Key_3);
    QCOMPARE(blank->text(), QString("12"));
    QTest::keyClick(blank, Qt::Key_Backspace);
    QCOMPARE(blank->text(), QString(""));
    QTest::keyClicks(blank, "3");
    QCOMPARE(blank->text(), QString("3"));
    // What an input method commits meets the same filter as typed keys:
    // full-width digits are dropped, plain ones limited as typed ones are.
    // Other boxes take the committed text as it is.
    const Case committed[] = {
        {"txt_MaxCol", "０", ""},       {"txt_MaxCol", "40", "40"},
        {"txt_ChkLine", "１a2/", "2/"}, {"txt_buf", "123", "12"},
        {"txt_Blank", "13", "1"},       {"txt_Wild", "＊.ｔｘｔ", "＊.ｔｘｔ"},
    };
    for (const Case& c : committed) {
      QLineEdit* box = Box(c.box);
      box->clear();
      box->setFocus();
      QInputMethodEvent commit;
      commit.setCommitString(QString::fromUtf8(c.typed));
      // sendEvent delivers synchronously, so the text can be checked immediately.
      QCoreApplication::sendEvent(box, &commit);
      QVERIFY2(box->text() == QString::fromUtf8(c.shows),
               qPrintable(
                   QString("%1 given %2: %3").arg(c.box, QString::fromUtf8(c.typed), box->text())));
    }
    // Cursor keys still move through the text.
    Box("txt_MaxCol")->setText("45");
    Box("txt_MaxCol")->setCursorPosition(2);
    QTest::keyClick(Box("txt_MaxCol"), Qt::Key_Left);
    QCOMPARE(Box("txt_MaxCol")->cursorPosition(), 1);
  }

  void enterMovesTheFocusAsTabDoes() {
    Open();
    ShowActive();
    const char* boxes[] = {"txt_DefPath", "txt_ChkLine", "txt_ChkLine_E",
                           "txt_Blank",   "txt_buf",     "txt_MaxCol"};
    // pages[i] is the tab holding boxes[i]. Its page must be current for the box to be visible and
    // take the focus.
    const int pages[] = {0, 2, 2, 3, 3, 5};
    // These checks enable every number box, so each one can take the focus and Enter.
    Check("chk_Tab")->setChecked(true);
    Option("opt_TabConv(0)")->setChecked(true);
    Check("chk_ChkLine")->setChecked(true);
    Check("chk_ColOpt")->setChecked(true);
    for (int i = 0; i < 6; ++i) {
      Find<QTabBar>("tab_Config")->setCurrentIndex(pages[i]);
      QLineEdit* box = Box(boxes[i]);
      box->setFocus();
      // The expected target is found the way Tab moves: the next widget in the chain that accepts
      // Tab focus and is enabled and visible.
      QWidget* next = box->nextInFocusChain();
      while (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible()) {
        next = next->nextInFocusChain();
      }
      const QString before = box->text();
      QTest::keyClick(box, Qt::Key_Return);
      if (i == 0) {
        // A path box is not a number box: Enter does nothing there.
        QCOMPARE(QApplication::focusWidget(), box);
        continue;
      }
      QVERIFY2(QApplication::focusWidget() == next,
               qPrintable(QString("after %1 focus is on %2")
                              .arg(boxes[i], QApplication::focusWidget()->objectName())));
      // Enter only moves the focus; the text is left unchanged.
      QCOMPARE(box->text(), before);
    }
    // Enter never closes the dialog, since no button is a default button (see windowLayout).
    QVERIFY(dialog_->isVisible());
  }

  void focusSelectsTheWholeText() {
    Open();
    ShowActive();
    Box("txt_Wild")->setFocus();
    QLineEdit* path = Box("txt_DefPath");
    path->setCursorPosition(0);
    QTest::mouseClick(path, Qt::LeftButton);  // a click also gives the focus
    // QTRY_COMPARE keeps processing events until the whole text is selected or its timeout passes.
    QTRY_COMPARE(path->selectedText(), path->text());
    // txt_Wild keeps the caret where the click put it.
    QLineEdit* wild = Box("txt_Wild");
    // txt_Wild sits on tab 1, so that page must be current before it can be clicked.
    dialog_->controls().tab_Config->setCurrentIndex(1);
    QTest::mouseClick(wild, Qt::LeftButton, {}, QPoint(wild->width() - 4, wild->height() / 2));
    QCoreApplication::processEvents();
    // A click near the right edge of txt_Wild leaves no selection.
    QCOMPARE(wild->selectedText(), QString());
  }

  void spinControls() {
    CompareSettings.TAB_NUM = 11;
    CompareSettings.CHK_BUF = 2;
    Open();
    ShowActive();
    dialog_->controls().tab_Config->setCurrentIndex(3);
    SpinControl* blank = Spin("scr_Blank");
    SpinControl* buf = Spin("scr_buf");
    // Points 2 pixels below the top and 3 above the bottom hit the up and down arrows.
    const QPoint upper(blank->width() / 2, 2);
    const QPoint lower(blank->width() / 2, blank->height() - 3);

    // TAB_NUM 11 steps to 12, stays at 12 on the next up click, and goes back to 11. Each step
    // writes its value into the box.
    QTest::mouseClick(blank, Qt::LeftButton, {}, upper);
    QCOMPARE(Box("txt_Blank")->text(), QString("12"));
    QTest::mouseClick(blank, Qt::LeftButton, {}, upper);  // the top end holds
    QCOMPARE(blank->spinValue(), 12);
    QTest::mouseClick(blank, Qt::LeftButton, {}, lower);
    QCOMPARE(Box("txt_Blank")->text(), QString("11"));

    // CHK_BUF 2 steps down to 1 and holds there. From 98, two up clicks end at 99, with the second
    // one held by the limit.
    QTest::mouseClick(buf, Qt::LeftButton, {}, lower);
    QCOMPARE(Box("txt_buf")->text(), QString("1"));
    QTest::mouseClick(buf, Qt::LeftButton, {}, lower);  // the bottom end holds
    QCOMPARE(buf->spinValue(), 1);
    buf->setSpinValue(98);
    QTest::mouseClick(buf, Qt::LeftButton, {}, upper);
    QTest::mouseClick(buf, Qt::LeftButton, {}, upper);
    QCOMPARE(Box("txt_buf")->text(), QString("99"));

    // Typing does not move the spin control; its next arrow starts from its
    // own value.
    Box("txt_Blank")->setText("3");
    QCOMPARE(blank->spinValue(), 11);
    QTest::mouseClick(blank, Qt::LeftButton, {}, upper);
    // The click steps from the spin's own 11, and its 12 replaces the typed 3.
    QCOMPARE(Box("txt_Blank")->text(), QString("12"));
  }

  void ctrlTabCyclesTheTabs() {
    Open();
    ShowActive();
    QTabBar* tabs = Find<QTabBar>("tab_Config");
    QCOMPARE(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(6);
    // The key goes to a control on the last page; Ctrl+Tab wraps from tab 6 to tab 0.
    QTest::keyClick(Option("opt_InCode(0)"), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    for (int expected = 1; expected <= 6; ++expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
      QCOMPARE(tabs->currentIndex(), expected);
      // After each step, only the page matching the current tab is visible.
      for (int page = 0; page < 7; ++page) {
        QCOMPARE(Find<QWidget>(qPrintable(QString("pic_Config(%1)").arg(page)))->isVisible(),
                 page == expected);
      }
    }
    // With the last tab current, the test expects Ctrl+Shift+Tab to leave index 6 in place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), 6);
  }

  void escapePressesNoButtonAndEnterPressesTheFocusedOne() {
    Open();
    ShowActive();
    // Escape in a box leaves the dialog open.
    QTest::keyClick(Box("txt_DefPath"), Qt::Key_Escape);
    QVERIFY(dialog_->isVisible());
    Button("cmd_Btn(1)")->setFocus();
    // Return on the focused Cancel button presses it, so the dialog closes as rejected.
    QTest::keyClick(Button("cmd_Btn(1)"), Qt::Key_Return);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
  }

  void resetAsksThenSavesTheDefaultsWithTheLookedUpEditor() {
    // Saving first creates the settings file. Without it, the editor lookup fails, as the end of
    // associatedEditorTickAndUntick shows.
    SaveSettings(CompareSettings, AppDir);
    const Settings before = OtherThanDefaults(AppDir);
    CompareSettings = before;
    Open();

    // Answering No changes neither the record nor any control, and exactly one question has been
    // shown.
    messages_->Answer({MessageAnswer::No});
    Button("cmd_Btn(3)")->click();
    const Message asked{
        "設定情報を初期化します。\r初期化を行いますと、設定が保存されます。よろしいですか？",
        MessageIcon::Question, MessageButtons::YesNo, "設定情報の初期化"};
    QCOMPARE(messages_->shown().size(), std::size_t(1));
    QVERIFY(messages_->shown()[0] == asked);
    COMPARE_SETTINGS(CompareSettings, before);

    // Answering Yes shows the same question again, then resets.
    messages_->Answer({MessageAnswer::Yes});
    Button("cmd_Btn(3)")->click();
    QCOMPARE(messages_->shown().size(), std::size_t(2));
    QVERIFY(messages_->shown()[1] == asked);

    // The file receives the defaults with the looked-up editor. The record and txt_EditorPath
    // instead hold the prompt text, and the result path is rebuilt from AppDir and kPathSeparator.
    Settings inFile = DefaultSettings(AppDir);
    inFile.SHOW_PATH = UseDesktopSandbox().editor;
    COMPARE_SETTINGS(SavedSettings(AppDir), inFile);
    Settings inRecord = DefaultSettings(AppDir);
    inRecord.SHOW_PATH = "エディタを指定して下さい。";
    COMPARE_SETTINGS(CompareSettings, inRecord);
    QCOMPARE(Box("txt_EditorPath")->text(), QString("エディタを指定して下さい。"));
    QVERIFY(!Check("chk_OpnSta")->isChecked());
    QCOMPARE(Box("txt_ResultPath")->text(), Q(AppDir + kPathSeparator + "Result.txt"));

    // OK then saves the prompt.
    Button("cmd_Btn(0)")->click();
    QCOMPARE(Q(SavedSettings(AppDir).SHOW_PATH), QString("エディタを指定して下さい。"));
  }

  void associatedEditorTickAndUntick() {
    // The saved file gives the editor lookup an answer, the sandbox editor.
    SaveSettings(CompareSettings, AppDir);
    CompareSettings.SHOW_PATH = "/old/editor";
    Open();
    const QString lookedUp = SandboxEditor();
    QCOMPARE(Box("txt_EditorPath")->text(), QString("/old/editor"));
    // Ticking puts the looked-up editor into the box. Unticking keeps it and leaves the box and
    // its browse button enabled.
    Check("chk_OpnSta")->click();
    QCOMPARE(Box("txt_EditorPath")->text(), lookedUp);
    Check("chk_OpnSta")->click();
    QCOMPARE(Box("txt_EditorPath")->text(), lookedUp);
    QVERIFY(Box("txt_EditorPath")->isEnabled());
    QVERIFY(Button("cmd_Dir(2)")->isEnabled());
    // OK stores the box's path together with FILE_STA 1 for the unticked box, both in the record
    // and in the file.
    Button("cmd_Btn(0)")->click();
    QCOMPARE(Q(CompareSettings.SHOW_PATH), lookedUp);
    QCOMPARE(CompareSettings.FILE_STA, std::int16_t(1));
    QCOMPARE(SavedSettings(AppDir).FILE_STA, std::int16_t(1));

    // Ticked and applied: the record takes a fresh lookup whatever the box
    // held, and the dialog stays open on its tab showing it.
    Open();
    dialog_->controls().tab_Config->setCurrentIndex(5);
    Check("chk_OpnSta")->click();
    Box("txt_EditorPath")->setText("/typed/over");
    // Apply writes FILE_STA 0, replaces the typed path with a fresh lookup in both the record and
    // the box, and leaves the dialog open on tab 5.
    Button("cmd_Btn(2)")->click();
    QCOMPARE(CompareSettings.FILE_STA, std::int16_t(0));
    QCOMPARE(Q(CompareSettings.SHOW_PATH), lookedUp);
    QCOMPARE(Box("txt_EditorPath")->text(), lookedUp);
    QCOMPARE(dialog_->controls().tab_Config->currentIndex(), 5);
    QVERIFY(Check("chk_OpnSta")->isChecked());

    // Without a settings file the lookup fails: its text shows and is
    // stored like a path.
    QFile::remove(Q(SettingsFilePath(AppDir)));
    CompareSettings.FILE_STA = 1;
    Open();
    Check("chk_OpnSta")->click();
    QCOMPARE(Box("txt_EditorPath")->text(), QString("ファイルが見つかりません。"));
    dialog_->ApplySettings();
    // The failure text is stored as SHOW_PATH, and Apply writes it to the file as well.
    QCOMPARE(Q(CompareSettings.SHOW_PATH), QString("ファイルが見つかりません。"));
    QCOMPARE(Q(SavedSettings(AppDir).SHOW_PATH), QString("ファイルが見つかりません。"));
  }

  void browseForFolders() {
    struct Case {
      const char* dir;
      const char* before;
      bool ok;
      const char* after;
    } cases[] = {
        {"cmd_Dir(0)", "/home/u/in", true, "/data/chosen"},
        {"cmd_Dir(0)", "/home/u/in", false, "/home/u/in"},
        {"cmd_Dir(1)", "/home/u/out/結果.txt", true, "/data/chosen/結果.txt"},
        {"cmd_Dir(1)", "/home/u/out/", true, "/data/chosen/Result.txt"},
        {"cmd_Dir(1)", "", true, "/data/chosen/Result.txt"},
        {"cmd_Dir(1)", "/home/u/out/結果.txt", false, "/home/u/out/結果.txt"},
    };
    for (const Case& c : cases) {
      Open();
      QLineEdit* box = Box(QString(c.dir) == "cmd_Dir(0)" ? "txt_DefPath" : "txt_ResultPath");
      box->setText(QString::fromUtf8(c.before));
      // The stub captures c by reference. It is called only during this iteration's click, and the
      // next Open replaces the dialog that holds it.
      dialog_->SetDirChooserForTests([&](QWidget*) {
        return c.ok ? std::optional<std::string>("/data/chosen") : std::nullopt;
      });
      Button(c.dir)->click();
      QCOMPARE(box->text(), QString::fromUtf8(c.after));
    }
    // The root as the chosen folder gives no doubled separator.
    Open();
    Box("txt_ResultPath")->setText("/a/r.txt");
    dialog_->SetDirChooserForTests([](QWidget*) {
      return std::optional<std::string>("/");  // the root folder
    });
    Button("cmd_Dir(1)")->click();
    QCOMPARE(Box("txt_ResultPath")->text(), QString("/r.txt"));
  }

  void browseForTheEditor() {
    Open();
    Box("txt_EditorPath")->setText("/old/editor");
    std::string startedIn;
    // The stub records the folder the chooser would start in and answers nothing.
    dialog_->SetEditorChooserForTests([&](QWidget*, const std::string& start) {
      startedIn = start;
      return std::optional<std::string>();
    });
    Button("cmd_Dir(2)")->click();
    // The chooser starts in AppDir, not in the folder of the path in the box, and cancelling keeps
    // the old text.
    QCOMPARE(Q(startedIn), Q(AppDir));
    QCOMPARE(Box("txt_EditorPath")->text(), QString("/old/editor"));
    dialog_->SetEditorChooserForTests([](QWidget*, const std::string&) {
      return std::optional<std::string>("/usr/bin/エディタ");
    });
    Button("cmd_Dir(2)")->click();
    QCOMPARE(Box("txt_EditorPath")->text(), QString("/usr/bin/エディタ"));
  }

  void showConfigDialogReturnsWhenAButtonCloses() {
    struct Case {
      const char* how;
      bool saves;
    } cases[] = {{"cmd_Btn(0)", true}, {"cmd_Btn(1)", false}, {"close", false}};
    for (const Case& c : cases) {
      // Each case starts with no settings file, so its existence afterwards shows which close
      // paths save.
      QFile::remove(Q(SettingsFilePath(AppDir)));
      CompareSettings.MAX_COL = 40;
      bool seen = false;
      // The zero-time timer fires once ShowConfigDialog's modal loop processes events. It edits
      // txt_MaxCol to 66 and closes the dialog the way the case names. seen proves the dialog was
      // found.
      QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<Frm_Config*>(QApplication::activeModalWidget());
        if (!shown) return;
        seen = true;
        shown->findChild<QLineEdit*>("txt_MaxCol")->setText("66");
        if (QString(c.how) == "close") {
          shown->close();
        } else {
          shown->findChild<QPushButton*>(c.how)->click();
        }
      });
      ShowConfigDialog(nullptr, CompareSettings, Places, AppDir);
      QVERIFY2(seen, c.how);
      QCOMPARE(SettingsFileExists(AppDir), c.saves);
      // Only OK carries 66 into the record; Cancel and closing the window leave 40.
      QCOMPARE(CompareSettings.MAX_COL, c.saves ? 66.0 : 40.0);
    }
  }

  void helpAsksForTheHelpWithTheDialogAsOwner() {
    Open();
    void* owner = nullptr;
    // The hook records the owner handed to the help viewer. It is cleared right after the click so
    // later tests do not call this lambda.
    SetHelpViewer([&](void* o, const std::string&) { owner = o; });
    Button("cmd_Btn(4)")->click();
    SetHelpViewer({});
    QCOMPARE(owner, static_cast<void*>(dialog_.get()));
    QVERIFY(messages_->shown().empty());
  }

  void pagesShowTheirCaptions() {
    Open();
    // Frames and labels of each page, top to bottom.
    const QStringList frames[] = {
        {"ディレクトリ設定"},
        {"出力形式", "出力ファイル設定", "「開く」ダイアログ検索ワイルドカード指定"},
        {"検索範囲", "ファイル情報"},
        {"出力オプション", "チェックバッファサイズ"},
        {"行内空白文字の扱い"},
        {"比較結果出力エディタの設定"},
        {"入力ファイルの文字コード", "結果ファイルの文字コード", "改行コード"},
    };
    const QStringList labels[] = {
        {"デフォルト検索パス",
         "（比較ファイル選択時のダイアログで最初に開かれるパスを設定します。）",
         "比較結果ファイル出力パス",
         "（比較結果格納ファイルの出力先のファイル名を含んだパスを指定します。）"},
        {"（*.txtのように指定し、項目毎の区切りをセミコロン（；）で区切ってください。）"},
        {"行目～", "行目まで"},
        {"文字", "（１～１２文字）",
         "TAB文字を比較対照にしたくない場合はNULLのままにしてください。",
         "(相違行が存在した場合の、追加行／変更行の振り分け処理の精度を変更できます。"
         "この値が多いと精度は上がりますが、処理速度が低下します。)",
         "行先までチェックする。(１～９９）"},
        {"比較時に、行内の空白文字の扱いをどうするか設定します。"},
        {"比較結果参照エディタパス：", "（比較結果を参照するエディタの場所を指定します。）",
         "桁まで", "（推奨４０桁）"},
        {},
    };
    for (int k = 0; k < 7; ++k) {
      // pic_Config holds the seven page widgets in tab order.
      QWidget* page = dialog_->controls().pic_Config[k];
      QStringList frameTitles, labelTexts;
      for (QGroupBox* frame : page->findChildren<QGroupBox*>()) frameTitles << frame->title();
      for (QLabel* label : page->findChildren<QLabel*>()) labelTexts << label->text();
      QCOMPARE(frameTitles, frames[k]);
      QCOMPARE(labelTexts, labels[k]);
    }
    const struct {
      const char* name;
      const char* caption;
    } captions[] = {
        {"opt_OutStyle(0)", "比較終了時にエディタを立ち上げる"},
        {"chk_AppEnd", "エディタ起動時Pairletを終了する。"},
        {"opt_OutStyle(1)", "ファイル出力のみ"},
        {"chk_FileKill", "プログラム終了時結果ファイルを削除する。"},
        {"chk_OverWrite", "出力ファイル上書き確認を行う。"},
        {"chk_BackUP", "出力ファイルバックアップを作成する。"},
        {"chk_ChkLine", "チェックする範囲を指定する。（固定範囲）"},
        {"chk_Start", "先頭から"},
        {"chk_End", "大きい方の最後まで"},
        {"opt_Out(0)", "別ウインドウを立ち上げる"},
        {"opt_Out(1)", "ファイルに出力する"},
        {"opt_Out(2)", "ファイルに出力して、別ウインドウも立ち上げる"},
        {"opt_Out(3)", "いらない"},
        {"chk_LineNum", "出力結果に対して物理行番号を設定する。"},
        {"chk_Feed", "改行コードを無視する。"},
        {"chk_Tab", "タブを変換する。"},
        {"opt_TabConv(0)", "空白文字"},
        {"opt_TabConv(1)", "指定する"},
        {"opt_Matcher(0)", "先読み（既定）"},
        {"opt_Matcher(1)", "最良の対応付け（diff と同じ）"},
        {"opt_BlankConv(0)", "そのまま"},
        {"opt_BlankConv(1)", "連続した複数の空白を１つの空白として扱う"},
        {"opt_BlankConv(2)", "空白を無い物として扱う（空白文字を切り捨て）"},
        {"chk_OpnSta", "Txtファイルに関連付けられたエディタを使用する"},
        {"chk_ColOpt", "出力桁幅を指定する"},
        {"cmd_Dir(0)", "参照"},
        {"cmd_Dir(1)", "参照"},
        {"cmd_Dir(2)", "参照"},
        {"opt_InCode(0)", "自動判別"},
        {"opt_InCode(1)", "Shift_JIS (CP932)"},
        {"opt_InCode(2)", "UTF-8"},
        {"opt_InCode(3)", "EUC-JP"},
        {"opt_InCode(4)", "JIS (ISO-2022-JP)"},
        {"opt_InCode(5)", "UTF-16"},
        {"opt_InCode(6)", "UTF-16 ビッグエンディアン"},
        {"chk_InEol", "入力ファイルのLFだけの改行でも行を区切る（CR、CR LFに加えて）"},
        {"chk_OutEol", "結果ファイルの改行をLFだけにする（Linuxのツール向け）"},
        {"chk_ViewOpen", "比較終了時に比較結果ウインドウを表示する。"},
        {"opt_OutCode(0)", "自動（入力がすべてShift_JISならShift_JIS、他はUTF-8）"},
        {"opt_OutCode(1)", "Shift_JIS (CP932)"},
        {"opt_OutCode(2)", "UTF-8"},
    };
    for (const auto& c : captions) {
      // QAbstractButton covers the check boxes, radio buttons and push buttons alike.
      QCOMPARE(Find<QAbstractButton>(c.name)->text(), QString(c.caption));
    }
  }

  // Both matcher options tell what each matcher does, and that the width
  // above means nothing to the best alignment; a click chooses.
  void matcherOptionsTellWhatTheyChoose() {
    Open();
    const QString tip = QString::fromUtf8(
        "先読み: 上の行数だけ先を探して、最初に見つかった同じ行に合わせます。速く、"
        "大きなファイルも少ないメモリで比較できます。\n"
        "最良の対応付け: ファイルの行をすべて読み、同じ行をできるだけ多く対応付けます"
        " (diff と同じ)。上の行数は使いません。行と作業が 1 GiB のメモリに収まらない"
        "ときは先読みで比較します。");
    QCOMPARE(Option("opt_Matcher(0)")->toolTip(), tip);
    QCOMPARE(Option("opt_Matcher(1)")->toolTip(), tip);
    // opt_Matcher(0) is selected by default. The two options are exclusive, so clicking one clears
    // the other, and ApplySettings writes its index to CHK_ALG.
    QVERIFY(Option("opt_Matcher(0)")->isChecked());
    Option("opt_Matcher(1)")->click();
    QVERIFY(!Option("opt_Matcher(0)")->isChecked());
    dialog_->ApplySettings();
    QCOMPARE(CompareSettings.CHK_ALG, std::int16_t{1});
    Option("opt_Matcher(0)")->click();
    dialog_->ApplySettings();
    QCOMPARE(CompareSettings.CHK_ALG, std::int16_t{0});
  }

  void tabOrderFollowsEachPageTopToBottom() {
    Open();
    const QStringList pages[] = {
        {"txt_DefPath", "cmd_Dir(0)", "txt_ResultPath", "cmd_Dir(1)"},
        {"opt_OutStyle(0)", "chk_AppEnd", "opt_OutStyle(1)", "chk_FileKill", "chk_ViewOpen",
         "chk_OverWrite", "chk_BackUP", "txt_Wild"},
        {"chk_ChkLine", "txt_ChkLine", "txt_ChkLine_E", "chk_Start", "chk_End", "opt_Out(0)",
         "opt_Out(1)", "opt_Out(2)", "opt_Out(3)"},
        {"chk_LineNum", "chk_Feed", "chk_Tab", "opt_TabConv(0)", "txt_Blank", "opt_TabConv(1)",
         "txt_Tabconv", "txt_buf", "opt_Matcher(0)", "opt_Matcher(1)"},
        {"opt_BlankConv(0)", "opt_BlankConv(1)", "opt_BlankConv(2)"},
        {"txt_EditorPath", "cmd_Dir(2)", "chk_OpnSta", "chk_ColOpt", "txt_MaxCol"},
        {"opt_InCode(0)", "opt_InCode(1)", "opt_InCode(2)", "opt_InCode(3)", "opt_InCode(4)",
         "opt_InCode(5)", "opt_InCode(6)", "opt_OutCode(0)", "opt_OutCode(1)", "opt_OutCode(2)",
         "chk_InEol", "chk_OutEol"},
    };
    // The controls that take the focus, in the order Tab visits them, from
    // the first of the page on.
    QList<QWidget*> chain;
    // The chain goes once around the focus chain, from the dialog back to itself. It keeps every
    // widget that accepts Tab focus, even disabled or hidden ones, so the order checked here does
    // not depend on which controls happen to be enabled.
    for (QWidget* w = dialog_->nextInFocusChain(); w != dialog_.get(); w = w->nextInFocusChain()) {
      if (w->focusPolicy() & Qt::TabFocus) chain << w;
    }
    for (int k = 0; k < 7; ++k) {
      QWidget* page = dialog_->controls().pic_Config[k];
      QStringList visited;
      for (QWidget* w : chain) {
        // isAncestorOf splits the one chain into the parts belonging to each page.
        if (page->isAncestorOf(w)) visited << w->objectName();
      }
      QCOMPARE(visited, pages[k]);
    }
    // The buttons follow, left to right.
    QStringList buttons;
    for (QWidget* w : chain) {
      if (w->objectName().startsWith("cmd_Btn")) buttons << w->objectName();
    }
    // The buttons follow the same 3, 4, 0, 1, 2 order as their left-to-right placement in
    // windowLayout.
    QCOMPARE(buttons,
             QStringList({"cmd_Btn(3)", "cmd_Btn(4)", "cmd_Btn(0)", "cmd_Btn(1)", "cmd_Btn(2)"}));
  }

  void windowLayout() {
    Open();
    QCOMPARE(dialog_->windowTitle(), QString("Pairlet-設定"));
    // The dialog is placed at the origin rather than centred.
    QCOMPARE(dialog_->pos(), QPoint(0, 0));
    QTabBar* tabs = Find<QTabBar>("tab_Config");
    const char* output = "比較結果を出力する際の形式を指定します。";
    const struct {
      const char* caption;
      const char* toolTip;
    } tabTexts[] = {
        {"ディレクトリ", "比較ファイルの初期ディレクトリ等の設定を行います。"},
        {"出力方法１", output},
        {"出力方法２", output},
        {"出力方法３", output},
        {"出力方法４", output},
        {"エディタ", "比較結果出力エディタの設定を行います。"},
        {"文字コード", "入力ファイルと結果ファイルの文字コードを指定します。"},
    };
    QCOMPARE(tabs->count(), 7);
    for (int i = 0; i < 7; ++i) {
      QCOMPARE(tabs->tabText(i), QString(tabTexts[i].caption));
      QCOMPARE(tabs->tabToolTip(i), QString(tabTexts[i].toolTip));
    }
    // The buttons stand left to right as 3, 4, 0, 1, 2, none of them a
    // default button.
    const int order[] = {3, 4, 0, 1, 2};
    int left = -1;
    for (int index : order) {
      QPushButton* b = Button(qPrintable(QString("cmd_Btn(%1)").arg(index)));
      // x must strictly increase along 3, 4, 0, 1, 2. Because no button is a default or
      // auto-default button, Enter in a number box moves the focus instead of pressing one.
      QVERIFY(b->x() > left);
      QVERIFY(!b->autoDefault() && !b->isDefault());
      QCOMPARE(b->size(), QSize(89, 33));
      left = b->x();
    }
    const struct {
      const char* name;
      const char* caption;
      const char* toolTip;
    } buttonTexts[] = {
        {"cmd_Btn(0)", "OK", "設定を保存して戻ります。"},
        {"cmd_Btn(1)", "キャンセル", "設定は保存されません。"},
        {"cmd_Btn(2)", "適用", "設定を保存します。"},
        {"cmd_Btn(3)", "設定初期化", "設定を初期状態に戻します。"},
        {"cmd_Btn(4)", "ヘルプ", ""},
    };
    for (const auto& b : buttonTexts) {
      QCOMPARE(Button(b.name)->text(), QString(b.caption));
      QCOMPARE(Button(b.name)->toolTip(), QString(b.toolTip));
    }
    for (const char* name :
         {"txt_ChkLine", "txt_ChkLine_E", "txt_Blank", "txt_buf", "txt_MaxCol"}) {
      // Every number box is right-aligned; the wildcard box is not.
      QVERIFY(Box(name)->alignment() & Qt::AlignRight);
    }
    QVERIFY(!(Box("txt_Wild")->alignment() & Qt::AlignRight));
  }
};

int main(int argc, char* argv[]) {
  // Editor lookups answer from a desktop of the test's own, whatever the
  // machine associates; it must be in place before anything asks GIO.
  UseDesktopSandbox();
  QApplication app(argc, argv);
  // Fonts are measured as at 96 DPI, so the pixel sizes checked in windowLayout do not follow the
  // host screen.
  app.setAttribute(Qt::AA_Use96Dpi, true);
  ConfigDialogTest test;
  // This records the source folder so that QFINDTESTDATA can resolve files relative to it.
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "tst_config_dialog.moc"
