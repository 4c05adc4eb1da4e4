// The main window driven through its controls and menus.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/file_facts.h"
#include "platform/path_separator.h"
#include "run/run_compare.h"
#include "run/startup.h"
#include "settings/compare_settings.h"
#include "settings/settings_file.h"
#include "support/program_state.h"
#include "support/scripted_messages.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"
#include "ui/main/file_info_window.h"
#include "ui/main/main_window.h"
#include "ui/viewer/detail_pane.h"
#include "ui/viewer/row_view.h"
#include "ui/viewer/viewer_window.h"

namespace {

const QString kFirstStatus = "検索ディレクトリ または 比較するファイルを選択してください。";
const QString kReadyStatus = "比較を行うには「開始」をクリックしてください。";
const QString kZeroRatio = "ﾌｧｲﾙｻｲｽﾞ比 0.0%";

// UTF-8 lines joined into a file with CR LF line ends.
std::string FileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A Japanese pair: ten lines the same, a changed line, a line only A has,
// ten lines the same, and a line only B has at the end.
std::vector<std::string> PairLines(bool b) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) lines.push_back("共通の行 " + std::to_string(i));
  lines.push_back(b ? "設定を読み込む" : "設定を読みこむ");
  if (!b) lines.push_back("消える行");
  for (int i = 11; i <= 20; ++i) lines.push_back("共通の行 " + std::to_string(i));
  if (b) lines.push_back("追加された行");
  return lines;
}

// Closes whatever modal window is open as soon as the event loop runs, and
// remembers its object name.
void CloseNextModal(QString* seenName) {
  QTimer::singleShot(0, [seenName] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (seenName != nullptr) *seenName = modal->objectName();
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
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<ScriptedMessages> messages_;
  std::unique_ptr<MainWindow> window_;
  QStringList dialogAnswers_;  // paths the open-file dialog answers, in turn
  QList<QStringList> dialogFilters_;
  QList<QStringList> dialogFilterTexts_;  // the entries as the user reads them
  QStringList dialogOffers_;              // the file the dialog offered each time
  QStringList dialogFolders_;
  int programEnds_ = 0;

  template <class T>
  T* Child(const QString& name) const {
    T* found = window_->findChild<T*>(name);
    if (found == nullptr) qFatal("no control %s", qPrintable(name));
    return found;
  }
  QLineEdit* Box(int i) const { return Child<QLineEdit>(QString("txt_File(%1)").arg(i)); }
  QLabel* SizeLabel() const { return Child<QLabel>("lbl_Size"); }
  QAction* Menu(const QString& name) const { return Child<QAction>(name); }
  void Click(const QString& name) const {
    QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton);
  }
  // Waits until the run going on the worker thread has ended and the window
  // has taken its result.
  void AwaitRunEnd() const { QTRY_VERIFY_WITH_TIMEOUT(!window_->RunGoing(), 120000); }
  // 開始, then the run's end.
  void Start() const {
    Click("cmd_OK(1)");
    AwaitRunEnd();
  }
  const FileRec& FileA() const { return window_->Record(0); }
  const FileRec& FileB() const { return window_->Record(1); }
  std::size_t ResultRows() const { return window_->LastResult()->Results.size(); }
  QString Write(const char* name, int bytes) const {
    return QString::fromStdString(dir_->Write(name, std::string(bytes, 'x')));
  }
  // Chooses a file A of 100 bytes and a file B of 154 through the dialog.
  void ChooseBothFiles() {
    dialogAnswers_ = {Write("a.txt", 100), Write("b.txt", 154)};
    Click("cmd_Dir(0)");
    Click("cmd_Dir(1)");
  }
  // Both files chosen, then a run that opens the information window and
  // only writes the result.
  void RunWithInfoWindow() {
    ChooseBothFiles();
    window_->CompareSettings.FILE_WIN = 0;
    window_->CompareSettings.STYLE = 1;
    Start();
  }
  // Files a.txt and b.txt with these contents, chosen through the dialog.
  void ChooseFiles(const std::string& a, const std::string& b) {
    dialogAnswers_ = {QString::fromStdString(dir_->Write("a.txt", a)),
                      QString::fromStdString(dir_->Write("b.txt", b))};
    Click("cmd_Dir(0)");
    Click("cmd_Dir(1)");
  }
  // The Japanese pair chosen and compared with 開始.
  void RunThePair() {
    ChooseFiles(FileText(PairLines(false)), FileText(PairLines(true)));
    Start();
  }
  // Runs then open the result in the editor and end the program; the
  // editor's path is wrong, so its message comes first and nothing starts.
  void EndAfterTheEditor() {
    window_->CompareSettings.STYLE = 0;
    window_->CompareSettings.FILE_STA = 1;
    window_->CompareSettings.SHOW_PATH = dir_->file("no-editor");
    window_->CompareSettings.APP_END = 1;
  }
  // A main window from start, whose open-file dialog answers from
  // dialogAnswers_ and whose ending of the program is counted.
  void MakeWindow(StartUpResult start) {
    window_ = std::make_unique<MainWindow>(std::move(start));
    window_->SetOpenFileAnswerForTests([this](QFileDialog& dialog) {
      dialogFilters_ << dialog.nameFilters();
      QStringList shown;
      if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
        for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
      dialogFilterTexts_ << shown;
      dialogOffers_ << QDir::toNativeSeparators(dialog.selectedFiles().value(0));
      dialogFolders_ << dialog.directory().absolutePath();
      return dialogAnswers_.isEmpty() ? QString() : dialogAnswers_.takeFirst();
    });
    window_->SetProgramEnderForTests([this] { ++programEnds_; });
  }
  ViewerWindow* Viewer() const { return window_->Viewer(); }
  bool ViewerShown() const { return Viewer() != nullptr && Viewer()->isVisible(); }
  QString ViewerLabel(const char* name) const { return Viewer()->findChild<QLabel*>(name)->text(); }
  QString Detail() const { return Viewer()->findChild<DetailPane*>("txt_Detail")->ShownText(); }
  bool LabelIsRed() const {
    return SizeLabel()->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
  }
  // The colour on screen of the size label's top left corner, on its border.
  QColor SizeLabelBorder() const {
    QWidget* client = SizeLabel()->parentWidget();
    return client->grab(SizeLabel()->geometry()).toImage().pixelColor(0, 0);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    messages_ = std::make_unique<ScriptedMessages>();
    dialogAnswers_.clear();
    dialogFilters_.clear();
    dialogFilterTexts_.clear();
    dialogOffers_.clear();
    dialogFolders_.clear();
    programEnds_ = 0;
    MakeWindow(ProgramStateIn(dir_->path()));
    // The settings the tests start from; each test changes what it needs.
    window_->CompareSettings = DefaultSettings(dir_->path());
    window_->CompareSettings.OUT_PATH = dir_->file("Result.txt");
    messages_->clear();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  void cleanup() {
    window_.reset();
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
    QCOMPARE(FileA().SizeText, std::string("0"));
    QCOMPARE(FileB().SizeText, std::string("0"));
    QVERIFY(!window_->InfoShownByRun());
    QCOMPARE(window_->windowTitle(), QString("Pairlet"));
    QCOMPARE(window_->centralWidget()->size(), QSize(400, 179));
  }

  void tabOrder() {
    const QStringList order = {"txt_File(0)", "cmd_Dir(0)", "txt_File(1)", "cmd_Dir(1)",
                               "cmd_OK(0)",   "cmd_OK(1)",  "cmd_OK(2)",   "txt_File(0)"};
    Box(0)->setFocus();
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
  }

  // A label names its file in the run's result while the box holds the
  // file's path; once another file is chosen there, the file's own name is
  // back.
  void labelsNameTheirFilesWhileTheBoxesHoldThem() {
    ChooseFiles("one\r\n", "two\r\n");
    window_->SetLabel(0, window_->PathText(0), "x.txt (before)");
    window_->SetLabel(1, window_->PathText(1), "x.txt (after)");
    Start();
    QCOMPARE(window_->LastResult()->FileA.Label, std::optional<std::string>("x.txt (before)"));
    QCOMPARE(window_->LastResult()->FileB.Label, std::optional<std::string>("x.txt (after)"));
    QVERIFY(ReadAll(dir_->file("Result.txt")).find("x.txt (after)") != std::string::npos);

    dialogAnswers_ = {QString::fromStdString(dir_->Write("c.txt", "three\r\n"))};
    Click("cmd_Dir(1)");
    Start();
    QCOMPARE(window_->LastResult()->FileA.Label, std::optional<std::string>("x.txt (before)"));
    QVERIFY(!window_->LastResult()->FileB.Label);
  }

  void chooseFilesShowsStatusAndRatio() {
    const QString a = Write("a.txt", 100);
    const QString b = Write("b.txt", 154);
    dialogAnswers_ = {a, b};

    Click("cmd_Dir(0)");
    QCOMPARE(Box(0)->text(), a);
    QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 100.0%"));
    QCOMPARE(window_->StatusText(), QString("比較対照ﾌｧｲﾙを選択してください。"));
    QCOMPARE(FileA().FullPath, a.toStdString());
    QCOMPARE(FileA().FileName, std::string("a.txt"));
    QCOMPARE(FileA().DirPath, dir_->path() + kPathSeparator);
    QCOMPARE(FileA().SizeText, std::string("100"));

    Menu("mnu_Open(1)")->trigger();
    QCOMPARE(Box(1)->text(), b);
    QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 35.1%"));
    QVERIFY(LabelIsRed());
    QCOMPARE(SizeLabelBorder(), QColor(0, 0, 0));  // only the text turns red
    QCOMPARE(window_->StatusText(), kReadyStatus);
    QVERIFY(SizeLabel()->isVisible());
    QVERIFY(!Child<QProgressBar>("prg_Bar")->isVisible());

    // Both boxes ask the one dialog: the filter from FILE_FILL, the start in
    // DEF_PATH, and the second time the file chosen the first time.
    const QStringList filters = {"ﾃｷｽﾄﾌｧｲﾙ (*.txt *.c *.h *.vbp *.bas *.sql *.html *.htm)",
                                 "すべてのﾌｧｲﾙ (*.*) (*)"};
    QCOMPARE(dialogFilters_.value(0), filters);
    QCOMPARE(dialogFilterTexts_.value(0), QStringList({"ﾃｷｽﾄﾌｧｲﾙ", "すべてのﾌｧｲﾙ (*.*)"}));
    QCOMPARE(dialogFolders_.value(0), QDir(dir_->path().c_str()).absolutePath());
    QCOMPARE(dialogOffers_.value(1), a);
  }

  // A chosen file's lines are counted off the window's thread, and none are
  // held; a file chosen into the box while the count goes replaces it, and
  // the count of the file the box holds is the one that stays.
  void chosenFilesAreCountedHoldingNoLines() {
    std::string many;
    for (int i = 0; i < 200000; ++i) many += "line " + std::to_string(i) + "\r\n";
    const QString big = QString::fromStdString(dir_->Write("big.txt", many));
    const QString small = QString::fromStdString(dir_->Write("small.txt", "1\r\n2\r\n3\r\n"));
    dialogAnswers_ = {big, small, big};
    Click("cmd_Dir(0)");
    Click("cmd_Dir(0)");
    QTRY_VERIFY(!window_->LoadsGoing());
    QCOMPARE(FileA().FullPath, small.toStdString());
    QCOMPARE(FileA().LinesCounted, std::optional<std::uint64_t>(3));
    Click("cmd_Dir(1)");
    QTRY_VERIFY_WITH_TIMEOUT(!window_->LoadsGoing(), 60000);
    QCOMPARE(FileB().LinesCounted, std::optional<std::uint64_t>(200000));
    QCOMPARE(FileB().LineCount(), std::size_t(0));
    QVERIFY(messages_->shown().empty());
  }

  // Each step of choosing a file shows in the progress bar: what the window
  // holds when the bar reaches each value.
  void chooseFileStepsShowInTheProgress() {
    Write("b.txt", 154);
    dialogAnswers_ = {Write("a.txt", 100)};
    auto* bar = Child<QProgressBar>("prg_Bar");
    QStringList seen;
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
      seen << QString("%1 bar:%2 path:%3 name:%4 dir:%5 size:%6 status:%7 label:%8")
                  .arg(value)
                  .arg(bar->isVisible() && !SizeLabel()->isVisible())
                  .arg(!FileA().FullPath.empty())
                  .arg(QString::fromStdString(FileA().FileName))
                  .arg(!FileA().DirPath.empty())
                  .arg(QString::fromStdString(FileA().SizeText))
                  .arg(window_->StatusText() == kFirstStatus ? "first" : "next")
                  .arg(SizeLabel()->text());
    });
    Click("cmd_Dir(0)");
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
    QCOMPARE(window_->StatusText(), QString("比較ﾌｧｲﾙを選択してください。"));
  }

  void cancelledDialogChangesNothing() {
    Click("cmd_Dir(0)");  // no answer queued: the user cancels
    QCOMPARE(dialogFilters_.size(), 1);
    QCOMPARE(Box(0)->text(), QString());
    QCOMPARE(window_->StatusText(), kFirstStatus);
    QCOMPARE(FileA().FullPath, std::string());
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
    QTest::keyClicks(Box(0), path);
    QTest::keyClick(Box(0), Qt::Key_Tab);

    QCOMPARE(Box(0)->text(), path);
    QCOMPARE(FileA().FullPath, path.toStdString());
    QCOMPARE(window_->StatusText(), kFirstStatus);  // the typed route leaves it
    if (exists) {
      QVERIFY(messages_->shown().empty());
      QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 100.0%"));
    } else {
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
    QVERIFY(QApplication::focusWidget() != Box(0));
    QVERIFY(messages_->shown().empty());
    QCOMPARE(FileA().FullPath, std::string());
  }

  void leavingAnEmptyBoxDoesNothing() {
    Box(1)->setFocus();
    QTest::keyClick(Box(1), Qt::Key_Tab);
    QVERIFY(messages_->shown().empty());
    QCOMPARE(FileB().FullPath, std::string());
    QCOMPARE(FileB().SizeText, std::string("0"));
  }

  void focusSelectsTheWholeText() {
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
    const QPoint at = widget->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
  }

  void droppedFileIsLoadedAsTyped_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("on the box") << "txt_File(1)";
    QTest::newRow("on the frame") << "Frame1(1)";
  }
  void droppedFileIsLoadedAsTyped() {
    QFETCH(QString, target);
    const QString path = Write("dropped.txt", 40);
    Drop(target, {path});

    QCOMPARE(Box(1)->text(), path);
    QCOMPARE(FileB().FullPath, path.toStdString());
    QCOMPARE(FileB().SizeText, std::string("40"));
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
    Drop(target, {a, b});

    QCOMPARE(Box(0)->text(), a);
    QCOMPARE(Box(1)->text(), b);
    QCOMPARE(FileA().SizeText, std::string("100"));
    QCOMPARE(FileB().SizeText, std::string("154"));
    QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 35.1%"));
    QCOMPARE(window_->StatusText(), kReadyStatus);
    QVERIFY(messages_->shown().empty());
  }

  // The files named on the command line take the same route.
  void commandLineFilesShowTheNextStep() {
    const QString a = Write("a.txt", 100);
    window_->TakeDroppedPaths(0, {a});
    QCOMPARE(Box(0)->text(), a);
    QCOMPARE(window_->StatusText(), QString("比較対照ﾌｧｲﾙを選択してください。"));
    window_->TakeDroppedPaths(0, {a, Write("b.txt", 154)});
    QCOMPARE(window_->StatusText(), kReadyStatus);
  }

  void threeDroppedFilesAreRefused() {
    Drop("txt_File(0)", {Write("a.txt", 1), Write("b.txt", 2), Write("c.txt", 3)});
    QCOMPARE(Box(0)->text(), QString());
    QCOMPARE(Box(1)->text(), QString());
    QCOMPARE(FileA().FullPath, std::string());
    QCOMPARE(window_->StatusText(), kFirstStatus);
    QCOMPARE(messages_->shown().size(), std::size_t(1));
    const Message& shown = messages_->shown()[0];
    QCOMPARE(shown.title, std::string("ファイル選択エラー"));
    QVERIFY(shown.text.starts_with("ドロップされたファイルが3個あるため、読み込みませんでした。"));
  }

  // A dangling link at the result path is not written through: the run shows
  // its message for a result file it cannot write, and the link stays.
  void resultPathIsADanglingLink() {
    if (const char* why = WhyNoSymlinks()) QSKIP(why);
    ChooseBothFiles();
    const std::string link = dir_->file("Result.txt");
    QVERIFY(MakeSymlink(dir_->file("elsewhere/new.txt"), link));
    window_->CompareSettings.OUT_PATH = link;
    Start();

    QCOMPARE(messages_->shown().size(), std::size_t(1));
    QCOMPARE(messages_->shown()[0].text, "結果ファイルを出力できませんでした。\r" + link);
    QVERIFY(std::filesystem::is_symlink(PathOf(link)));
    QVERIFY(!std::filesystem::exists(PathOf(dir_->file("elsewhere"))));
    QVERIFY(SizeLabel()->isVisible());
  }

  void startRunsTheComparison() {
    RunWithInfoWindow();
    QVERIFY(messages_->shown().empty());
    QVERIFY(FileExists(window_->CompareSettings.OUT_PATH));
    QVERIFY(window_->InfoShownByRun());
    QVERIFY(window_->FileInfo() != nullptr);
    QCOMPARE(window_->FileInfo()->findChild<QLabel*>("lbl_Data(1)")->text(), QString("a.txt"));
    QCOMPARE(window_->FileInfo()->findChild<QLabel*>("lbl_Data(8)")->text(), QString("154"));
    QVERIFY(SizeLabel()->isVisible());
    QCOMPARE(Child<QProgressBar>("prg_Bar")->value(), 0);

    // The next run replaces the window with one showing its own records.
    QPointer<FileInfoWindow> first = window_->FileInfo();
    Write("b.txt", 200);
    Start();
    QVERIFY(!first || !first->isVisible());
    QVERIFY(window_->FileInfo() != nullptr && window_->FileInfo() != first);
    QCOMPARE(window_->FileInfo()->findChild<QLabel*>("lbl_Data(8)")->text(), QString("200"));
  }

  // A run shows its rows in the viewer, in front, ready for the keyboard.
  void runShowsItsRowsInTheViewer() {
    RunThePair();
    QVERIFY(ViewerShown());
    QVERIFY(QTest::qWaitForWindowActive(Viewer()));
    QCOMPARE(Viewer()->windowTitle(), QString("比較結果 - a.txt ⇔ b.txt"));
    RowView* view = Viewer()->Rows();
    const ResultList& rows = view->Rows();
    QCOMPARE(rows.size(), ResultRows());
    std::vector<RowMark> marks;
    for (const ResultRow row : rows) marks.push_back(row.Mark);
    std::vector<RowMark> expected(23, RowMark::Same);
    expected[10] = RowMark::Modified;
    expected[11] = RowMark::OnlyA;
    expected[22] = RowMark::OnlyB;
    QCOMPARE(marks, expected);
    QCOMPARE(rows[11].NumberA, 12u);
    QCOMPARE(rows[11].NumberB, 0u);
    QCOMPARE(rows[22].NumberB, 22u);
    QCOMPARE(ViewerLabel("sta_Viewer.Panel(2)"), QString("同じ 20   変更 1   A のみ 1   B のみ 1"));
    QCOMPARE(ViewerLabel("sta_Viewer.Panel(3)"), QString("差分 1 / 2"));
    QCOMPARE(Detail(), QString("A 11 設定を読みこむ\nB 11 設定を読み込む"));

    // The differences walked by key.
    QTest::keyClick(view, Qt::Key_F8);
    QCOMPARE(ViewerLabel("sta_Viewer.Panel(3)"), QString("差分 2 / 2"));
    QCOMPARE(Detail(), QString("A    (行なし)\nB 22 追加された行"));
    QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(ViewerLabel("sta_Viewer.Panel(3)"), QString("差分 1 / 2"));

    // A text found.
    QTest::keyClick(Viewer(), Qt::Key_F, Qt::ControlModifier);
    auto* findBox = Viewer()->findChild<QLineEdit*>("txt_Find");
    QVERIFY(findBox->hasFocus());
    findBox->setText("消える");
    QTest::keyClick(findBox, Qt::Key_Return);
    QTRY_COMPARE(Viewer()->findChild<QLabel*>("lbl_FindResult")->text(), QString("A の 12 行"));
    QCOMPARE(*view->CurrentRow(), std::size_t{11});

    // The changed row and the one after it copied.
    view->SetCurrentRow(10);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Viewer(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("11\t設定を読みこむ\t≠\t11\t設定を読み込む\n12\t消える行\t<\t\t\n"));

    // The context switch folds the same rows far from a difference.
    QTest::keyClick(Viewer(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(Viewer()->ContextOnly());
    QVERIFY(view->Shown().size() < rows.size());
    QCOMPARE(view->Shown()[0].folded, std::size_t{7});
    QTest::keyClick(Viewer(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(view->Shown().size(), rows.size());
  }

  // A file with LF line ends read under the CR rule is named in the
  // viewer's notice bar; a run without such LFs clears the bar.
  void viewerTellsOfLfsKeptInsideLines() {
    ChooseFiles("one\ntwo\nthree\n", FileText({"one", "two", "three"}));
    Start();
    QVERIFY(ViewerShown());
    auto* notice = Viewer()->findChild<QLabel*>("lbl_Notice");
    QVERIFY(notice->isVisibleTo(Viewer()));
    QVERIFY(notice->text().startsWith(
        "比較ファイル「a.txt」の CR のない LF 3 個は行の中に残っています。"));
    QVERIFY(!notice->text().contains("対象ファイル"));

    window_->CompareSettings.IN_EOL = 1;
    Start();
    QCOMPARE(Viewer()->Rows()->Rows().size(), std::size_t{3});
    QVERIFY(!notice->isVisibleTo(Viewer()));
  }

  // The notice offers the comparison again with a lone LF ending a line
  // too, as Start runs it (its question first): for that run alone, or,
  // ticked, for every run from now on, the settings file saying so.
  void noticeComparesAgainSplittingAtLf_data() {
    QTest::addColumn<bool>("always");
    QTest::newRow("that run alone") << false;
    QTest::newRow("from now on") << true;
  }
  void noticeComparesAgainSplittingAtLf() {
    QFETCH(bool, always);
    const std::string settingsPath = SettingsFilePath(dir_->path());
    const std::string lineEndsBefore = ReadIniValue("OPTION", "IN_EOL", settingsPath);
    QCOMPARE(lineEndsBefore, std::string("0"));
    ChooseFiles("one\ntwo\nthree\n", "one\ntwo\nthree!\n");
    Start();
    QVERIFY(ViewerShown());
    QCOMPARE(Viewer()->Rows()->Rows().size(), std::size_t{1});
    const std::string firstResult = ReadAll(window_->CompareSettings.OUT_PATH);
    auto* button = Viewer()->findChild<QPushButton*>("cmd_SplitAtLf");
    auto* tick = Viewer()->findChild<QCheckBox*>("chk_SplitAtLfAlways");
    QVERIFY(button->isVisibleTo(Viewer()));
    QVERIFY(tick->isVisibleTo(Viewer()));
    // Another file chosen since: the files the viewer shows are compared.
    dialogAnswers_ = {Write("c.txt", 10)};
    Click("cmd_Dir(0)");
    window_->CompareSettings.OVR_WRI = 1;
    messages_->clear();
    messages_->Answer({MessageAnswer::Yes});

    tick->setChecked(always);
    QTest::mouseClick(button, Qt::LeftButton);
    AwaitRunEnd();
    QCOMPARE(messages_->texts(),
             std::vector<std::string>{"結果ファイルを上書きします。\rよろしいですか？"});
    QCOMPARE(Viewer()->windowTitle(), QString("比較結果 - a.txt ⇔ b.txt"));
    QCOMPARE(Viewer()->Rows()->Rows().size(), std::size_t{3});
    QCOMPARE(Viewer()->Rows()->Rows()[2].Mark, RowMark::Modified);
    QVERIFY(ReadAll(window_->CompareSettings.OUT_PATH) != firstResult);
    QVERIFY(!Viewer()->findChild<QLabel*>("lbl_Notice")->isVisibleTo(Viewer()));
    QCOMPARE(Box(0)->text(), QString::fromStdString(dir_->file("a.txt")));
    QCOMPARE(window_->CompareSettings.IN_EOL, static_cast<std::int16_t>(always ? 1 : 0));
    QCOMPARE(ReadIniValue("OPTION", "IN_EOL", settingsPath),
             always ? std::string("1") : lineEndsBefore);

    // Start again: the rule of the settings in force.
    window_->CompareSettings.OVR_WRI = 0;
    Start();
    QCOMPARE(Viewer()->Rows()->Rows().size(), std::size_t{always ? 3u : 1u});
    QCOMPARE(Viewer()->findChild<QLabel*>("lbl_Notice")->isVisibleTo(Viewer()), !always);
  }

  void whichRunsOpenTheViewer_data() {
    QTest::addColumn<int>("viewOpen");
    QTest::addColumn<QString>("run");  // how the run goes
    QTest::addColumn<bool>("opens");
    QTest::newRow("written") << 1 << "written" << true;
    QTest::newRow("VIEW_OPEN 0") << 0 << "written" << false;
    QTest::newRow("VIEW_OPEN 2 is on") << 2 << "written" << true;
    QTest::newRow("overwrite refused") << 1 << "refused" << true;
    QTest::newRow("result not writable") << 1 << "unwritable" << true;
    QTest::newRow("the editor, then the end") << 1 << "app end" << false;
    QTest::newRow("file B missing") << 1 << "missing" << false;
  }
  void whichRunsOpenTheViewer() {
    QFETCH(int, viewOpen);
    QFETCH(QString, run);
    QFETCH(bool, opens);
    ChooseBothFiles();
    window_->CompareSettings.VIEW_OPEN = static_cast<std::int16_t>(viewOpen);
    dir_->Write("Result.txt", "old result");
    if (run == "refused") {
      window_->CompareSettings.OVR_WRI = 1;
      messages_->Answer({MessageAnswer::No});
    } else if (run == "unwritable") {
      window_->CompareSettings.OUT_PATH = dir_->file("missing/Result.txt");
    } else if (run == "app end") {
      EndAfterTheEditor();
    } else if (run == "missing") {
      std::filesystem::remove(PathOf(dir_->file("b.txt")));
    }
    Start();

    const bool madeRows = run != "missing";
    QCOMPARE(ViewerShown(), opens);
    QCOMPARE(Menu("mnu_View")->isEnabled(), madeRows);
    QCOMPARE(programEnds_, run == "app end" ? 1 : 0);
    if (run == "refused") QCOMPARE(ReadAll(dir_->file("Result.txt")), std::string("old result"));
    if (opens) QCOMPARE(Viewer()->Rows()->Rows().size(), ResultRows());
  }

  // The settings file decides: a file from before the viewer, without its
  // keys, shows it.
  void viewOpenReadFromTheSettingsFile_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no key") << QString() << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
  }
  void viewOpenReadFromTheSettingsFile() {
    QFETCH(QString, value);
    QFETCH(bool, opens);
    window_.reset();
    const std::string path = SettingsFilePath(dir_->path());
    std::string text;
    std::istringstream saved(ReadAll(path));
    for (std::string line; std::getline(saved, line);)
      if (!line.starts_with("VIEW") && !line.starts_with("[VIEWER]")) text += line + "\n";
    if (!value.isEmpty()) text += "[VIEWER]\r\nVIEW_OPEN=" + value.toStdString() + "\r\n";
    dir_->Write("PAIRCFG.INI", text);
    StartUpResult start = ProgramStateFromFile(dir_->path());
    QVERIFY(!start.settingsMessage);  // the file was there
    MakeWindow(std::move(start));
    window_->show();

    ChooseBothFiles();
    Start();
    QCOMPARE(ViewerShown(), opens);
  }

  // The menu item shows the last run's rows, under the names of the files
  // that run compared, whatever has been chosen since.
  void menuItemReopensTheViewer() {
    QVERIFY(!Menu("mnu_View")->isEnabled());
    window_->CompareSettings.VIEW_OPEN = 0;
    RunThePair();
    QVERIFY(Viewer() == nullptr);
    dialogAnswers_ = {Write("c.txt", 10)};
    Click("cmd_Dir(0)");
    Menu("mnu_View")->trigger();
    QVERIFY(ViewerShown());
    QCOMPARE(Viewer()->windowTitle(), QString("比較結果 - a.txt ⇔ b.txt"));
    QCOMPARE(Viewer()->Rows()->Rows().size(), std::size_t{23});

    // Closed, it changes nothing else; the item brings it back.
    Viewer()->close();
    QVERIFY(window_->isVisible());
    QCOMPARE(programEnds_, 0);
    Menu("mnu_View")->trigger();
    QVERIFY(ViewerShown());

    // A new run replaces what the one viewer shows, open or closed.
    ViewerWindow* viewer = Viewer();
    window_->CompareSettings.VIEW_OPEN = 1;
    Start();
    QCOMPARE(Viewer(), viewer);
    QCOMPARE(Viewer()->windowTitle(), QString("比較結果 - c.txt ⇔ b.txt"));
    QCOMPARE(Viewer()->Rows()->Rows().size(), ResultRows());
    Viewer()->close();
    window_->CompareSettings.VIEW_OPEN = 0;
    ChooseBothFiles();
    Start();
    QVERIFY(!ViewerShown());
    QCOMPARE(Viewer()->Rows()->Rows().size(), std::size_t{1});
    QCOMPARE(Viewer()->windowTitle(), QString("比較結果 - a.txt ⇔ b.txt"));
    int viewers = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<ViewerWindow*>(top) != nullptr) ++viewers;
    QCOMPARE(viewers, 1);
  }

  // Bytes that are not valid in the file's encoding show as escapes.
  void invalidBytesShowInTheViewer() {
    window_->CompareSettings.IN_CODE = 2;  // UTF-8
    ChooseFiles("正しい行\r\n日本\xFF語\r\n", "正しい行\r\n日本語\r\n");
    Start();
    QVERIFY(ViewerShown());
    QCOMPARE(Detail(), QString("A 2 日本\\xFF語\nB 2 日本語"));
  }

  // What the viewer remembers goes into the settings file when it or the
  // main window closes, and the next session's viewer starts from it.
  void viewerPlacementIsSavedAndRestored_data() {
    QTest::addColumn<bool>("closeMain");
    QTest::newRow("the viewer closed") << false;
    QTest::newRow("the main window closed") << true;
  }
  void viewerPlacementIsSavedAndRestored() {
    QFETCH(bool, closeMain);
    RunThePair();
    const ViewerPlacement placed{120, 90, 640, 420, 14, true};
    Viewer()->SetPlacement(placed);
    const std::string path = SettingsFilePath(dir_->path());
    // A key changed in the file meanwhile (by hand, say) keeps its value.
    WriteIniValue("CONFIG", "CHK_BUF", "42", path);
    if (closeMain)
      window_->close();
    else
      Viewer()->close();
    QVERIFY(!Viewer()->isVisible());
    QCOMPARE(window_->isVisible(), !closeMain);
    QCOMPARE(programEnds_, closeMain ? 1 : 0);

    const std::vector<std::pair<std::string, std::string>> keys = {
        {"VIEW_LEFT", "120"}, {"VIEW_TOP", "90"},    {"VIEW_WIDTH", "640"}, {"VIEW_HEIGHT", "420"},
        {"VIEW_FONT", "14"},  {"VIEW_CONTEXT", "1"}, {"VIEW_OPEN", "1"}};
    for (const auto& [key, value] : keys) QCOMPARE(ReadIniValue("VIEWER", key, path), value);
    QCOMPARE(ReadIniValue("CONFIG", "CHK_BUF", path), std::string("42"));

    MakeWindow(ProgramStateFromFile(dir_->path()));
    window_->show();
    RunThePair();
    QVERIFY(ViewerShown());
    QCOMPARE(Viewer()->Placement(), placed);
    QVERIFY(Viewer()->Rows()->Shown().size() < ResultRows());  // the context switch is on
  }

  // A run that ends the program keeps where the viewer of an earlier run was
  // put, without waiting for it.
  void programEndedByARunSavesThePlacement() {
    RunThePair();
    Viewer()->SetPlacement({30, 40, 500, 300, 12, false});
    EndAfterTheEditor();
    Start();
    QCOMPARE(programEnds_, 1);
    const std::string path = SettingsFilePath(dir_->path());
    QCOMPARE(ReadIniValue("VIEWER", "VIEW_LEFT", path), std::string("30"));
    QCOMPARE(ReadIniValue("VIEWER", "VIEW_FONT", path), std::string("12"));
  }

  // A viewer left as it opened keeps the place the desktop gave it, with the
  // default font size (0) and all rows; closing it unchanged again leaves
  // the file alone.
  void anUntouchedViewerKeepsTheDefaults() {
    RunThePair();
    Viewer()->close();
    const std::string path = SettingsFilePath(dir_->path());
    QCOMPARE(ReadIniValue("VIEWER", "VIEW_FONT", path), std::string("0"));
    QCOMPARE(ReadIniValue("VIEWER", "VIEW_CONTEXT", path), std::string("0"));
    QVERIFY(ReadIniValue("VIEWER", "VIEW_WIDTH", path) != "0");
    // Whole seconds, which every file system keeps as they are.
    const auto longAgo = std::chrono::floor<std::chrono::seconds>(
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    std::filesystem::last_write_time(PathOf(path), longAgo);
    Menu("mnu_View")->trigger();
    Viewer()->close();
    QCOMPARE(std::filesystem::last_write_time(PathOf(path)), longAgo);
  }

  // The run goes on a worker thread; its question comes on the window's
  // thread while the run waits, with the window showing the run going, and
  // the result is the one the run makes on any thread.
  void runOnTheWorkerAsksOnTheWindowsThread() {
    ChooseFiles(FileText(PairLines(false)), FileText(PairLines(true)));
    dir_->Write("Result.txt", "old result");
    window_->CompareSettings.OVR_WRI = 1;
    messages_->Answer({MessageAnswer::Yes});
    struct Seen {
      bool windowsThread, going;
      QString button;
      bool boxEnabled, settingsEnabled;
    };
    std::vector<Seen> seen;
    messages_->whileShown = [&](const Message&) {
      seen.push_back({QThread::currentThread() == qApp->thread(), window_->RunGoing(),
                      Child<QPushButton>("cmd_OK(1)")->text(), Box(0)->isEnabled(),
                      Menu("mnu_Config")->isEnabled()});
    };
    Start();
    messages_->whileShown = {};

    QCOMPARE(messages_->texts(),
             std::vector<std::string>{"結果ファイルを上書きします。\rよろしいですか？"});
    QCOMPARE(seen.size(), std::size_t{1});
    QVERIFY(seen[0].windowsThread);
    QVERIFY(seen[0].going);
    QCOMPARE(seen[0].button, QString("中止"));
    QVERIFY(!seen[0].boxEnabled);
    QVERIFY(!seen[0].settingsEnabled);
    QCOMPARE(window_->LastResult()->outcome, RunOutcome::Written);

    // The same request run here, on this thread, writes the same bytes.
    class QuietHost final : public RunHost {
      void BeginProgress() override {}
      void SetProgress(int) override {}
      void EndProgress() override {}
      void ShowSizeRatio(const FileRec&, const FileRec&) override {}
      void CloseFileInfo() override {}
      void OpenFileInfo(const FileRec&, const FileRec&) override {}
      MessageAnswer Tell(const Message& m) override { return ShowMessage(m); }
    } host;
    Settings here = window_->CompareSettings;
    here.OUT_PATH = dir_->file("here.txt");
    const RunResult result = RunCompare(
        {dir_->file("a.txt"), dir_->file("b.txt"), FileRec(), FileRec(), here}, host);
    QCOMPARE(result.outcome, RunOutcome::Written);
    QCOMPARE(ReadAll(window_->CompareSettings.OUT_PATH), ReadAll(here.OUT_PATH));
    QCOMPARE(Child<QPushButton>("cmd_OK(1)")->text(), QString("開始"));
    QVERIFY(Box(0)->isEnabled());
    QVERIFY(Menu("mnu_Config")->isEnabled());
  }

  // 中止, Esc or closing the window while a run goes: the run stops,
  // nothing is written (no result file, no temporary file), no message is
  // shown, and the window is as it was before the run.
  void cancelledRunWritesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("中止") << "button";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("closing the window") << "close";
  }
  void cancelledRunWritesNothing() {
    QFETCH(QString, how);
    // Enough lines that the matcher looks at the cancel between them.
    std::vector<std::string> a, b;
    for (int i = 0; i < 30000; ++i) {
      a.push_back("行 " + std::to_string(i));
      b.push_back("行 " + std::to_string(i % 7 == 0 ? -i : i));
    }
    ChooseFiles(FileText(a), FileText(b));
    const QString statusBefore = window_->StatusText();
    const std::vector<std::string> filesBefore = Listing(dir_->path());
    // The stop comes while the run shows its progress, before the matcher.
    QProgressBar* bar = Child<QProgressBar>("prg_Bar");
    bool stopped = false;
    connect(bar, &QProgressBar::valueChanged, window_.get(), [&](int value) {
      if (value != 30 || stopped) return;
      stopped = true;
      if (how == "button")
        Click("cmd_OK(1)");
      else if (how == "escape")
        QTest::keyClick(window_.get(), Qt::Key_Escape);
      else
        window_->close();
    });
    Start();

    QVERIFY(stopped);
    QTRY_VERIFY(!window_->RunGoing());
    QCOMPARE(window_->LastResult()->outcome, RunOutcome::Cancelled);
    QVERIFY(messages_->shown().empty());
    QCOMPARE(Listing(dir_->path()), filesBefore);
    QVERIFY(!FileExists(window_->CompareSettings.OUT_PATH));
    QVERIFY(!ViewerShown());
    if (how == "close") {
      QTRY_VERIFY(!window_->isVisible());
      QCOMPARE(programEnds_, 1);
      return;
    }
    QCOMPARE(window_->StatusText(), statusBefore);
    QVERIFY(!bar->isVisible());
    QVERIFY(SizeLabel()->isVisible());
    QCOMPARE(Child<QPushButton>("cmd_OK(1)")->text(), QString("開始"));
    QVERIFY(Box(0)->isEnabled());

    // Esc with no run going does nothing; the next Start runs in full.
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    Start();
    QCOMPARE(window_->LastResult()->outcome, RunOutcome::Written);
    QVERIFY(FileExists(window_->CompareSettings.OUT_PATH));
  }

  void startWithAnEmptyBoxOnlyComplains() {
    dialogAnswers_ = {Write("a.txt", 100)};
    Click("cmd_Dir(0)");
    Menu("mnu_Exec(0)")->trigger();
    AwaitRunEnd();
    QCOMPARE(messages_->texts(), std::vector<std::string>{"ファイルを選択してください"});
    QVERIFY(!FileExists(window_->CompareSettings.OUT_PATH));
  }

  void clearAfterARun_data() {
    QTest::addColumn<int>("fileWin");
    QTest::addColumn<bool>("infoStaysOpen");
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

    window_->CompareSettings.FILE_WIN = static_cast<std::int16_t>(fileWin);
    Click("cmd_OK(0)");
    QCOMPARE(Box(0)->text(), QString());
    QCOMPARE(Box(1)->text(), QString());
    QCOMPARE(SizeLabel()->text(), kZeroRatio);
    QVERIFY(!LabelIsRed());
    QCOMPARE(window_->StatusText(), kFirstStatus);
    QVERIFY(window_->InfoShownByRun());
    if (infoStaysOpen) {
      QVERIFY(info && info->isVisible());
      for (int i = 0; i < 10; ++i)
        QCOMPARE(info->findChild<QLabel*>(QString("lbl_Data(%1)").arg(i))->text(), QString());
    } else {
      QVERIFY(!info || !info->isVisible());
    }
    // The records keep their sizes: a new file A is measured against the old B.
    QCOMPARE(FileB().SizeText, std::string("154"));
    dialogAnswers_ = {Write("c.txt", 100)};
    Click("cmd_Dir(0)");
    QCOMPARE(SizeLabel()->text(), QString("ﾌｧｲﾙｻｲｽﾞ比 35.1%"));
  }

  void confirmExit_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("OK") << int(MessageAnswer::Ok) << true;
    QTest::newRow("Cancel") << int(MessageAnswer::Cancel) << false;
  }
  void confirmExit() {
    QFETCH(int, answer);
    QFETCH(bool, ends);
    messages_->Answer({static_cast<MessageAnswer>(answer)});
    Click("cmd_OK(2)");
    const std::vector<Message> expected = {{"終了します。\rよろしいですか？", MessageIcon::Question,
                                            MessageButtons::OkCancel, "終了確認"}};
    QCOMPARE(messages_->shown(), expected);
    QCOMPARE(programEnds_, ends ? 1 : 0);
    QCOMPARE(window_->isVisible(), !ends);
  }

  void closeBoxDeletesTheResultWithFileKill_data() {
    QTest::addColumn<int>("fileKill");
    QTest::addColumn<bool>("kept");
    QTest::newRow("FILE_KILL 1") << 1 << false;
    QTest::newRow("FILE_KILL 0") << 0 << true;
    QTest::newRow("FILE_KILL 2") << 2 << true;
  }
  void closeBoxDeletesTheResultWithFileKill() {
    QFETCH(int, fileKill);
    QFETCH(bool, kept);
    dir_->Write("Result.txt", "rows\r\n");
    window_->CompareSettings.FILE_KILL = static_cast<std::int16_t>(fileKill);
    window_->close();
    QVERIFY(messages_->shown().empty());  // the close box asks nothing
    QCOMPARE(FileExists(window_->CompareSettings.OUT_PATH), kept);
    QCOMPARE(programEnds_, 1);
  }

  void closingWithoutAResultFileStillEnds() {
    window_->CompareSettings.FILE_KILL = 1;
    window_->CompareSettings.OUT_PATH = dir_->file("missing/Result.txt");
    window_->close();
    QCOMPARE(programEnds_, 1);
  }

  void endProgramSkipsTheClosingSteps() {
    dir_->Write("Result.txt", "rows\r\n");
    window_->CompareSettings.FILE_KILL = 1;
    window_->EndProgram();
    window_->close();
    QCOMPARE(programEnds_, 1);
    QVERIFY(FileExists(window_->CompareSettings.OUT_PATH));
  }

  void settingsRouteReloadsOnlyFileA() {
    ChooseBothFiles();
    Write("a.txt", 300);
    Write("b.txt", 300);
    const QString labelBefore = SizeLabel()->text();

    QString opened;
    CloseNextModal(&opened);
    Menu("mnu_Config")->trigger();

    QCOMPARE(FileA().SizeText, std::string("300"));
    QCOMPARE(FileB().SizeText, std::string("154"));
    QCOMPARE(SizeLabel()->text(), labelBefore);
    QCOMPARE(window_->StatusText(), kReadyStatus);
  }

  void settingsRouteReloadsFileBWhenBoxAIsEmpty() {
    dialogAnswers_ = {Write("b.txt", 154)};
    Click("cmd_Dir(1)");
    Write("b.txt", 200);
    CloseNextModal(nullptr);
    Menu("mnu_Config")->trigger();
    QCOMPARE(FileB().SizeText, std::string("200"));
  }

  void versionMenuOpensTheAboutBox() {
    QString opened;
    CloseNextModal(&opened);
    Menu("mnu_Info")->trigger();
    QCOMPARE(opened, QString("frmAbout"));
  }

  void menuCaptions() {
    const QList<QPair<QString, QString>> items = {
        {"mnu_Open(0)", "比較ファイル(&L)"}, {"mnu_Open(1)", "被比較ファイル(&D)"},
        {"mnu_Exec(0)", "実行(&E)"},         {"mnu_Exec(1)", "取り消し(&R)"},
        {"mnu_View", "比較結果を表示(&V)"},  {"mnu_CompareFolders", "フォルダを比較(&D)..."},
        {"mnu_End", "終了(&X)"},
        {"mnu_Config", "設定(&D)"},          {"mnu_Help", "ヘルプ(&M)"},
        {"mnu_Info", "ﾊﾞｰｼﾞｮﾝ情報(&A)"}};
    for (const auto& [name, caption] : items) QCOMPARE(Menu(name)->text(), caption);
    // The viewer's item joins the run's items, the folder comparison's
    // follows it; the others keep their order.
    QStringList fileMenu;
    for (QAction* item : window_->findChild<QMenu*>("mnu_File")->actions())
      fileMenu << (item->isSeparator() ? "-" : item->objectName());
    QCOMPARE(fileMenu, QStringList({"mnu_Open_Main", "-", "mnu_Exec(0)", "mnu_Exec(1)", "mnu_View",
                                    "mnu_CompareFolders", "-", "mnu_End"}));
  }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
