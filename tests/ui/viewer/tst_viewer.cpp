// The viewer window shown the rows of small comparisons and driven by keys.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>
#include <array>
#include <memory>

#include "core/compare_files.h"
#include "platform/byte_escape.h"
#include "platform/codepage.h"
#include "ui/common/japanese_fonts.h"
#include "ui/viewer/detail_pane.h"
#include "ui/viewer/row_view.h"
#include "ui/viewer/viewer_colors.h"
#include "ui/viewer/viewer_window.h"

namespace {

FileRec File(const std::string& name, const std::vector<std::string>& lines, bool utf8 = true) {
  FileRec rec;
  rec.FullPath = "/data/" + name;
  rec.DirPath = "/data/";
  rec.FileName = name;
  rec.Lines = LineList::FromLines(lines, utf8);
  return rec;
}

Settings WholeFiles() {
  Settings s = DefaultSettings("/nowhere");
  s.CHK_OPT = 1;
  return s;
}

std::string Escape(unsigned char byte) {
  std::string text;
  AppendByteEscape(text, byte);
  return text;
}

// Twenty-one lines, the same on both sides but for line 11 and a line B has
// after line 18.
std::vector<std::string> LongA() {
  std::vector<std::string> lines;
  for (int i = 1; i <= 21; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}
std::vector<std::string> LongB() {
  std::vector<std::string> lines = LongA();
  lines[10] = "line 11 changed";
  lines.insert(lines.begin() + 18, "new line");
  return lines;
}

}  // namespace

class ViewerTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ViewerWindow> viewer_;
  FileRec a_, b_;
  ResultList rows_;

  RowView* View() const { return viewer_->Rows(); }
  QString Label(const char* name) const {
    const auto* label = viewer_->findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QString("<no %1>").arg(name);
  }
  QString CurrentText() const { return Label("sta_Viewer.Panel(3)"); }
  QString Detail() const { return viewer_->findChild<DetailPane*>("txt_Detail")->ShownText(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(View(), static_cast<Qt::Key>(key), modifiers);
  }
  void Show(const std::vector<std::string>& a, const std::vector<std::string>& b,
            bool utf8 = true) {
    a_ = File("旧.txt", a, utf8);
    b_ = File("新.txt", b, utf8);
    rows_ = CompareFiles(a_, b_, WholeFiles());
    viewer_->ShowRows({a_, b_, rows_, WholeFiles(), std::nullopt});
  }
  // The item of the first row with this mark.
  std::size_t ItemWith(RowMark mark) const {
    const ShownRows& shown = View()->Shown();
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i].folded == 0 && View()->Rows().mark(shown[i].row) == mark) return i;
    qFatal("no row with the mark");
  }
  // The colour on screen at a point of an item's row, x in viewport pixels.
  QColor ColourAt(std::size_t item, int x) const {
    const int rowHeight = View()->RowHeight();
    const int y = static_cast<int>(item - View()->FirstVisibleItem()) * rowHeight + rowHeight / 2;
    return View()->viewport()->grab().toImage().pixelColor(x, y);
  }
  // How many pixels of an item's row (across the whole width) have the colour.
  int PixelsOf(std::size_t item, const QColor& colour) const {
    const QImage image = View()->viewport()->grab().toImage();
    const int rowHeight = View()->RowHeight();
    const int top = static_cast<int>(item - View()->FirstVisibleItem()) * rowHeight;
    int count = 0;
    for (int y = top; y < top + rowHeight && y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour) ++count;
    return count;
  }

 private slots:
  void init() {
    viewer_ = std::make_unique<ViewerWindow>();
    viewer_->resize(900, 500);
    viewer_->show();
    QVERIFY(QTest::qWaitForWindowActive(viewer_.get()));
    View()->setFocus();
  }

  void cleanup() { viewer_.reset(); }

  // A caller's labels (git's temporary copies) name the files in the title
  // in place of their own names.
  void namesLabelledFilesByTheirLabels() {
    a_ = File("git-blob-1.txt", {"one"});
    b_ = File("git-blob-2.txt", {"two"});
    a_.Label = "設定.txt (前)";
    b_.Label = "設定.txt (後)";
    rows_ = CompareFiles(a_, b_, WholeFiles());
    viewer_->ShowRows({a_, b_, rows_, WholeFiles(), std::nullopt});
    QCOMPARE(viewer_->windowTitle(), QString("比較結果 - 設定.txt (前) ⇔ 設定.txt (後)"));
  }

  void showsTheRowsWithTheirNumbersAndMarks() {
    Show({"alpha", "beta", "gamma", "delta"}, {"alpha", "beta!", "gamma", "delta", "omega"});
    QVERIFY(viewer_->windowTitle().startsWith("比較結果"));
    QVERIFY(viewer_->windowTitle().contains("旧.txt"));
    QVERIFY(viewer_->windowTitle().contains("新.txt"));
    const ResultList& shown = View()->Rows();
    QCOMPARE(shown.size(), rows_.size());
    QCOMPARE(View()->Shown().size(), rows_.size());
    QCOMPARE(Label("sta_Viewer.Panel(2)"), QString("同じ 3   変更 1   A のみ 0   B のみ 1"));
    // The first difference is current.
    QCOMPARE(*View()->CurrentRow(), std::size_t{1});
    QCOMPARE(CurrentText(), QString("差分 1 / 2"));
    QCOMPARE(Detail(), QString("A 2 beta\nB 2 beta!"));

    // Each row is painted in its mark's colour, and a side without a line in
    // the colour of no line.
    const ViewerColors& colors = View()->Colors();
    const int inA = View()->viewport()->width() / 4;
    const int inB = View()->viewport()->width() * 3 / 4;
    View()->SetCurrentItem(0);
    QCOMPARE(ColourAt(ItemWith(RowMark::Modified), inA + 60), RowColor(colors, RowMark::Modified));
    QCOMPARE(ColourAt(ItemWith(RowMark::OnlyB), inB + 60), RowColor(colors, RowMark::OnlyB));
    QCOMPARE(ColourAt(ItemWith(RowMark::OnlyB), inA + 60), colors.blankSide);
    // The characters that differ are highlighted on the changed row.
    QVERIFY(PixelsOf(ItemWith(RowMark::Modified), colors.changedChars) > 0);
    QCOMPARE(PixelsOf(ItemWith(RowMark::Same), colors.changedChars), 0);
  }

  void walksTheDifferencesByKey() {
    // Differences: line 11 changed, then the line B adds after line 18.
    Show(LongA(), LongB());
    QCOMPARE(CurrentText(), QString("差分 1 / 2"));
    Key(Qt::Key_F8);
    QCOMPARE(CurrentText(), QString("差分 2 / 2"));
    QCOMPARE(View()->Rows()[*View()->CurrentRow()].TextB, std::string_view("new line"));
    // At the last difference, next stays and says so.
    Key(Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(CurrentText(), QString("差分 2 / 2"));
    QCOMPARE(viewer_->statusBar()->currentMessage(), QString("これより後に差分はありません。"));
    Key(Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(CurrentText(), QString("差分 1 / 2"));
    Key(Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(CurrentText(), QString("差分 1 / 2"));
    QCOMPARE(viewer_->statusBar()->currentMessage(), QString("これより前に差分はありません。"));
    Key(Qt::Key_End, Qt::AltModifier);
    QCOMPARE(CurrentText(), QString("差分 2 / 2"));
    Key(Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(CurrentText(), QString("差分 1 / 2"));
    // Off a difference, the status says which two it lies between.
    Key(Qt::Key_Down);
    QCOMPARE(CurrentText(), QString("差分 - / 2"));
    Key(Qt::Key_F8);
    QCOMPARE(CurrentText(), QString("差分 2 / 2"));
  }

  void noDifferences() {
    Show({"same", "lines"}, {"same", "lines"});
    QCOMPARE(CurrentText(), QString("差分なし"));
    // Files the settings made the same say so; when their bytes are the
    // same too, or nobody looked, there is simply no difference.
    for (const std::optional<bool> bytesSame : {std::optional<bool>(false), std::optional<bool>(true),
                                                std::optional<bool>()}) {
      viewer_->ShowRows({a_, b_, rows_, WholeFiles(), bytesSame});
      QCOMPARE(CurrentText(), bytesSame == false
                                  ? QString("同じです (設定により無視した違いがあります)")
                                  : QString("差分なし"));
    }
    Key(Qt::Key_F8);
    QCOMPARE(viewer_->statusBar()->currentMessage(), QString("差分はありません。"));
    QCOMPARE(*View()->CurrentItem(), std::size_t{0});
  }

  void findsATextForwardAndBack() {
    Show({"alpha", "beta", "Gamma ray", "delta"}, {"alpha", "beta", "gamma", "delta", "gamma"});
    auto* result = viewer_->findChild<QLabel*>("lbl_FindResult");
    View()->SetCurrentItem(0);
    QTest::keyClick(viewer_.get(), Qt::Key_F, Qt::ControlModifier);
    auto* box = viewer_->findChild<QLineEdit*>("txt_Find");
    QVERIFY(box->isVisible());
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, "GAMMA");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(result->text(), QString("A の 3 行"));
    QCOMPARE(View()->Found()->side, 0);
    QCOMPARE(View()->Found()->range, (ByteRange{0, 5}));
    QCOMPARE(Detail().section('\n', 0, 0), QString("A 3 Gamma ray"));
    // F3 goes on to B's "gamma" lines, then round to the start.
    QTest::keyClick(viewer_.get(), Qt::Key_F3);
    QTRY_VERIFY(result->text().startsWith("B の"));
    const std::size_t firstB = View()->Found()->item;
    QTest::keyClick(viewer_.get(), Qt::Key_F3);
    QTRY_VERIFY(View()->Found()->item != firstB);
    QTest::keyClick(viewer_.get(), Qt::Key_F3);
    QTRY_COMPARE(result->text(), QString("A の 3 行 (端から折り返し)"));
    // Shift+F3 goes back.
    QTest::keyClick(viewer_.get(), Qt::Key_F3, Qt::ShiftModifier);
    QTRY_COMPARE(result->text(), QString("B の 5 行 (端から折り返し)"));
    box->setText("zeta");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(result->text(), QString("見つかりません"));
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!box->isVisible());
  }

  void findsInCp932Lines() {
    // ソ ends in the byte of "\": the search for "\" must not stop there.
    Show({cp932::FromUtf8("ソース"), cp932::FromUtf8("a\\b")},
         {cp932::FromUtf8("ソース"), cp932::FromUtf8("a\\c")}, false);
    bool wrapped = false;
    const std::optional<SearchPlace> found = FindInRows(
        View()->Rows(), View()->Shown(), 0, std::nullopt, true, SearchText("\\"), wrapped);
    QVERIFY(found.has_value());
    QCOMPARE(View()->Shown()[found->item].row, std::size_t{1});
    QCOMPARE(found->range, (ByteRange{1, 2}));
    const std::optional<SearchPlace> kana = FindInRows(
        View()->Rows(), View()->Shown(), 1, std::nullopt, true, SearchText("ース"), wrapped);
    QVERIFY(kana.has_value());
    QCOMPARE(kana->item, std::size_t{0});
    QVERIFY(wrapped);
  }

  void copiesTheSelectedRows() {
    Show({"alpha", "beta", "gamma"}, {"alpha", "BETA", "gamma", "delta"});
    View()->SetCurrentItem(1);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(viewer_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("2\tbeta\t≠\t2\tBETA\n3\tgamma\t=\t3\tgamma\n\t\t>\t4\tdelta\n"));
    QTest::keyClick(viewer_.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(viewer_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().count('\n'), 4);
  }

  void contextSwitchHidesTheSameRows() {
    Show(LongA(), LongB());
    QCOMPARE(View()->Shown().size(), rows_.size());
    QVERIFY(!viewer_->ContextOnly());
    Key(Qt::Key_F8);
    const std::size_t row = *View()->CurrentRow();
    QTest::keyClick(viewer_.get(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(viewer_->ContextOnly());
    QVERIFY(viewer_->findChild<QAction*>("mnu_Context")->isChecked());
    // Lines 1-7 folded; 8-14 around line 11; 15, a single line between two
    // contexts; 16-21 and B's new line.
    const ShownRows& shown = View()->Shown();
    QCOMPARE(shown.size(), std::size_t{1 + 7 + 1 + 7});
    QCOMPARE(shown[0].folded, std::size_t{7});
    QCOMPARE(*View()->CurrentRow(), row);  // the same row stays current
    QCOMPARE(CurrentText(), QString("差分 2 / 2"));
    View()->SetCurrentItem(0);
    QCOMPARE(Detail(), QString("同じ行が 7 行続きます。"));
    Key(Qt::Key_F8);
    QCOMPARE(CurrentText(), QString("差分 1 / 2"));
    QTest::keyClick(viewer_.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(View()->Shown().size(), rows_.size());
    QCOMPARE(CurrentText(), QString("差分 1 / 2"));
  }

  void showsBytesThatAreNotValid() {
    // A CP932 line ending in a lone lead byte, and in the working form an
    // escaped byte and a raw one.
    Show({"ok", "ab\x83"}, {"ok", "ab\x84"}, false);
    Key(Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(Detail(), QString("A 2 ab\\x83\nB 2 ab\\x84"));
    const std::size_t item = *View()->CurrentItem();
    QVERIFY(PixelsOf(item, View()->Colors().byteBack) > 0);

    Show({"ok", "x" + Escape(0xE9) + "y\xFF"}, {"ok", "x"}, true);
    Key(Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(Detail(), QString("A 2 x\\xE9y\\xFF\nB 2 x"));
    QVERIFY(PixelsOf(*View()->CurrentItem(), View()->Colors().byteBack) > 0);
  }

  // Characters that would change how a line reads without being seen show
  // by their codes, in the style of the bytes that are not valid.
  void showsInvisibleCharactersByTheirCodes() {
    Show({"ok", "if (a\xE2\x80\xAE) b\xE2\x80\x8B"}, {"ok", "if (a) b"});
    Key(Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(View()->ShownText(*View()->CurrentItem(), 0), QString("if (a<202E>) b<200B>"));
    QCOMPARE(Detail(), QString("A 2 if (a<202E>) b<200B>\nB 2 if (a) b"));
    QVERIFY(PixelsOf(*View()->CurrentItem(), View()->Colors().byteBack) > 0);
  }

  // Text of the detail pane is selected with the mouse within one side, and
  // copied.
  void detailPaneSelectsAndCopies() {
    Show({"alpha beta"}, {"alpha gamma"});
    auto* pane = viewer_->findChild<DetailPane*>("txt_Detail");
    QWidget* area = pane->viewport();
    const int lineHeight = area->height() / std::max(1, pane->verticalScrollBar()->pageStep());
    // From past the end of A's line to before its start.
    const QPoint end(area->width() - 5, lineHeight / 2);
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, end);
    QMouseEvent move(QEvent::MouseMove, QPointF(1, lineHeight / 2),
                     area->mapToGlobal(QPointF(1, lineHeight / 2)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(1, lineHeight / 2));
    QCOMPARE(pane->SelectedText(), QString("alpha beta"));
    // A double click on B's line selects it whole; Copy takes it, not the rows.
    QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier,
                       QPoint(area->width() / 2, lineHeight * 3 / 2));
    QCOMPARE(pane->SelectedText(), QString("alpha gamma"));
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("alpha gamma"));
    // A click elsewhere lets the selection go: Copy copies the rows again.
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier,
                      QPoint(area->width() / 2, area->height() - 2));
    QCOMPARE(pane->SelectedText(), QString());
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1\talpha beta\t≠\t1\talpha gamma\n"));
  }

  // On Linux the files' text is drawn with a backslash for 0x5C, as every
  // program around draws it, not the yen sign of the Japanese fonts: a
  // stroke from the top left to the bottom right, with nothing in the top
  // right quarter of the glyph, where the yen sign has an arm.
  void drawsABackslashForABackslash() {
#ifdef Q_OS_WIN
    QSKIP("Windows keeps its own convention");
#endif
    // The ink in the four quarters of a character's drawn box: top left, top
    // right, bottom left, bottom right.
    const auto quarters = [this](const QString& text) {
      QFont font = View()->Cells().font();
      font.setPixelSize(48);
      QImage image(100, 100, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(20, 75, text);
      painter.end();
      QRect ink;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
      std::array<int, 4> counts{};
      for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
          if (qGray(image.pixel(x, y)) < 128)
            ++counts[(y > ink.center().y() ? 2 : 0) + (x > ink.center().x() ? 1 : 0)];
      return counts;
    };
    const std::array<int, 4> backslash = quarters("\\");
    QVERIFY(backslash[0] > 0 && backslash[3] > 0);
    QVERIFY2(backslash[1] * 4 < backslash[0], "0x5C has an arm at the top right");
    const std::array<int, 4> yen = quarters("¥");
    QVERIFY(yen[1] * 4 >= yen[0]);
    // Japanese characters are still drawn, by the Japanese font.
    const std::array<int, 4> kana = quarters("あ");
    QVERIFY(kana[0] > 0 && kana[1] > 0 && kana[2] > 0 && kana[3] > 0);
  }

  void keepsItsRowsWhenTheRunsRowsChange() {
    Show({"one", "two"}, {"one", "2"});
    ResultList& runsRows = rows_;
    const std::size_t size = runsRows.size();
    // A later run appends to, then replaces, the rows it made; its files are
    // loaded anew.
    runsRows.Append(1, RowMark::Same, 1);
    QCOMPARE(View()->Rows().size(), size);
    a_ = File("x.txt", {"other"});
    runsRows = CompareFiles(a_, a_, WholeFiles());
    QCOMPARE(View()->Rows().size(), size);
    QCOMPARE(View()->Rows()[1].TextA, std::string_view("two"));
    View()->viewport()->repaint();
    QCOMPARE(Detail(), QString("A 2 two\nB 2 2"));
  }

  void goesToALineOfEitherFile() {
    Show(LongA(), LongB());
    viewer_->GoToLine(1, 19);
    QCOMPARE(View()->Rows()[*View()->CurrentRow()].TextB, std::string_view("new line"));
    // A line of A that B's added line lies beside: the nearest row at or
    // after it.
    viewer_->GoToLine(0, 19);
    QCOMPARE(View()->Rows()[*View()->CurrentRow()].NumberA, 19u);
    viewer_->GoToLine(0, 1000);
    QCOMPARE(View()->Rows()[*View()->CurrentRow()].NumberA, 21u);
  }

  void fontSizeByKeysAndWheel() {
    Show({"a"}, {"b"});
    viewer_->SetFontSize(12);
    QTest::keyClick(viewer_.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(viewer_->FontSize(), 13);
    QTest::keyClick(viewer_.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(viewer_.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(viewer_->FontSize(), 11);
    QWheelEvent wheel(QPointF(50, 50), View()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, 240), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View()->viewport(), &wheel);
    QCOMPARE(viewer_->FontSize(), 13);
    QCOMPARE(View()->font().pointSize(), 13);
    viewer_->SetFontSize(1000);
    QCOMPARE(viewer_->FontSize(), ViewerWindow::kMaxFontSize);
  }

  void remembersItsPlacement() {
    // A viewer never shown leaves its place to the desktop.
    QCOMPARE(ViewerWindow().Placement(), (ViewerPlacement{0, 0, 0, 0, 10, false}));
    const ViewerPlacement placement{40, 60, 500, 300, 14, true};
    viewer_->SetPlacement(placement);
    QCOMPARE(viewer_->Placement(), placement);
    QVERIFY(viewer_->findChild<QAction*>("mnu_Context")->isChecked());
    // A place no screen shows comes back onto the screen.
    viewer_->SetPlacement({-5000, 9000, 500, 300, 14, false});
    const ViewerPlacement moved = viewer_->Placement();
    QVERIFY(
        viewer_->screen()->availableGeometry().contains(QRect(moved.left, moved.top, 500, 300)));
    QVERIFY(!moved.contextOnly);
  }

  void noticeBarShowsOnlyWithText() {
    auto* notice = viewer_->findChild<QLabel*>("lbl_Notice");
    QVERIFY(!notice->isVisibleTo(viewer_.get()));
    viewer_->SetNotice("ファイル A の行の中に LF があります。");
    QVERIFY(notice->isVisibleTo(viewer_.get()));
    QCOMPARE(notice->text(), QString("ファイル A の行の中に LF があります。"));
    viewer_->SetNotice(QString());
    QVERIFY(!notice->isVisibleTo(viewer_.get()));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallJapaneseFonts();
  ViewerTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_viewer.moc"
