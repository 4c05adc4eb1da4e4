// Walking the differences of small row sets, and the rows the context switch
// leaves shown.
#include <QtTest>
#include <optional>
#include <string>

#include "support/result_rows.h"
#include "ui/viewer/model/diff_blocks.h"
#include "ui/viewer/model/shown_rows.h"

namespace {

// Rows from one sign a row: "=" the same, "<" only in A, ">" only in B, "!"
// changed.
ResultList RowsOf(const QString& signs) {
  std::vector<TextRow> rows;
  for (const QChar sign : signs) {
    // Any sign other than "<", ">" and "!" gives a Same row, not only "=".
    const RowMark mark = sign == '<'   ? RowMark::OnlyA
                         : sign == '>' ? RowMark::OnlyB
                         : sign == '!' ? RowMark::Modified
                                       : RowMark::Same;
    // Every row carries the same pair of texts, "a" and "b", so rows differ only by their mark.
    rows.push_back({"a", mark, "b"});
  }
  return RowsOfTexts(rows);
}

// A difference's index as the table writes it: -1 for none.
int Index(std::optional<std::size_t> block) { return block ? static_cast<int>(*block) : -1; }

// The items as text: a row's number, or "[row+count]" for a fold.
QString ItemsText(const ShownRows& shown) {
  QStringList items;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const ShownRows::Item item = shown[i];
    // A fold starts at item.row and hides item.folded rows: "[0+7]" stands for rows 0 to 6.
    items << (item.folded != 0 ? QString("[%1+%2]").arg(item.row).arg(item.folded)
                               : QString::number(item.row));
  }
  return items.join(' ');
}

}  // namespace

class ViewerNavigationTest : public QObject {
  Q_OBJECT

 private slots:
  void walk_data() {
    QTest::addColumn<QString>("signs");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("at");

    // Rows 0 1 | 2 3 | 4 | 5 | 6 7 | 8: differences 0 = rows 2-3, 1 = row 5,
    // 2 = row 8.
    const QString signs = "==!!=<==>";
    QTest::newRow("before the first") << signs << 0 << 0 << -1 << -1;
    // Row 2 lies inside difference 0, so Previous finds nothing: it skips the difference the row
    // is in, as Next does.
    QTest::newRow("start of a difference") << signs << 2 << 1 << -1 << 0;
    QTest::newRow("inside a difference") << signs << 3 << 1 << -1 << 0;
    QTest::newRow("between two") << signs << 4 << 1 << 0 << -1;
    // Row 5 is difference 1 itself, and Next and Previous step to its neighbours, 2 and 0.
    QTest::newRow("one-row difference") << signs << 5 << 2 << 0 << 1;
    // Next stops at the last difference; previous at the first.
    QTest::newRow("last difference") << signs << 8 << -1 << 1 << 2;
    QTest::newRow("no differences") << "====" << 1 << -1 << -1 << -1;
    QTest::newRow("no rows") << "" << 0 << -1 << -1 << -1;
    // Neighbouring rows that differ form one difference whatever their marks, so "!<>!" is the
    // single difference 0 and there is nowhere to step.
    QTest::newRow("all different") << "!<>!" << 0 << -1 << -1 << 0;
    QTest::newRow("first row differs") << "!=!" << 0 << 1 << -1 << 0;
    QTest::newRow("last row differs, from the first") << "!=!" << 1 << 1 << 0 << -1;
    QTest::newRow("last row differs") << "!=!" << 2 << -1 << 0 << 1;
  }

  void walk() {
    QFETCH(QString, signs);
    QFETCH(int, row);
    QFETCH(int, next);
    QFETCH(int, previous);
    QFETCH(int, at);
    const DiffBlocks blocks(RowsOf(signs));
    const auto r = static_cast<std::size_t>(row);
    QCOMPARE(Index(blocks.Next(r)), next);
    QCOMPARE(Index(blocks.Previous(r)), previous);
    QCOMPARE(Index(blocks.At(r)), at);
  }

  void blocksAndCounts() {
    // Two blocks come out, rows 1-3 and 6-8, with end one past the last row. The counts cover
    // every row: Same rows 0, 4 and 5, Modified rows 1, 6 and 7, OnlyA rows 2 and 8, OnlyB row 3.
    const DiffBlocks blocks(RowsOf("=!<>==!!<"));
    QCOMPARE(blocks.size(), std::size_t{2});
    QCOMPARE(blocks[0].begin, 1u);
    QCOMPARE(blocks[0].end, 4u);
    QCOMPARE(blocks[1].begin, 6u);
    QCOMPARE(blocks[1].end, 9u);
    QCOMPARE(blocks.Count(RowMark::Same), std::size_t{3});
    QCOMPARE(blocks.Count(RowMark::Modified), std::size_t{3});
    QCOMPARE(blocks.Count(RowMark::OnlyA), std::size_t{2});
    QCOMPARE(blocks.Count(RowMark::OnlyB), std::size_t{1});
  }

  void context_data() {
    QTest::addColumn<QString>("signs");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("items");

    // The difference is at row 10 of 21; a context of 3 shows rows 7-13 and folds the seven rows
    // on each side.
    QTest::newRow("one difference in the middle")
        << "==========!==========" << 3 << "[0+7] 7 8 9 10 11 12 13 [14+7]";
    QTest::newRow("at the very start and end") << "!======!" << 2 << "0 1 2 [3+2] 5 6 7";
    // A single row between two contexts is shown, not folded.
    QTest::newRow("one row apart") << "===!=======!" << 3 << "0 1 2 3 4 5 6 7 8 9 10 11";
    QTest::newRow("contexts that overlap") << "=!==!=" << 3 << "0 1 2 3 4 5";
    QTest::newRow("no differences") << "=====" << 3 << "[0+5]";
    // With a context of 0 only the differing row itself is shown.
    QTest::newRow("no context") << "==!==" << 0 << "[0+2] 2 [3+2]";
    QTest::newRow("no rows") << "" << 3 << "";
  }

  void context() {
    QFETCH(QString, signs);
    QFETCH(int, context);
    QFETCH(QString, items);
    const ResultList rows = RowsOf(signs);
    // The folds come from the difference blocks, the row count and the context size.
    const ShownRows shown = ShownRows::AroundDifferences(DiffBlocks(rows), rows.size(),
                                                         static_cast<std::size_t>(context));
    QCOMPARE(ItemsText(shown), items);
    // Every row maps to the item that shows it or the fold that holds it.
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const ShownRows::Item item = shown[shown.ItemOf(row)];
      QVERIFY2(item.folded != 0 ? row >= item.row && row < item.row + item.folded : row == item.row,
               qPrintable(QString("row %1").arg(row)));
    }
  }

  void allRowsAreOneItemEach() {
    const ShownRows shown = ShownRows::All(5);
    QCOMPARE(ItemsText(shown), QString("0 1 2 3 4"));
    QCOMPARE(shown.ItemOf(3), std::size_t{3});
  }
};

// The tests build no widgets, so they run without a QApplication.
QTEST_APPLESS_MAIN(ViewerNavigationTest)
#include "tst_viewer_navigation.moc"
