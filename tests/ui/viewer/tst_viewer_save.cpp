// Saving the viewer's rows as a report: a run in the main window, then Ctrl+S
// in its viewer, with the save dialog answered in place of the user.
#include <fcntl.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/path_separator.h"
#include "platform/system_reason.h"
#include "report/changes_only.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/feed_rows.h"
#include "report/text_report.h"
#include "settings/compare_settings.h"
#include "support/program_state.h"
#include "support/scripted_messages.h"
#include "support/system_fixtures.h"
#include "support/temp_dir.h"
#include "ui/main/main_window.h"
#include "ui/viewer/save/save_report_dialog.h"
#include "ui/viewer/viewer_window.h"

namespace {

// A Japanese pair: five lines the same, a changed line, a line only A has,
// five lines the same, and a line only B has at the end.
std::string PairText(bool b, bool cp932) {
  std::string text;
  for (int i = 1; i <= 5; ++i) text += "共通の行 " + std::to_string(i) + "\r\n";
  text += b ? "設定を<読み込む>\r\n" : "設定を<読みこむ> & \"引用\"\r\n";
  if (!b) text += "消える行\r\n";
  for (int i = 6; i <= 10; ++i) text += "共通の行 " + std::to_string(i) + "\r\n";
  if (b) text += "追加された行\r\n";
  return cp932 ? cp932::FromUtf8(text) : text;
}

// All that write put into the output it was given.
std::string WrittenBy(const std::function<void(BufferedOutput&)>& write) {
  TempDir dir;
  const std::string path = dir.file("report");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  {
    BufferedOutput out(fd);
    write(out);
    out.Flush();
  }
  ::close(fd);
  return ReadAll(path);
}

// What a report writer makes of the rows, fed to it directly.
std::string ReportOf(ReportFormat format, std::optional<std::uint32_t> context, const FileRec& a,
                     const FileRec& b, const ResultList& rows, const Settings& settings) {
  return WrittenBy([&](BufferedOutput& out) {
    HtmlReport html(out);
    JsonReport json(out);
    TextReport text(out);
    RowSink& writer = format == ReportFormat::Html   ? static_cast<RowSink&>(html)
                      : format == ReportFormat::Json ? static_cast<RowSink&>(json)
                                                     : text;
    std::optional<ChangesOnly> changes;
    if (context) changes.emplace(writer, *context);
    FeedRows(changes ? static_cast<RowSink&>(*changes) : writer, a, b, rows, settings);
  });
}

// How the test answers the save dialog, and what the dialog offered.
struct DialogAnswer {
  bool save = true;
  QString path;  // empty: the name the dialog offers
  std::optional<ReportFormat> format;
  std::optional<bool> changesOnly;
  std::optional<int> context;
};
struct DialogOffer {
  QString file;
  QString folder;
  QString filter;
  QStringList filters;
  bool changesOnly = false;
  bool contextEnabled = false;
  int context = 0;
};

const QStringList kFilters = {
    "テキスト - 結果ファイルと同じ形式 (*.txt)",
    "HTML - ブラウザで見る表 (*.html *.htm)",
    "JSON - プログラムで読むデータ (*.json)",
};

}  // namespace

class ViewerSaveTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<ScriptedMessages> messages_;
  std::unique_ptr<MainWindow> window_;
  QStringList openAnswers_;
  DialogAnswer answer_;
  SaveDialogAnswer saveAnswer_;  // what SaveByKey hands the viewer
  QList<DialogOffer> offers_;

  ViewerWindow* Viewer() const { return window_->Viewer(); }

  // The pair written as a.txt and b.txt, chosen and compared with 開始.
  void RunThePair(bool cp932 = false) {
    openAnswers_ = {QString::fromStdString(dir_->Write("a.txt", PairText(false, cp932))),
                    QString::fromStdString(dir_->Write("b.txt", PairText(true, cp932)))};
    QTest::mouseClick(window_->findChild<QPushButton*>("cmd_Dir(0)"), Qt::LeftButton);
    QTest::mouseClick(window_->findChild<QPushButton*>("cmd_Dir(1)"), Qt::LeftButton);
    QTest::mouseClick(window_->findChild<QPushButton*>("cmd_OK(1)"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->RunGoing(), 120000);
    QVERIFY(Viewer() != nullptr && Viewer()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Viewer()));
  }
  // Ctrl+S in the viewer, answered with answer_.
  void SaveByKey() {
    Viewer()->SetSaveDialogAnswerForTests(saveAnswer_);
    QTest::keyClick(Viewer(), Qt::Key_S, Qt::ControlModifier);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    messages_ = std::make_unique<ScriptedMessages>();
    answer_ = DialogAnswer();
    offers_.clear();
    saveAnswer_ = [this](QFileDialog& dialog) {
      auto* changesOnly = dialog.findChild<QCheckBox*>("chk_ChangesOnly");
      auto* context = dialog.findChild<QSpinBox*>("txt_Context");
      offers_ << DialogOffer{QDir::toNativeSeparators(dialog.selectedFiles().value(0)),
                             dialog.directory().absolutePath(),
                             dialog.selectedNameFilter(),
                             dialog.nameFilters(),
                             changesOnly->isChecked(),
                             context->isEnabled(),
                             context->value()};
      if (answer_.format) {
        const QString filter = kFilters[static_cast<int>(*answer_.format)];
        dialog.selectNameFilter(filter);
        emit dialog.filterSelected(filter);  // as the user's choice in the list does
      }
      if (answer_.changesOnly) changesOnly->setChecked(*answer_.changesOnly);
      if (answer_.context) context->setValue(*answer_.context);
      if (!answer_.path.isEmpty()) dialog.selectFile(answer_.path);
      return answer_.save;
    };
    window_ = std::make_unique<MainWindow>(ProgramStateIn(dir_->path()));
    window_->SetOpenFileAnswerForTests([this](QFileDialog&) {
      return openAnswers_.isEmpty() ? QString() : openAnswers_.takeFirst();
    });
    window_->CompareSettings = DefaultSettings(dir_->path());
    window_->CompareSettings.OUT_PATH = dir_->file("Result.txt");
    window_->CompareSettings.STYLE = 1;  // only write the result file
    messages_->clear();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  void cleanup() {
    window_.reset();
    saveAnswer_ = {};
    messages_.reset();
    dir_.reset();
  }

  // Each format saved from the viewer is byte for byte what its writer makes
  // of the run's rows, files and settings, also when the settings and the
  // loaded files have changed since the run.
  void savedReportIsWhatTheWriterMakes_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("context");  // -1: every row
    QTest::addColumn<bool>("cp932");
    QTest::addColumn<bool>("numbered");
    const int text = static_cast<int>(ReportFormat::Text);
    const int html = static_cast<int>(ReportFormat::Html);
    const int json = static_cast<int>(ReportFormat::Json);
    QTest::newRow("text") << text << -1 << false << false;
    QTest::newRow("text of a CP932 pair, numbered rows") << text << -1 << true << true;
    QTest::newRow("html") << html << -1 << false << false;
    QTest::newRow("html of a CP932 pair") << html << -1 << true << false;
    QTest::newRow("json") << json << -1 << false << false;
    QTest::newRow("text, changes and 2 rows around") << text << 2 << true << true;
    QTest::newRow("html, changes and 1 row around") << html << 1 << false << false;
    QTest::newRow("json, changes and 2 rows around") << json << 2 << true << false;
    QTest::newRow("json, the changes alone") << json << 0 << false << false;
  }
  void savedReportIsWhatTheWriterMakes() {
    QFETCH(int, format);
    QFETCH(int, context);
    QFETCH(bool, cp932);
    QFETCH(bool, numbered);
    window_->CompareSettings.LINE_NUM = numbered ? 1 : 0;
    RunThePair(cp932);
    const RunResult& run = *window_->LastResult();
    const FileRec a = run.FileA;
    const FileRec b = run.FileB;
    const ResultList rows = run.Results;
    const Settings used = window_->CompareSettings;
    // What changes after the run does not reach the report of that run.
    window_->CompareSettings.LINE_NUM = numbered ? 0 : 1;
    window_->CompareSettings.OUT_CODE = cp932 ? 2 : 1;
    window_->CompareSettings.FILE_WIN = 3;
    window_->CompareSettings.CHK_OPT = 0;
    window_->CompareSettings.CHK_LIN = 3;
    window_->CompareSettings.CHK_LIN_E = 4;

    const auto reportFormat = static_cast<ReportFormat>(format);
    std::optional<std::uint32_t> kept;
    if (context >= 0) kept = static_cast<std::uint32_t>(context);
    const QString path = QString::fromStdString(dir_->file("saved/report.out"));
    std::filesystem::create_directory(PathOf(dir_->file("saved")));
    answer_.path = path;
    answer_.format = reportFormat;
    answer_.changesOnly = kept.has_value();
    if (kept) answer_.context = context;
    SaveByKey();

    QCOMPARE(offers_.size(), 1);
    QVERIFY(messages_->shown().empty());
    const std::string saved = ReadAll(path.toStdString());
    // Every row of the text form is the run's own result file.
    const std::string expected = reportFormat == ReportFormat::Text && !kept
                                     ? ReadAll(dir_->file("Result.txt"))
                                     : ReportOf(reportFormat, kept, a, b, rows, used);
    QVERIFY(!expected.empty());
    QCOMPARE(saved, expected);
    QCOMPARE(Listing(dir_->file("saved")), std::vector<std::string>{"report.out"});
  }

  // The dialog offers the two files' names with the format's extension, in
  // the first file's folder, every row; the choices made are offered again.
  void dialogOffersTheLastChoices() {
    RunThePair();
    answer_.save = false;
    SaveByKey();
    QCOMPARE(offers_.size(), 1);
    QCOMPARE(offers_[0].filters, kFilters);
    QCOMPARE(offers_[0].filter, kFilters[0]);
    QCOMPARE(offers_[0].file, QString::fromStdString(dir_->file("a_vs_b.txt")));
    QVERIFY(!offers_[0].changesOnly);
    QVERIFY(!offers_[0].contextEnabled);

    const std::string folder = dir_->file("reports");
    std::filesystem::create_directory(PathOf(folder));
    answer_ = DialogAnswer();
    answer_.path = QString::fromStdString(folder + "/mine.json");
    answer_.format = ReportFormat::Json;
    answer_.changesOnly = true;
    answer_.context = 5;
    SaveByKey();
    QVERIFY(messages_->shown().empty());
    QVERIFY(!ReadAll(folder + "/mine.json").empty());

    answer_ = DialogAnswer();
    answer_.save = false;
    SaveByKey();
    QCOMPARE(offers_.size(), 3);
    QCOMPARE(offers_[2].filter, kFilters[2]);
    QCOMPARE(offers_[2].file, QString::fromStdString(folder + kPathSeparator + "a_vs_b.json"));
    QVERIFY(offers_[2].changesOnly);
    QVERIFY(offers_[2].contextEnabled);
    QCOMPARE(offers_[2].context, 5);
  }

  // The file type chosen gives the name its extension; a name typed
  // afterwards with the extension of another format is saved in that format.
  void fileTypeAndNameChooseTheFormat_data() {
    QTest::addColumn<QString>("typedBefore");  // before the HTML file type is chosen
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("begins");
    const QString html = "<!DOCTYPE html>";
    const QString none;
    QTest::newRow("offered name") << none << none << QString("a_vs_b.html") << html;
    QTest::newRow("typed .txt") << QString("mine.txt") << none << QString("mine.html") << html;
    QTest::newRow("typed without one") << QString("mine") << none << QString("mine.html") << html;
    QTest::newRow("typed .json after")
        << none << QString("mine.json") << QString("mine.json") << QString("{");
    QTest::newRow("typed .HTM after") << none << QString("mine.HTM") << QString("mine.HTM") << html;
    QTest::newRow("typed .log after") << none << QString("mine.log") << QString("mine.log") << html;
  }
  void fileTypeAndNameChooseTheFormat() {
    QFETCH(QString, typedBefore);
    QFETCH(QString, typedAfter);
    QFETCH(QString, saved);
    QFETCH(QString, begins);
    RunThePair();
    saveAnswer_ = [&](QFileDialog& dialog) {
      if (!typedBefore.isEmpty()) dialog.selectFile(typedBefore);
      dialog.selectNameFilter(kFilters[1]);
      emit dialog.filterSelected(kFilters[1]);  // as the user's choice in the list does
      if (!typedAfter.isEmpty()) dialog.selectFile(typedAfter);
      return true;
    };
    SaveByKey();
    QVERIFY(messages_->shown().empty());
    QVERIFY(ReadAll(dir_->file(saved.toStdString())).starts_with(begins.toStdString()));
  }

  void cancelWritesNothing() {
    RunThePair();
    const std::vector<std::string> before = Listing(dir_->path());
    answer_.save = false;
    answer_.path = QString::fromStdString(dir_->file("report.html"));
    SaveByKey();
    QCOMPARE(offers_.size(), 1);
    QCOMPARE(Listing(dir_->path()), before);
    QVERIFY(messages_->shown().empty());
  }

  // A report that cannot be written is told with its path and the system's
  // reason, and the file that was there stays as it was.
  void failureIsToldAndKeepsTheOldFile_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("reason");  // errno
    QTest::newRow("folder that takes no new file") << "locked/report.html" << EACCES;
    QTest::newRow("read-only file") << "read-only.html" << EACCES;
    QTest::newRow("missing folder") << "missing/report.html" << ENOENT;
    QTest::newRow("a file for a folder") << "a.txt/report.html" << ENOTDIR;
    QTest::newRow("a full disk") << "full.html" << ENOSPC;
  }
  void failureIsToldAndKeepsTheOldFile() {
    QFETCH(QString, where);
    QFETCH(int, reason);
    RunThePair();
    const std::string old = "<p>the report saved before</p>\n";
    const std::string path = dir_->file(where.toStdString());
    if (where == "locked/report.html") {
      if (const char* why = WhyNoPermissionBits()) QSKIP(why);
      std::filesystem::create_directory(PathOf(dir_->file("locked")));
      dir_->Write("locked/report.html", old);
      SetMode(dir_->file("locked"), 0555);
    } else if (where == "full.html") {
      if (const char* why = WhyNoSymlinks()) QSKIP(why);
      if (!std::filesystem::exists("/dev/full")) QSKIP("this system has no /dev/full");
      QVERIFY(MakeSymlink("/dev/full", path));  // written through
    } else if (where == "read-only.html") {
      dir_->Write("read-only.html", old);
      SetMode(path, 0444);
    }
    const bool hadOld = where == "locked/report.html" || where == "read-only.html";
    const bool inTheFolder = where != "missing/report.html" && where != "a.txt/report.html";
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const std::vector<std::string> before =
        inTheFolder ? Listing(folder) : std::vector<std::string>();
    answer_.path = QString::fromStdString(path);
    answer_.format = ReportFormat::Html;
    SaveByKey();
    if (where == "locked/report.html") SetMode(dir_->file("locked"), 0755);

    QCOMPARE(messages_->shown().size(), std::size_t{1});
    const Message& told = messages_->shown()[0];
    QCOMPARE(QString::fromStdString(told.text),
             QString::fromStdString("比較結果を保存できませんでした。\r" + path + "\r" +
                                    SystemReason(SystemErrorCode(reason), ReasonLanguage::Japanese)));
    QCOMPARE(told.title, std::string("保存エラー"));
    QVERIFY(told.icon == MessageIcon::Exclamation);
    if (hadOld) QCOMPARE(ReadAll(path), old);
    // No temporary file is left behind.
    if (inTheFolder) QCOMPARE(Listing(folder), before);
  }

  // Without rows there is nothing to save.
  void nothingToSaveWithoutRows() {
    RunThePair();
    QVERIFY(Viewer()->findChild<QAction*>("mnu_SaveAs")->isEnabled());
    Viewer()->Clear();
    QVERIFY(!Viewer()->findChild<QAction*>("mnu_SaveAs")->isEnabled());
    SaveByKey();
    QVERIFY(offers_.isEmpty());
  }
};

QTEST_MAIN(ViewerSaveTest)
#include "tst_viewer_save.moc"
