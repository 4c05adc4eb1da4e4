// The main window driven through its controls and menus.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "platform/file_facts.h"
#include "run/globals.h"
#include "run/startup.h"
#include "settings/compare_settings.h"
#include "settings/settings_file.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "ui/file_info_window.h"
#include "ui/main_window.h"

namespace {

// kFirstStatus shows while nothing is chosen and again after clearing, kReadyStatus once both
// files are loaded, and kZeroRatio is the label while both sizes are 0.
const QString kFirstStatus = "検索ディレクトリ または 比較するファイルを選択してください。";
const QString kReadyStatus = "比較を行うには「開始」をクリックしてください。";
const QString kZeroRatio = "ﾌｧｲﾙｻｲｽﾞ比 0.0%";

// Closes whatever modal window is open as soon as the event loop runs, and
// remembers its object name.
void CloseNextModal(QString* seenName) {
  // The single shot is queued before the call that opens the modal window, which blocks; it fires
  // once that window's own event loop runs. If nothing modal is open by then, nothing happens.
  QTimer::singleShot(0, [seenName] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (seenName != nullptr) *seenName = modal->objectName();
    // A dialog is rejected so that it returns as cancelled; any other modal widget is simply
    // closed.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Each of these is created again in init and released in cleanup, so no test sees another test's
  // files, messages or window.
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<ScriptedMessages> messages_;
  std::unique_ptr<MainWindow> window_;
  // Taken from the front, one per opening of the dialog; when the list is empty the dialog answers
  // with an empty string, which the window treats as a cancel.
  QStringList dialogAnswers_;  // paths the open-file dialog answers, in turn
  // These four lists gain one entry each time the dialog opens, so index 0 is the first opening
  // and index 1 the second.
  QList<QStringList> dialogFilters_;
  QList<QStringList> dialogFilterTexts_;  // the entries as the user reads them
  QStringList dialogOffers_;              // the file the dialog offered each time
  QStringList dialogFolders_;
  // Counts calls to the program ender hook, which stands in for ending the application so the test
  // run can go on.
  int programEnds_ = 0;

  template <class T>
  T* Child(const QString& name) const {
    // qFatal stops the whole run as soon as an object name is not found, instead of failing later
    // on a null pointer.
    T* found = window_->findChild<T*>(name);
    if (found == nullptr) qFatal("no control %s", qPrintable(name));
    return found;
  }
  // Box 0 holds file A and box 1 holds file B; the index is part of the object name.
  QLineEdit* Box(int i) const { return Child<QLineEdit>(QString("txt_File(%1)").arg(i)); }
  QLabel* SizeLabel() const { return Child<QLabel>("lbl_Size"); }
  QAction* Menu(const QString& name) const { return Child<QAction>(name); }
  void Click(const QString& name) const {
    QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton);
  }
  // Writing the same name again gives the file a new size, which later tests use to change a file
  // behind the window's back.
  QString Write(const char* name, int bytes) const {
    return QString::fromStdString(dir_->Write(name, std::string(bytes, 'x')));
  }
  // Chooses a file A of 100 bytes and a file B of 154 through the dialog.
  void ChooseBothFiles() {
    // The answers are consumed in click order: the first opening gets a.txt, the second b.txt.
    dialogAnswers_ = {Write("a.txt", 100), Write("b.txt", 154)};
    Click("cmd_Dir(0)");
    Click("cmd_Dir(1)");
  }
  // Both files chosen, then a run that opens the information window and
  // only writes the result.
  void RunWithInfoWindow() {
    ChooseBothFiles();
    // CompareSettings is the global the window reads when the button is clicked, so changing it
    // after init takes effect on this run.
    CompareSettings.FILE_WIN = 0;
    CompareSettings.STYLE = 1;
    Click("cmd_OK(1)");
  }
  bool LabelIsRed() const {
    // Only pure red counts; any other text colour, including the default, reads as not red.
    return SizeLabel()->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
  }
  // The colour on screen of the size label's top left corner, on its border.
  QColor SizeLabelBorder() const {
    // The grab is taken from the parent over the label's geometry so that the border drawn around
    // the label is captured; pixel (0, 0) is its top left corner.
    QWidget* client = SizeLabel()->parentWidget();
    return client->grab(SizeLabel()->geometry()).toImage().pixelColor(0, 0);
  }

 private slots:
  void init() {
    // The directory comes first because AppDir, Places and the saved default settings all point
    // into it.
    dir_ = std::make_unique<TempDir>();
    messages_ = std::make_unique<ScriptedMessages>();
    AppDir = dir_->path();
    Places = PlacesBeside(AppDir);
    SaveSettings(DefaultSettings(AppDir), AppDir);
    // FileA, FileB and Results are globals that survive between tests, so they are reset here
    // explicitly.
    FileA = FileRec();
    FileB = FileRec();
    Results = ResultList();
    dialogAnswers_.clear();
    dialogFilters_.clear();
    dialogFilterTexts_.clear();
    dialogOffers_.clear();
    dialogFolders_.clear();
    programEnds_ = 0;
    // The hook takes the place of the real dialog run: it records the filters, the captions in the
    // type combo, the preselected file and the start folder, then answers from dialogAnswers_.
    SetOpenFileAnswerForTests([this](QFileDialog& dialog) {
      dialogFilters_ << dialog.nameFilters();
      QStringList shown;
      // When no combo of that name exists, an empty list is recorded for this opening.
      if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
        for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
      dialogFilterTexts_ << shown;
      // value(0) yields an empty string when the dialog preselects no file.
      dialogOffers_ << dialog.selectedFiles().value(0);
      dialogFolders_ << dialog.directory().absolutePath();
      return dialogAnswers_.isEmpty() ? QString() : dialogAnswers_.takeFirst();
    });
    SetProgramEnderForTests([this] { ++programEnds_; });
    window_ = std::make_unique<MainWindow>();
    // The settings the tests start from; each test changes what it needs.
    CompareSettings = DefaultSettings(AppDir);
    CompareSettings.OUT_PATH = dir_->file("Result.txt");
    // Messages produced while the window was being built are dropped, so each test counts only its
    // own.
    messages_->clear();
    window_->show();
    // Waiting until the window is active lets startUpState find the keyboard focus already in box
    // 0.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  void cleanup() {
    // The window goes first, while the hooks that capture this test and the temporary directory
    // still exist; the directory is removed last.
    window_.reset();
    SetOpenFileAnswerForTests({});
    SetProgramEnderForTests({});
    messages_.reset();
    dir_.reset();
  }

  void startUpState() {
    QCOMPARE(Box(0)->text(), QString());
    QCOMPARE(Box(1)->text(), QString());
    QCOMPARE(SizeLabel()->text(), kZeroRatio);
    QVERIFY(SizeLabel()->isVisible());
    QVERIFY(!Child<QProgressBar>("prg_Bar")->isVisible());
    QCOMPARE(window_->StatusText(), kFirstStatus);
    QCOMPARE(QApplication::focusWidget(), Box(0));
    QCOMPARE(FileA.SizeText, std::string("0"));
    QCOMPARE(FileB.SizeText, std::string("0"));
    QVERIFY(!InfoShownByRun);
    QCOMPARE(window_->windowTitle(), QString("Pairlet"));
    // The client area is expected to keep exactly 400 by 179 pixels.
    QCOMPARE(window_->centralWidget()->size(), QSize(400, 179));
  }

  void tabOrder() {
    // The last entry repeats the first, so the check also proves that the tab cycle wraps back to
    // box 0.
    const QStringList order = {"txt_File(0)", "cmd_Dir(0)", "txt_File(1)", "cmd_Dir(1)",
                               "cmd_OK(0)",   "cmd_OK(1)",  "cmd_OK(2)",   "txt_File(0)"};
    Box(0)->setFocus();
    // Starts at 1 because focus has already been placed on order[0].
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
  }

  void chooseFilesShowsStatusAndRatio() {
    const QString a = Write("a.txt", 100);
    const QString b = Write("b.txt", 154);
    dialogAnswers_ = {a, b};

    Click("cmd_Dir(0)");
    QCOMPARE(Box(0)->text(), a);
    // With only A loaded, B's size is still 0; the 100.0% equals (100 − 0) / 100.
    QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 100.0%"));
    QCOMPARE(window_->StatusText(), QString("比較対照ﾌｧｲﾙを選択してください。"));
    QCOMPARE(FileA.FullPath, a.toStdString());
    QCOMPARE(FileA.FileName, std::string("a.txt"));
    QCOMPARE(FileA.DirPath, dir_->path() + "/");
    QCOMPARE(FileA.SizeText, std::string("100"));

    Menu("mnu_Open(1)")->trigger();
    QCOMPARE(Box(1)->text(), b);
    // The 35.1% equals (154 − 100) / 154 = 0.3506, rounded to one decimal place.
    QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 35.1%"));
    QVERIFY(LabelIsRed());
    // The border pixel stays black while the text colour changes.
    QCOMPARE(SizeLabelBorder(), QColor(0, 0, 0));  // only the text turns red
    QCOMPARE(window_->StatusText(), kReadyStatus);
    QVERIFY(SizeLabel()->isVisible());
    QVERIFY(!Child<QProgressBar>("prg_Bar")->isVisible());

    // Both boxes ask the one dialog: the filter from FILE_FILL, the start in
    // DEF_PATH, and the second time the file chosen the first time.
    const QStringList filters = {"ﾃｷｽﾄﾌｧｲﾙ (*.txt *.c *.h *.vbp *.bas *.sql *.html *.htm)",
                                 "すべてのﾌｧｲﾙ (*.*) (*)"};
    // The dialog's own filters keep the trailing patterns, whereas the combo captions checked next
    // lack the last parenthesised pattern, as the user reads them.
    QCOMPARE(dialogFilters_.value(0), filters);
    QCOMPARE(dialogFilterTexts_.value(0), QStringList({"ﾃｷｽﾄﾌｧｲﾙ", "すべてのﾌｧｲﾙ (*.*)"}));
    // With default settings the start folder is the temporary directory that serves as AppDir.
    QCOMPARE(dialogFolders_.value(0), QDir(dir_->path().c_str()).absolutePath());
    // The second opening preselects the file chosen in the first.
    QCOMPARE(dialogOffers_.value(1), a);
  }

  // Each step of choosing a file shows in the progress bar: what the window
  // holds when the bar reaches each value.
  void chooseFileStepsShowInTheProgress() {
    // b.txt exists but only a.txt is queued, so only file A is loaded.
    Write("b.txt", 154);
    dialogAnswers_ = {Write("a.txt", 100)};
    auto* bar = Child<QProgressBar>("prg_Bar");
    QStringList seen;
    // Records a snapshot of the window each time the bar's value changes.
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
      seen << QString("%1 bar:%2 path:%3 name:%4 dir:%5 size:%6 status:%7 label:%8")
                  .arg(value)
                  .arg(bar->isVisible() && !SizeLabel()->isVisible())
                  .arg(!FileA.FullPath.empty())
                  .arg(QString::fromStdString(FileA.FileName))
                  .arg(!FileA.DirPath.empty())
                  .arg(QString::fromStdString(FileA.SizeText))
                  .arg(window_->StatusText() == kFirstStatus ? "first" : "next")
                  .arg(SizeLabel()->text());
    });
    Click("cmd_Dir(0)");
    // The record fills in order (path at 10, name at 20, folder at 30, size at 50), the status
    // changes at 100, and only after the bar drops back to 0 and hides does the label reappear
    // with the new ratio; bar:1 means the bar is shown while the label is hidden.
    const QStringList expected = {
        "10 bar:1 path:1 name: dir:0 size:0 status:first label:" + kZeroRatio,
        "20 bar:1 path:1 name:a.txt dir:0 size:0 status:first label:" + kZeroRatio,
        "30 bar:1 path:1 name:a.txt dir:1 size:0 status:first label:" + kZeroRatio,
        "50 bar:1 path:1 name:a.txt dir:1 size:100 status:first label:" + kZeroRatio,
        "100 bar:1 path:1 name:a.txt dir:1 size:100 status:next label:" + kZeroRatio,
        "0 bar:0 path:1 name:a.txt dir:1 size:100 status:next label:ﾌｧｲﾙｻｲｽﾞ比 100.0%",
    };
    QCOMPARE(seen, expected);
  }

  void chooseFileForBFirstAsksForA() {
    dialogAnswers_ = {Write("b.txt", 10)};
    Click("cmd_Dir(1)");
    // Choosing B while A is still empty makes the status ask for file A.
    QCOMPARE(window_->StatusText(), QString("比較ﾌｧｲﾙを選択してください。"));
  }

  void cancelledDialogChangesNothing() {
    Click("cmd_Dir(0)");  // no answer queued: the user cancels
    // The dialog was opened once, yet its empty answer left every value unchanged and produced no
    // message.
    QCOMPARE(dialogFilters_.size(), 1);
    QCOMPARE(Box(0)->text(), QString());
    QCOMPARE(window_->StatusText(), kFirstStatus);
    QCOMPARE(FileA.FullPath, std::string());
    QVERIFY(SizeLabel()->isVisible());
    QVERIFY(messages_->shown().empty());
  }

  void typedPathLoadsWhenTheBoxIsLeft_data() {
    QTest::addColumn<bool>("exists");
    QTest::newRow("existing file") << true;
    QTest::newRow("missing file") << false;
  }
  void typedPathLoadsWhenTheBoxIsLeft() {
    QFETCH(bool, exists);
    const QString path =
        exists ? Write("typed.txt", 100) : QString::fromStdString(dir_->file("none.txt"));
    Box(0)->setFocus();
    // The path is typed key by key, and the Tab that follows leaves the box, which is what
    // triggers the load.
    QTest::keyClicks(Box(0), path);
    QTest::keyClick(Box(0), Qt::Key_Tab);

    QCOMPARE(Box(0)->text(), path);
    // Both rows keep the typed path in FileA.FullPath, even when the file does not exist.
    QCOMPARE(FileA.FullPath, path.toStdString());
    // Unlike choosing through the dialog, the typed route does not advance the status text.
    QCOMPARE(window_->StatusText(), kFirstStatus);  // the typed route leaves it
    if (exists) {
      QVERIFY(messages_->shown().empty());
      QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 100.0%"));
    } else {
      // A missing file gives exactly one message with the open-error title, and the ratio stays at
      // zero.
      QCOMPARE(messages_->shown().size(), std::size_t(1));
      QCOMPARE(messages_->shown()[0].title, std::string("オープンエラー"));
      QCOMPARE(SizeLabel()->text(), kZeroRatio);
    }
  }

  // Alt alone puts the keyboard into the menu bar, as a menu does: the box
  // is not left, so nothing is loaded yet.
  void menuBarKeyDoesNotLeaveTheBox() {
    Box(0)->setFocus();
    QTest::keyClicks(Box(0), QString::fromStdString(dir_->file("none.txt")));
    QTest::keyClick(Box(0), Qt::Key_Alt);
    // Focus has moved off the box, yet the nonexistent path has not been loaded and no message has
    // appeared.
    QVERIFY(QApplication::focusWidget() != Box(0));
    QVERIFY(messages_->shown().empty());
    QCOMPARE(FileA.FullPath, std::string());
  }

  void leavingAnEmptyBoxDoesNothing() {
    Box(1)->setFocus();
    // Leaving an empty box loads nothing, so FileB keeps size text "0" and no error message
    // appears.
    QTest::keyClick(Box(1), Qt::Key_Tab);
    QVERIFY(messages_->shown().empty());
    QCOMPARE(FileB.FullPath, std::string());
    QCOMPARE(FileB.SizeText, std::string("0"));
  }

  void focusSelectsTheWholeText() {
    // The text is set directly rather than typed, so only the focus change can select it.
    Box(1)->setText("/some/path.txt");
    Box(0)->setFocus();
    QTest::keyClick(Box(0), Qt::Key_Tab);  // to cmd_Dir(0)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Box(1));
    QCOMPARE(Box(1)->selectedText(), QString("/some/path.txt"));
  }

  // Drops local files on a box or its frame, as a file manager does.
  void Drop(const QString& target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    QWidget* widget = Child<QWidget>(target);
    // The drop point is the centre of the widget, in the widget's own coordinates.
    const QPoint at = widget->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // The enter event must be accepted, or a real drag would never deliver the drop that follows.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
  }

  void droppedFileIsLoadedAsTyped_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("on the box") << "txt_File(1)";
    // The frame around box B must take a drop just as the box itself does.
    QTest::newRow("on the frame") << "Frame1(1)";
  }
  void droppedFileIsLoadedAsTyped() {
    QFETCH(QString, target);
    const QString path = Write("dropped.txt", 40);
    Drop(target, {path});

    QCOMPARE(Box(1)->text(), path);
    QCOMPARE(FileB.FullPath, path.toStdString());
    QCOMPARE(FileB.SizeText, std::string("40"));
    // Only B is loaded, so A's size is 0 and the ratio is (40 − 0) / 40 = 100.0%.
    QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 100.0%"));
    // As after choosing file B with the dialog: file A is asked for next.
    QCOMPARE(window_->StatusText(), QString("比較ﾌｧｲﾙを選択してください。"));
  }

  // Two files dropped together fill A and B in their order, wherever they
  // are dropped, as "pairlet A B" does; the status then asks for 開始.
  void twoDroppedFilesFillBothBoxes_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("on box A") << "txt_File(0)";
    QTest::newRow("on frame B") << "Frame1(1)";
  }
  void twoDroppedFilesFillBothBoxes() {
    QFETCH(QString, target);
    const QString a = Write("a.txt", 100), b = Write("b.txt", 154);
    // The first path always goes to A and the second to B, even when they are dropped on frame B.
    Drop(target, {a, b});

    QCOMPARE(Box(0)->text(), a);
    QCOMPARE(Box(1)->text(), b);
    QCOMPARE(FileA.SizeText, std::string("100"));
    QCOMPARE(FileB.SizeText, std::string("154"));
    // 35.1% = (154 − 100) / 154, as when choosing both files through the dialog.
    QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 35.1%"));
    QCOMPARE(window_->StatusText(), kReadyStatus);
    QVERIFY(messages_->shown().empty());
  }

  // The files named on the command line take the same route.
  void commandLineFilesShowTheNextStep() {
    const QString a = Write("a.txt", 100);
    // With one path at index 0 only A is filled and the status asks for B; with two paths both are
    // filled and the status is ready.
    window_->TakeDroppedPaths(0, {a});
    QCOMPARE(Box(0)->text(), a);
    QCOMPARE(window_->StatusText(), QString("比較対照ﾌｧｲﾙを選択してください。"));
    window_->TakeDroppedPaths(0, {a, Write("b.txt", 154)});
    QCOMPARE(window_->StatusText(), kReadyStatus);
  }

  void threeDroppedFilesAreRefused() {
    Drop("txt_File(0)", {Write("a.txt", 1), Write("b.txt", 2), Write("c.txt", 3)});
    // With three files none is loaded: both boxes and the status stay as they were, and exactly
    // one message reports the count.
    QCOMPARE(Box(0)->text(), QString());
    QCOMPARE(Box(1)->text(), QString());
    QCOMPARE(FileA.FullPath, std::string());
    QCOMPARE(window_->StatusText(), kFirstStatus);
    QCOMPARE(messages_->shown().size(), std::size_t(1));
    const Message& shown = messages_->shown()[0];
    QCOMPARE(shown.title, std::string("ファイル選択エラー"));
    QVERIFY(shown.text.starts_with("ドロップされたファイルが3個あるため、読み込みませんでした。"));
  }

  // A dangling link at the result path is not written through: the run shows
  // its message for a result file it cannot write, and the link stays.
  void resultPathIsADanglingLink() {
    ChooseBothFiles();
    const std::string link = dir_->file("Result.txt");
    // The link points into a folder that does not exist, so the link itself dangles.
    std::filesystem::create_symlink(dir_->file("elsewhere/new.txt"), PathOf(link));
    CompareSettings.OUT_PATH = link;
    Click("cmd_OK(1)");

    QCOMPARE(messages_->shown().size(), std::size_t(1));
    // The message text is the fixed sentence, a carriage return, then the result path.
    QCOMPARE(messages_->shown()[0].text, "結果ファイルを出力できませんでした。\r" + link);
    QVERIFY(std::filesystem::is_symlink(PathOf(link)));
    // The run must not have created the folder the link points into.
    QVERIFY(!std::filesystem::exists(PathOf(dir_->file("elsewhere"))));
    QVERIFY(SizeLabel()->isVisible());
  }

  void startRunsTheComparison() {
    RunWithInfoWindow();
    QVERIFY(messages_->shown().empty());
    QVERIFY(FileExists(CompareSettings.OUT_PATH));
    QVERIFY(InfoShownByRun);
    QVERIFY(window_->FileInfo() != nullptr);
    // lbl_Data(1) shows A's file name and lbl_Data(8) shows B's size.
    QCOMPARE(window_->FileInfo()->findChild<QLabel*>("lbl_Data(1)")->text(), QString("a.txt"));
    QCOMPARE(window_->FileInfo()->findChild<QLabel*>("lbl_Data(8)")->text(), QString("154"));
    QVERIFY(SizeLabel()->isVisible());
    QCOMPARE(Child<QProgressBar>("prg_Bar")->value(), 0);

    // The next run replaces the window with one showing its own records.
    QPointer<FileInfoWindow> first = window_->FileInfo();
    // Growing B to 200 bytes lets the second run's window be told apart by its size label.
    Write("b.txt", 200);
    Click("cmd_OK(1)");
    QVERIFY(!first || !first->isVisible());
    QVERIFY(window_->FileInfo() != nullptr && window_->FileInfo() != first);
    QCOMPARE(window_->FileInfo()->findChild<QLabel*>("lbl_Data(8)")->text(), QString("200"));
  }

  void startWithAnEmptyBoxOnlyComplains() {
    dialogAnswers_ = {Write("a.txt", 100)};
    Click("cmd_Dir(0)");
    // Box B is still empty, so the run stops at the message and writes no result file.
    Menu("mnu_Exec(0)")->trigger();
    QCOMPARE(messages_->texts(), std::vector<std::string>{"ファイルを選択してください"});
    QVERIFY(!FileExists(CompareSettings.OUT_PATH));
  }

  void clearAfterARun_data() {
    QTest::addColumn<int>("fileWin");
    QTest::addColumn<bool>("infoStaysOpen");
    // FILE_WIN 0 and 2 keep the information window open but empty it; 1 and 3 close it.
    QTest::newRow("FILE_WIN 0 empties the window") << 0 << true;
    QTest::newRow("FILE_WIN 2 empties the window") << 2 << true;
    QTest::newRow("FILE_WIN 1 closes it") << 1 << false;
    QTest::newRow("FILE_WIN 3 closes it") << 3 << false;
  }
  void clearAfterARun() {
    QFETCH(int, fileWin);
    QFETCH(bool, infoStaysOpen);
    RunWithInfoWindow();
    QPointer<FileInfoWindow> info = window_->FileInfo();
    QVERIFY(info);

    CompareSettings.FILE_WIN = static_cast<std::int16_t>(fileWin);
    Click("cmd_OK(0)");
    QCOMPARE(Box(0)->text(), QString());
    QCOMPARE(Box(1)->text(), QString());
    QCOMPARE(SizeLabel()->text(), kZeroRatio);
    QVERIFY(!LabelIsRed());
    QCOMPARE(window_->StatusText(), kFirstStatus);
    QVERIFY(InfoShownByRun);
    if (infoStaysOpen) {
      QVERIFY(info && info->isVisible());
      // All ten data labels, lbl_Data(0) to lbl_Data(9), must be empty.
      for (int i = 0; i < 10; ++i)
        QCOMPARE(info->findChild<QLabel*>(QString("lbl_Data(%1)").arg(i))->text(), QString());
    } else {
      QVERIFY(!info || !info->isVisible());
    }
    // The records keep their sizes: a new file A is measured against the old B.
    QCOMPARE(FileB.SizeText, std::string("154"));
    dialogAnswers_ = {Write("c.txt", 100)};
    Click("cmd_Dir(0)");
    QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 35.1%"));
  }

  void confirmExit_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    // The answer is stored as an int because the data column holds an int; it is cast back in the
    // test.
    QTest::newRow("OK") << int(MessageAnswer::Ok) << true;
    QTest::newRow("Cancel") << int(MessageAnswer::Cancel) << false;
  }
  void confirmExit() {
    QFETCH(int, answer);
    QFETCH(bool, ends);
    // The queued answer is given to the next message the window shows.
    messages_->Answer({static_cast<MessageAnswer>(answer)});
    Click("cmd_OK(2)");
    const std::vector<Message> expected = {{"終了します。\rよろしいですか？", MessageIcon::Question,
                                            MessageButtons::OkCancel, "終了確認"}};
    // The whole list is compared, so the confirmation must be the only message, with exactly this
    // text, icon, buttons and title.
    QCOMPARE(messages_->shown(), expected);
    QCOMPARE(programEnds_, ends ? 1 : 0);
    // The window is hidden only when the program actually ends.
    QCOMPARE(window_->isVisible(), !ends);
  }

  void closeBoxDeletesTheResultWithFileKill_data() {
    QTest::addColumn<int>("fileKill");
    QTest::addColumn<bool>("kept");
    // Only FILE_KILL 1 deletes the result file on closing; 0 and 2 keep it.
    QTest::newRow("FILE_KILL 1") << 1 << false;
    QTest::newRow("FILE_KILL 0") << 0 << true;
    QTest::newRow("FILE_KILL 2") << 2 << true;
  }
  void closeBoxDeletesTheResultWithFileKill() {
    QFETCH(int, fileKill);
    QFETCH(bool, kept);
    // The result file is written directly, so no comparison run is needed before closing.
    dir_->Write("Result.txt", "rows\r\n");
    CompareSettings.FILE_KILL = static_cast<std::int16_t>(fileKill);
    window_->close();
    // Unlike cmd_OK(2), the close box shows no confirmation.
    QVERIFY(messages_->shown().empty());  // the close box asks nothing
    QCOMPARE(FileExists(CompareSettings.OUT_PATH), kept);
    QCOMPARE(programEnds_, 1);
  }

  void closingWithoutAResultFileStillEnds() {
    CompareSettings.FILE_KILL = 1;
    // With FILE_KILL 1 and a result path whose folder does not exist, there is nothing to delete,
    // yet the program must still end exactly once.
    CompareSettings.OUT_PATH = dir_->file("missing/Result.txt");
    window_->close();
    QCOMPARE(programEnds_, 1);
  }

  void endProgramSkipsTheClosingSteps() {
    dir_->Write("Result.txt", "rows\r\n");
    CompareSettings.FILE_KILL = 1;
    // EndProgram runs first, so the following close must neither call the ender a second time nor
    // delete the result file, even with FILE_KILL 1.
    window_->EndProgram();
    window_->close();
    QCOMPARE(programEnds_, 1);
    QVERIFY(FileExists(CompareSettings.OUT_PATH));
  }

  void settingsRouteReloadsOnlyFileA() {
    ChooseBothFiles();
    Write("a.txt", 300);
    Write("b.txt", 300);
    const QString labelBefore = SizeLabel()->text();

    QString opened;
    // The closer is queued before the trigger because the settings dialog blocks the trigger until
    // it closes.
    CloseNextModal(&opened);
    Menu("mnu_Config")->trigger();

    // After the settings dialog only A is read again (300 bytes), B keeps its earlier 154, and the
    // label is not recomputed.
    QCOMPARE(FileA.SizeText, std::string("300"));
    QCOMPARE(FileB.SizeText, std::string("154"));
    QCOMPARE(SizeLabel()->text(), labelBefore);
    QCOMPARE(window_->StatusText(), kReadyStatus);
  }

  void settingsRouteReloadsFileBWhenBoxAIsEmpty() {
    dialogAnswers_ = {Write("b.txt", 154)};
    Click("cmd_Dir(1)");
    Write("b.txt", 200);
    CloseNextModal(nullptr);
    Menu("mnu_Config")->trigger();
    // With box A empty, file B is the one read again after the settings dialog.
    QCOMPARE(FileB.SizeText, std::string("200"));
  }

  void versionMenuOpensTheAboutBox() {
    QString opened;
    CloseNextModal(&opened);
    Menu("mnu_Info")->trigger();
    // The modal window opened by the version menu is identified by its object name frmAbout.
    QCOMPARE(opened, QString("frmAbout"));
  }

  void menuCaptions() {
    const QList<QPair<QString, QString>> items = {{"mnu_Open(0)", "比較ファイル(&L)"},
                                                  {"mnu_Open(1)", "被比較ファイル(&D)"},
                                                  {"mnu_Exec(0)", "実行(&E)"},
                                                  {"mnu_Exec(1)", "取り消し(&R)"},
                                                  {"mnu_End", "終了(&X)"},
                                                  {"mnu_Config", "設定(&D)"},
                                                  {"mnu_Help", "ヘルプ(&M)"},
                                                  {"mnu_Info", "ﾊﾞｰｼﾞｮﾝ情報(&A)"}};
    // Each caption includes its & mnemonic marker and must match exactly.
    for (const auto& [name, caption] : items) QCOMPARE(Menu(name)->text(), caption);
  }
};

// QTEST_MAIN provides the application object and runs every private slot, with init before and
// cleanup after each test.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
