// The size label's text and colour from the two file sizes.
#include <QtTest>

#include "ui/main/size_ratio.h"

class SizeRatioTest : public QObject {
  Q_OBJECT
 private slots:
  void ratio_data() {
    QTest::addColumn<QString>("sizeA");
    QTest::addColumn<QString>("sizeB");
    QTest::addColumn<bool>("wasRed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    // B larger gives a positive ratio, A larger a negative one; red from
    // 35.1 and from -35.1 on, judged on the rounded value.
    // clang-format off
    QTest::newRow("35.1 red") << "100" << "154" << false << "ﾌｧｲﾙｻｲｽﾞ比 35.1%" << true;
    QTest::newRow("34.6 black") << "100" << "153" << true << "ﾌｧｲﾙｻｲｽﾞ比 34.6%" << false;
    QTest::newRow("-54.0 red") << "154" << "100" << false << "ﾌｧｲﾙｻｲｽﾞ比 -54.0%" << true;
    QTest::newRow("-35.0999 shows -35.1, red")
        << "1351" << "1000" << false << "ﾌｧｲﾙｻｲｽﾞ比 -35.1%" << true;
    QTest::newRow("-35.0 black") << "1350" << "1000" << true << "ﾌｧｲﾙｻｲｽﾞ比 -35.0%" << false;
    QTest::newRow("equal sizes 0.0") << "500" << "500" << true << "ﾌｧｲﾙｻｲｽﾞ比 0.0%" << false;
    QTest::newRow("tiny negative is not -0.0") << "10001" << "10000" << false
                                               << "ﾌｧｲﾙｻｲｽﾞ比 0.0%" << false;
    QTest::newRow("half a tenth rounds away from zero")
        << "3" << "16" << false << "ﾌｧｲﾙｻｲｽﾞ比 81.3%" << true;
    QTest::newRow("ten times larger A") << "1000" << "100" << false << "ﾌｧｲﾙｻｲｽﾞ比 -900.0%"
                                        << true;
    // Exactly one size 0: 100.0 % in the colour the label had.
    QTest::newRow("B 0 keeps black") << "100" << "0" << false << "ﾌｧｲﾙｻｲｽﾞ比 100.0%" << false;
    QTest::newRow("A 0 keeps red") << "0" << "100" << true << "ﾌｧｲﾙｻｲｽﾞ比 100.0%" << true;
    // Both 0: no ratio; the cleared display.
    QTest::newRow("both 0") << "0" << "0" << true << "ﾌｧｲﾙｻｲｽﾞ比 0.0%" << false;
    QTest::newRow("no numbers count 0") << "" << "abc" << true << "ﾌｧｲﾙｻｲｽﾞ比 0.0%" << false;
    // clang-format on
  }
  void ratio() {
    QFETCH(QString, sizeA);
    QFETCH(QString, sizeB);
    QFETCH(bool, wasRed);
    QFETCH(QString, text);
    QFETCH(bool, red);
    const SizeRatioDisplay shown =
        ComputeSizeRatio(sizeA.toStdString(), sizeB.toStdString(), wasRed);
    QCOMPARE(QString::fromStdString(shown.text), text);
    QCOMPARE(shown.red, red);
  }
};

QTEST_APPLESS_MAIN(SizeRatioTest)
#include "tst_size_ratio.moc"
