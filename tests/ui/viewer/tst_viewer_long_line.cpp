// The viewer on a pair of files of five million LFs read with lines that end
// only at CR: one line each, of ten million columns as shown. The rows and
// the detail pane show the right part of it wherever the keys take them.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "core/compare_files.h"
#include "core/load_file.h"
#include "settings/compare_settings.h"
#include "support/temp_dir.h"
#include "ui/common/japanese_fonts.h"
#include "ui/viewer/detail_pane.h"
#include "ui/viewer/row_view.h"
#include "ui/viewer/viewer_window.h"

namespace {

constexpr std::size_t kLfs = 5'000'000;

// "head", half the LFs, "middle " and the side's letter, the other half,
// "tail".
std::string LongLine(char side) {
  std::string text = "head";
  text.append(kLfs / 2, '\n');
  text += "middle ";
  text += side;
  text.append(kLfs / 2, '\n');
  text += "tail";
  return text;
}

// Where "middle " begins, and the line's columns as shown (an LF is ^J).
constexpr std::size_t kMiddle = 4 + kLfs / 2;
constexpr std::size_t kColumns = 4 + 2 * kLfs + 8 + 4;

}  // namespace

class ViewerLongLineTest : public QObject {
  Q_OBJECT

  TempDir dir_;
  FileRec a_, b_;
  ResultList rows_;
  Settings settings_;
  std::unique_ptr<ViewerWindow> viewer_;

  RowView* View() const { return viewer_->Rows(); }
  DetailPane* Detail() const { return viewer_->findChild<DetailPane*>("txt_Detail"); }
  QStringList DetailLines() const { return Detail()->ShownText().split('\n'); }

 private slots:
  void initTestCase() {
    settings_ = DefaultSettings("/nowhere");
    QCOMPARE(settings_.IN_EOL, std::int16_t{0});
    SetTypedFilePath(a_, dir_.Write("a.txt", LongLine('A')));
    SetTypedFilePath(b_, dir_.Write("b.txt", LongLine('B')));
    QVERIFY(ReadInputFile(a_, settings_));
    QVERIFY(ReadInputFile(b_, settings_));
    UseOneWorkingForm(a_, b_);
    rows_ = CompareFiles(a_, b_, settings_);
    QCOMPARE(rows_.size(), std::size_t{1});
    QCOMPARE(rows_[0].Mark, RowMark::Modified);
    QCOMPARE(a_.LoneLfsInLines, std::uint64_t{kLfs});

    viewer_ = std::make_unique<ViewerWindow>();
    viewer_->resize(1000, 600);
    viewer_->ShowRows({a_, b_, rows_, settings_, std::nullopt});
    viewer_->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer_.get()));
    View()->setFocus();
  }

  void cleanupTestCase() { viewer_.reset(); }

  void showsTheStartOfTheLine() {
    QVERIFY(View()->ShownText(0, 0).startsWith("head^J^J^J"));
    QVERIFY(View()->ShownText(0, 1).startsWith("head^J^J^J"));
    const QStringList lines = DetailLines();
    QVERIFY(lines.size() > 2);
    QVERIFY(lines[0].startsWith("A 1 head^J^J"));
    QVERIFY(lines[1].contains("^J^J"));
  }

  void theWidthsAreKnownSoon() {
    // The lines are walked between events, so that the scroll bars come to
    // span them exactly.
    QScrollBar* sideways = View()->horizontalScrollBar();
    QTRY_COMPARE(static_cast<std::size_t>(sideways->maximum() + sideways->pageStep() - 1),
                 kColumns);
    const QStringList lines = DetailLines();
    const auto wrap = static_cast<std::size_t>(lines[1].size());
    const std::size_t linesPerSide = (kColumns + wrap - 1) / wrap;
    QTRY_COMPARE(static_cast<std::size_t>(Detail()->LineCount()), 2 * linesPerSide);
  }

  void theChangedCharactersArrive() {
    QTRY_VERIFY(!View()->DiffOf(0).a.empty());
    const InlineDiff diff = View()->DiffOf(0);
    QCOMPARE(diff.a, (std::vector<ByteRange>{{kMiddle + 7, kMiddle + 8}}));
    QCOMPARE(diff.b, (std::vector<ByteRange>{{kMiddle + 7, kMiddle + 8}}));
  }

  void keysMoveAlongTheLine() {
    QScrollBar* sideways = View()->horizontalScrollBar();
    QTest::keyClick(View(), Qt::Key_Right);
    QCOMPARE(sideways->value(), 4);
    QVERIFY(View()->ShownText(0, 0).startsWith("^J^J^J"));
    // Down and End on the one row keep it.
    QTest::keyClick(View(), Qt::Key_Down);
    QTest::keyClick(View(), Qt::Key_End);
    QCOMPARE(*View()->CurrentItem(), std::size_t{0});
    sideways->setValue(sideways->maximum());
    QVERIFY(View()->ShownText(0, 0).endsWith("^J^Jtail"));
    QTest::keyClick(View(), Qt::Key_Left);
    QCOMPARE(sideways->value(), sideways->maximum() - 4);
    // The middle, where the sides differ.
    sideways->setValue(static_cast<int>(4 + kLfs - 6));
    QVERIFY(View()->ShownText(0, 0).startsWith("^J^J^Jmiddle A^J"));
    QVERIFY(View()->ShownText(0, 1).startsWith("^J^J^Jmiddle B^J"));
    View()->viewport()->repaint();

    // The detail pane to its last line and back.
    Detail()->setFocus();
    QTest::keyClick(Detail(), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(DetailLines().last().endsWith("^J^Jtail"));
    QVERIFY(!DetailLines().first().startsWith("A 1"));
    QTest::keyClick(Detail(), Qt::Key_PageUp);
    QVERIFY(DetailLines().last().contains("^J^J"));
    QTest::keyClick(Detail(), Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(DetailLines().first().startsWith("A 1 head"));
    Detail()->viewport()->repaint();
  }

  void findsTextFarIntoTheLine() {
    View()->setFocus();
    QTest::keyClick(viewer_.get(), Qt::Key_F, Qt::ControlModifier);
    auto* box = viewer_->findChild<QLineEdit*>("txt_Find");
    box->setText("middle b");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(viewer_->findChild<QLabel*>("lbl_FindResult")->text(), QString("B の 1 行"));
    QCOMPARE(View()->Found()->range, (ByteRange{kMiddle, kMiddle + 8}));
    // Both the rows and the detail pane show what was found.
    QVERIFY(View()->ShownText(0, 1).contains("middle B"));
    QVERIFY(Detail()->ShownText().contains("middle B") ||
            Detail()->ShownText().remove('\n').contains("middle B"));
    // Backward from there: the text both lines hold, in A.
    box->setText("middle ");
    QTest::keyClick(viewer_.get(), Qt::Key_F3, Qt::ShiftModifier);
    QTRY_COMPARE(viewer_->findChild<QLabel*>("lbl_FindResult")->text(), QString("A の 1 行"));
    QVERIFY(View()->ShownText(0, 0).contains("middle A"));
    QTest::keyClick(box, Qt::Key_Escape);
  }

  void copiesAPartOrTheWholeLine() {
    Detail()->Select(1, kMiddle, kMiddle + 8);
    QCOMPARE(Detail()->SelectedText(), QString("middle B"));
    Detail()->setFocus();
    QTest::keyClick(Detail(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("middle B"));

    // The row, both lines whole.
    View()->setFocus();
    QTest::keyClick(viewer_.get(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.size(), qsizetype(2 * LongLine('A').size() + 8));
    QVERIFY(copied.startsWith("1\thead\n\n"));
    QVERIFY(copied.contains("\ntail\t≠\t1\thead\n"));
    QVERIFY(copied.endsWith("\ntail\n"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallJapaneseFonts();
  ViewerLongLineTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_viewer_long_line.moc"
