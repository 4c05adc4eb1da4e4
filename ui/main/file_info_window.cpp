/*
 * Builds a fixed-size window with two framed columns, one per record, each laid out from the five
 * rows in kRows. The windows are positioned in twips. The ten value labels are kept in data_ at
 * index side * 5 + row, so ShowRecords, ClearValues and the constructor all agree on which label
 * holds which fact. The records are held by reference, so they must outlive the window. Closing
 * the window deletes it.
 */
#include "ui/main/file_info_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QPalette>

#include "ui/common/app_icon.h"
#include "ui/common/controls.h"
#include "ui/common/japanese_fonts.h"
#include "ui/common/twips.h"

namespace {

// One row of a frame: caption label, value label and an optional unit.
struct InfoRow {
  const char* caption;
  int captionLeft, top;
  Qt::Alignment captionAlign;
  int valueWidth;
  Qt::Alignment valueAlign;
  const char* unit;  // nullptr: none
  int unitLeft, unitTop;
};

// Positions are in twips inside each frame; only the size and line-count rows carry a unit label.
const InfoRow kRows[5] = {
    {"ﾌｧｲﾙﾊﾟｽ", 60, 360, Qt::AlignHCenter, 2475, Qt::AlignLeft, nullptr, 0, 0},
    {"ﾌｧｲﾙ名称", 60, 720, Qt::AlignHCenter, 2295, Qt::AlignLeft, nullptr, 0, 0},
    {"作成・更新", 60, 1080, Qt::AlignLeft, 2475, Qt::AlignLeft, nullptr, 0, 0},
    {"ﾌｧｲﾙｻｲｽﾞ", 60, 1440, Qt::AlignHCenter, 1575, Qt::AlignRight, "Byte", 2820, 1500},
    {"行数", 120, 1800, Qt::AlignHCenter, 1215, Qt::AlignRight, "行", 2460, 1860},
};

QLabel* MakeAlignedLabel(QWidget* parent, const QString& text, const QRect& place,
                         Qt::Alignment align) {
  QLabel* label = MakeLabel(parent, text, place);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

// A file counted when it was chosen holds none of its lines.
QString LineCountText(const FileRec& rec) {
  // Once a count has been stored in LinesCounted it is shown; otherwise this falls back to
  // rec.LineCount().
  return QString::number(rec.LinesCounted ? *rec.LinesCounted : rec.LineCount());
}

}  // namespace

FileInfoWindow::FileInfoWindow(const FileRec& a, const FileRec& b, QWidget* parent)
    : QWidget(parent, Qt::Window), a_(a), b_(b) {
  setObjectName("frm_FileInfo");
  setWindowTitle("ファイル情報");
  setWindowIcon(AppIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // Closing deletes the window, so any pointer kept to it is stale after close().
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(TwipsSize(7695, 2865));
  setFont(JapaneseFont(kGothicFamily, 11.25));

  auto* title =
      MakeAlignedLabel(this, "ファイル情報", TwipsRect(60, 0, 7575, 315), Qt::AlignHCenter);
  title->setObjectName("Label1");
  title->setFont(JapaneseFont(kGothicFamily, 14.25));

  QPalette valuePalette = palette();
  valuePalette.setColor(QPalette::Window, Qt::white);
  valuePalette.setColor(QPalette::WindowText, Qt::black);

  const char* frameCaptions[2] = {"比較ファイル", "対象ファイル"};
  const int frameLefts[2] = {0, 3840};
  for (int side = 0; side < 2; ++side) {
    auto* frame = new QGroupBox(frameCaptions[side], this);
    frame->setObjectName(QString("Frame1(%1)").arg(side));
    frame->setGeometry(TwipsRect(frameLefts[side], 480, 3855, 2355));
    for (int row = 0; row < 5; ++row) {
      const InfoRow& r = kRows[row];
      MakeAlignedLabel(frame, r.caption, TwipsRect(r.captionLeft, r.top, 1155, 255),
                       r.captionAlign);
      // Every value label starts at 1260 twips; only its width differs per row, and it is created
      // empty until ShowRecords runs.
      QLabel* value = MakeAlignedLabel(frame, QString(), TwipsRect(1260, r.top, r.valueWidth, 315),
                                       r.valueAlign);
      // For example, side 1 (file B) row 3 (size) gives index 8.
      const int index = side * 5 + row;
      value->setObjectName(QString("lbl_Data(%1)").arg(index));
      value->setFrameStyle(QFrame::Box | QFrame::Plain);
      value->setAutoFillBackground(true);
      value->setPalette(valuePalette);
      data_[index] = value;
      if (r.unit != nullptr)
        MakeAlignedLabel(frame, r.unit, TwipsRect(r.unitLeft, r.unitTop, 615, 255), {});
    }
  }
  // Filled here so the window never appears blank before its first activation.
  ShowRecords();
}

void FileInfoWindow::ShowRecords() {
  const FileRec* recs[2] = {&a_, &b_};
  for (int side = 0; side < 2; ++side) {
    const FileRec& rec = *recs[side];
    // The slot offsets 0 to 4 must follow the row order of kRows: path, name, stamp, size, lines.
    data_[side * 5 + 0]->setText(QString::fromStdString(rec.DirPath));
    data_[side * 5 + 1]->setText(QString::fromStdString(rec.FileName));
    data_[side * 5 + 2]->setText(QString::fromStdString(rec.StampText));
    data_[side * 5 + 3]->setText(QString::fromStdString(rec.SizeText));
    data_[side * 5 + 4]->setText(LineCountText(rec));
  }
}

void FileInfoWindow::ClearValues() {
  // Only the labels are emptied; the records stay unchanged, so the next activation fills them
  // again.
  for (QLabel* label : data_) label->clear();
}

bool FileInfoWindow::event(QEvent* event) {
  // The window holds nothing that takes the focus, so each activation by the
  // user comes here; the values are read afresh then.
  if (event->type() == QEvent::WindowActivate) ShowRecords();
  // The event is always passed on so normal activation handling still runs after the refresh.
  return QWidget::event(event);
}
